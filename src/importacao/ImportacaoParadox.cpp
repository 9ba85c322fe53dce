/*
 * Imports the old Paradox tables of one folder into a company store. importaParadox lists the
 * folder's ".db" files and matches each to a declared table. For each match, ImportaTabela reads
 * the file with LeitorParadox, pairs its columns with declared fields by name, converts each value
 * and hands the row to InsercaoEmLotes, all inside one Transaction per table. Refused rows,
 * undeclared fields and tables, and each table's outcome go to the report as tab-separated lines.
 * ResumoImportacao adds up the per-table counts.
 */
#include "ImportacaoParadox.h"

#include "Decimal4.h"
#include "InsercaoEmLotes.h"
#include "LeitorParadox.h"
#include "TableTransfer.h"
#include "Transaction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <numeric>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// A value of the old file as the report shows it.
QString textoDoValor(const QVariant& v)
{
    // A null old value is shown as "(vazio)" so the report column is never blank.
    if (v.isNull())
        return u"(vazio)"_s;
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(u"dd/MM/yyyy"_s);
    case QMetaType::QTime: return v.toTime().toString(u"HH:mm:ss"_s);
    case QMetaType::QDateTime: return v.toDateTime().toString(u"dd/MM/yyyy HH:mm:ss"_s);
    // Binary values are not printed; only their size is, as in "(512 bytes)".
    case QMetaType::QByteArray: return u"(%1 bytes)"_s.arg(v.toByteArray().size());
    // Fixed at four decimals, matching the precision the import keeps, so 2.5 prints as "2.5000".
    case QMetaType::Double: return QString::number(v.toDouble(), 'f', 4);
    default: return v.toString();
    }
}

// Report lines are tab-separated; a value never breaks one.
QString limpo(QString s)
{
    s.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
    // Also caps a value at 200 characters plus an ellipsis, so a long memo cannot swamp the
    // report.
    return s.size() > 200 ? s.left(200) + u"…"_s : s;
}

// The old value as the declared field stores it. Numbers, money and BCD are
// taken to four decimals the way the program keeps them (no binary drift).
QVariant valorParaCampo(const FieldDef& campo, QVariant v)
{
    if (v.isNull())
        return {};
    // Only Float and Currency fields that receive a double pass through Decimal4. Other types go
    // straight to coerceForField. A DbError thrown by either conversion is caught in executa and
    // refuses the whole row.
    if ((campo.type == FieldType::Float || campo.type == FieldType::Currency) && v.typeId() == QMetaType::Double)
        v = Decimal4::fromDouble(v.toDouble()).toDouble();
    return toStorage(campo, coerceForField(campo, v));
}

// One old column and the declared field it fills. The order of mapeados_ is both the order of each
// row's values and the column order given to InsercaoEmLotes.
struct CampoMapeado {
    int origem = 0;   // field of the old file
    FieldDef destino;
};

// An old column with no declared field, or a second column naming a field already taken. comValor
// counts the records in which it is not empty.
struct NaoDeclarado {
    int indice = 0;  // field of the old file
    CampoParadox campo;
    qint64 comValor = 0;
};

// Imports one file into one declared table. It is built for a single executa call, because
// mapeados_, naoDeclarados_ and autos_ accumulate and are never cleared.
class ImportaTabela {
public:
    ImportaTabela(Store& store, const TableDef& def, const OpcoesImportacao& opcoes, QTextStream& rel)
        : store_(store), def_(def), opcoes_(opcoes), rel_(rel)
    {}

    void executa(const QString& arquivo, ResultadoTabela& r)
    {
        LeitorParadox leitor(arquivo, opcoes_.codigo);
        // Must run before anything else, since the field list for InsercaoEmLotes and the
        // undeclared counts both come from it.
        mapeia(leitor);
        r.camposNaoDeclarados = int(naoDeclarados_.size());
        Database& db = store_.db();
        // Covers the whole table. If anything throws before commit, the table's rows are not
        // committed and importaParadox reports it as written with nothing.
        Transaction tx(db);
        QList<FieldDef> campos;
        for (const CampoMapeado& m : mapeados_)
            campos << m.destino;
        // The store refuses rows inside InsercaoEmLotes, possibly a whole batch after they were
        // read. The callback therefore gets the row's values back to name the offending field.
        InsercaoEmLotes insercao(db, def_, campos, [&](qint64 registro, const QVariantList& valores, const DbError& e) {
            recusa(r, registro, campoDaRecusa(e, valores), e.message());
        });
        while (leitor.proximo()) {
            ++r.lidas;
            for (NaoDeclarado& n : naoDeclarados_)
                n.comValor += leitor.vazio(n.indice) ? 0 : 1;
            QVariantList valores;
            valores.reserve(mapeados_.size());
            try {
                for (const CampoMapeado& m : mapeados_) {
                    // Kept in a member so the catch below can show the raw old value that failed
                    // to convert, not a half-converted one.
                    origemAtual_ = leitor.valor(m.origem);
                    valores << valorParaCampo(m.destino, origemAtual_);
                    maiorAuto(m.destino, valores.last());
                }
            } catch (const DbError& e) {
                // A conversion failure refuses the row before it reaches the store. The row counts
                // as read and refused, but is never added.
                recusa(r, leitor.numero(), {e.field(), textoDoValor(origemAtual_)}, e.message());
                continue;
            }
            insercao.adiciona(leitor.numero(), std::move(valores));
        }
        // Flushes the last partial batch. It must come before the auto-number update and the
        // commit, or those rows would be missing from both.
        insercao.termina();
        // The store's last auto number is only ever raised to the largest imported value, never
        // lowered.
        for (const auto& [campo, maior] : autos_.asKeyValueRange())
            if (maior > lastAutoNumber(db, def_.name(), campo))
                setLastAutoNumber(db, def_.name(), campo, maior);
        tx.commit();
        // Read after termina, so rows written row by row after a refused batch are included.
        r.gravadas = insercao.gravadas();
        // The undeclared-field lines are only written when the table committed; a thrown failure
        // skips them.
        for (const NaoDeclarado& n : naoDeclarados_)
            rel_ << u"campo não declarado\t%1\t%2\t%3\t%4 registros com valor\n"_s.arg(
                def_.name(), n.campo.nome, nomeDoTipo(n.campo.tipo))
                        .arg(n.comValor);
    }

private:
    void mapeia(const LeitorParadox& leitor)
    {
        // Column names are trimmed before lookup, so trailing blanks from the old file do not hide
        // a declared field.
        for (int i = 0; i < leitor.campos().size(); ++i) {
            const CampoParadox& c = leitor.campos()[i];
            const FieldDef* f = def_.findField(c.nome.trimmed());
            const bool repetido = f && std::any_of(mapeados_.cbegin(), mapeados_.cend(), [&](const CampoMapeado& m) {
                return m.destino.name == f->name;
            });
            if (f && !repetido) {
                mapeados_.append({i, *f});
            } else {
                naoDeclarados_.append({i, c, 0});
            }
        }
    }

    // The field and value a refusal of the store names: the field the layer
    // names, or the key for a duplicate.
    QPair<QString, QString> campoDaRecusa(const DbError& e, const QVariantList& valores) const
    {
        // With no field named in the error (a duplicate key), every primary-key field is
        // collected. A key of Numero and Serie gives "Numero+Serie" with values like "123/1".
        // Otherwise only the named field matches, ignoring case.
        QStringList campos, textos;
        for (int i = 0; i < mapeados_.size(); ++i) {
            const QString& nome = mapeados_[i].destino.name;
            const bool daChave = def_.primaryKey().contains(nome, Qt::CaseInsensitive);
            if ((e.field().isEmpty() && daChave) || nome.compare(e.field(), Qt::CaseInsensitive) == 0) {
                campos << nome;
                textos << textoDoValor(valores[i]);
            }
        }
        return {campos.join(u'+'), textos.join(u'/')};
    }

    void recusa(ResultadoTabela& r, qint64 registro, const QPair<QString, QString>& campoValor, const QString& motivo)
    {
        // Counted and logged before the strict check, so even the refusal that ends the table
        // appears in the report.
        ++r.recusadas;
        rel_ << u"registro recusado\t%1\t%2\t%3\t%4\t%5\n"_s.arg(def_.name()).arg(registro).arg(
            campoValor.first, limpo(campoValor.second), limpo(motivo));
        // Thrown as Refused, which importaParadox treats as a failure of this table alone.
        if (opcoes_.estrito)
            throw DbError(u"registro %1 recusado (--estrito): %2"_s.arg(registro).arg(motivo), DbErrorKind::Refused);
    }

    void maiorAuto(const FieldDef& f, const QVariant& v)
    {
        // Tracks the largest value per AutoInc field across all read rows, including rows the
        // store later refuses. Null values are ignored.
        if (f.type == FieldType::AutoInc && !v.isNull())
            autos_[f.name] = std::max(autos_.value(f.name), v.toLongLong());
    }

    Store& store_;
    const TableDef& def_;
    const OpcoesImportacao& opcoes_;
    QTextStream& rel_;
    QList<CampoMapeado> mapeados_;
    QList<NaoDeclarado> naoDeclarados_;
    QHash<QString, qint64> autos_;
    QVariant origemAtual_;
};

}  // namespace

// These sums run over every table, including failed ones. Those have gravadas set to 0 but keep
// their lidas and recusadas.
qint64 ResumoImportacao::lidas() const
{
    return std::accumulate(tabelas.cbegin(), tabelas.cend(), qint64(0), [](qint64 s, const auto& t) { return s + t.lidas; });
}

qint64 ResumoImportacao::gravadas() const
{
    return std::accumulate(tabelas.cbegin(), tabelas.cend(), qint64(0),
                           [](qint64 s, const auto& t) { return s + t.gravadas; });
}

qint64 ResumoImportacao::recusadas() const
{
    return std::accumulate(tabelas.cbegin(), tabelas.cend(), qint64(0),
                           [](qint64 s, const auto& t) { return s + t.recusadas; });
}

int ResumoImportacao::camposNaoDeclarados() const
{
    return std::accumulate(tabelas.cbegin(), tabelas.cend(), 0,
                           [](int s, const auto& t) { return s + t.camposNaoDeclarados; });
}

int ResumoImportacao::falhas() const
{
    // A table counts as failed exactly when its falha text is non-empty.
    return int(std::count_if(tabelas.cbegin(), tabelas.cend(), [](const auto& t) { return !t.falha.isEmpty(); }));
}

// segundos is shown with one decimal. naoDeclaradas counts files skipped because no table was
// declared for them.
QString ResumoImportacao::texto() const
{
    return u"Tabelas: %1 (%2 com falha, %3 não declaradas); registros lidos: %4; gravados: %5; recusados: %6; "
           u"campos não declarados: %7; %8 s"_s.arg(tabelas.size())
        .arg(falhas())
        .arg(naoDeclaradas.size())
        .arg(lidas())
        .arg(gravadas())
        .arg(recusadas())
        .arg(camposNaoDeclarados())
        .arg(segundos, 0, 'f', 1);
}

QStringList arquivosParadox(const QString& pasta)
{
    QStringList out;
    // Sorted by name ignoring case, so tables are imported and reported in the same order on any
    // file system.
    for (const QString& nome : QDir(pasta).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (nome.endsWith(u".db"_s, Qt::CaseInsensitive))
            out << QDir(pasta).filePath(nome);
    return out;
}

std::optional<TableDef> tabelaDoArquivo(const Catalog& catalogo, const QString& arquivo)
{
    // completeBaseName keeps everything before the last dot, so "Notai.DB" looks up "Notai".
    const QString nome = QFileInfo(arquivo).completeBaseName();
    if (const TableDef* t = catalogo.find(nome))
        return *t;
    // Only when no table has that exact name is the family lookup tried.
    return catalogo.familyMember(nome);
}

bool lojaSemDados(Database& db)
{
    // SQLite's own internal tables are skipped. A table with at least one row makes the store
    // non-empty, and a store with no tables counts as empty.
    for (const QString& t : db.tableNames()) {
        if (t.startsWith(u"sqlite_"_s, Qt::CaseInsensitive))
            continue;
        if (db.prepare(u"SELECT 1 FROM %1 LIMIT 1"_s.arg(quoted(t))).scalar().isValid())
            return false;
    }
    return true;
}

ResumoImportacao importaParadox(Store& store, const Catalog& catalogo, const OpcoesImportacao& opcoes,
                                QTextStream& rel, const AndamentoImportacao& andamento)
{
    QElapsedTimer relogio;
    relogio.start();
    ResumoImportacao resumo;
    rel << u"Importação de %1\n"_s.arg(QDir(opcoes.origem).absolutePath());
    rel << u"tipo\ttabela\tregistro ou campo\tcampo ou tipo\tvalor\tmotivo\n"_s;
    for (const QString& arquivo : arquivosParadox(opcoes.origem)) {
        const QString base = QFileInfo(arquivo).completeBaseName();
        // An empty filter admits every file. Otherwise the base name must be in the list, ignoring
        // case.
        if (!opcoes.tabelas.isEmpty() && !opcoes.tabelas.contains(base, Qt::CaseInsensitive))
            continue;
        const std::optional<TableDef> def = tabelaDoArquivo(catalogo, arquivo);
        // Files with no declared table are listed in the summary and report but get no
        // ResultadoTabela.
        if (!def) {
            resumo.naoDeclaradas << QFileInfo(arquivo).fileName();
            rel << u"tabela não declarada\t%1\t\t\t\tignorada\n"_s.arg(QFileInfo(arquivo).fileName());
            continue;
        }
        ResultadoTabela r;
        r.arquivo = QFileInfo(arquivo).fileName();
        r.tabela = def->name();
        // The store may create the table here. The returned definition is the one used for the
        // insert.
        const TableDef& tabela = store.ensure(*def);
        try {
            ImportaTabela(store, tabela, opcoes, rel).executa(arquivo, r);
        } catch (const ErroParadox& e) {
            r.falha = e.texto();
        } catch (const DbError& e) {
            // Only row-level refusals (including a strict-mode refusal) become a table failure.
            // Anything else, such as a lost connection, propagates and stops the whole import.
            if (!InsercaoEmLotes::recusaDeLinha(e) && e.kind() != DbErrorKind::Refused)
                throw;
            r.falha = e.message();
        }
        if (!r.falha.isEmpty()) {
            // A failed table's transaction was not committed, so rows counted as written before
            // the failure are reset to 0.
            r.gravadas = 0;
            rel << u"tabela com falha\t%1\t\t\t\t%2 (nada gravado)\n"_s.arg(r.arquivo, limpo(r.falha));
        }
        const QString linha = r.falha.isEmpty()
                                  ? u"%1: %2 lidos, %3 gravados, %4 recusados"_s.arg(r.arquivo)
                                        .arg(r.lidas)
                                        .arg(r.gravadas)
                                        .arg(r.recusadas)
                                  : u"%1: falhou, nada gravado: %2"_s.arg(r.arquivo, r.falha);
        rel << u"tabela\t%1\t\t\t\t%2\n"_s.arg(r.tabela, linha);
        resumo.tabelas << r;
        if (andamento)
            andamento(linha);
    }
    // Milliseconds converted to seconds for texto.
    resumo.segundos = relogio.elapsed() / 1000.0;
    rel << u"resumo\t\t\t\t\t%1\n"_s.arg(resumo.texto());
    rel.flush();
    return resumo;
}

}  // namespace pcp
