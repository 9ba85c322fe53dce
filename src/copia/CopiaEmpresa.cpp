/*
 * Copies a company's tables between two Database connections and proves each copy by reading it
 * back. For each table a Plano picks the declared columns the source has and a row order. percorre
 * pages through the rows in that order, handing each row to SomaLinhas, which hashes a canonical
 * form of the values, and to Insercao, which batches multi-row INSERTs. copiaTabela then recounts
 * and rehashes the target with the same Plano and throws DbError on any mismatch. copiaTabelas
 * runs every table inside one target Transaction while naFotografia holds the source in one
 * snapshot, so tx.commit is reached only after the last table has matched.
 */
#include "CopiaEmpresa.h"

#include "Messages.h"
#include "Schema.h"
#include "TableTransfer.h"
#include "Transaction.h"

#include <QCryptographicHash>
#include <QSet>
#include <charconv>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Rows per SELECT page in percorre; a page shorter than this ends the walk.
constexpr int kLinhasPorPagina = 5000;
// Rows per INSERT: few round trips, and within both engines' limits of parameters.
constexpr int kLinhasPorInsert = 500;
// Cap on bound parameters per INSERT: with 100 columns, 30000/100 = 300 rows per command instead
// of 500; with 40 columns the 750 that fit is capped to 500.
constexpr int kParametrosPorInsert = 30000;

// How one table is read on both ends: the declared fields the source has,
// in the order of the source's rows. A table whose auto-increment field is
// SQLite's row identity is ordered by that field, so both ends agree.
struct Plano {
    TableDef def;
    // Declared field names that the source also has, in declaration order; these are the SELECT
    // and INSERT columns on both ends.
    QStringList colunas;
    int autoInc = -1;  // position of the auto-increment field among the columns

    // The ORDER BY list is either the rowid alone or the auto-increment column with the rowid as
    // tie breaker; percorre's keyset condition compares the same tuple, so the two must change
    // together.
    QString ordem() const
    {
        return autoInc < 0 ? u"_rowid_"_s : quoted(colunas[autoInc]) + u", _rowid_"_s;
    }
};

// Keeps each declared field whose lowercased name appears in `existentes`, so it matches only
// names that list holds in lowercase, and records where the AutoInc field lands. Example: fields
// A, Id (AutoInc), B against a source with a and id give colunas [A, Id] and autoInc 1.
Plano planoDe(const TableDef& def, const QStringList& existentes)
{
    Plano p{def, {}, -1};
    for (const FieldDef& f : def.fields()) {
        if (!existentes.contains(f.name.toLower()))
            continue;
        if (f.type == FieldType::AutoInc)
            p.autoInc = int(p.colunas.size());
        p.colunas << f.name;
    }
    return p;
}

// The canonical form of a value, alike on both engines: a tag, the length
// and the bytes. A blank text is a blank, as the table layer stores it.
void formaCanonica(QByteArray& out, const QVariant& v)
{
    char tag = 'N';
    QByteArray bytes;
    char digitos[24];
    QByteArrayView valor;
    // Nulls of any type take the default case and are tagged N with length 0, as are types other
    // than the four listed.
    switch (v.isNull() ? QMetaType::UnknownType : QMetaType::Type(v.typeId())) {
    case QMetaType::LongLong: {
        tag = 'I';
        // The integer is written as decimal digits into a stack buffer; 24 characters hold any
        // signed 64-bit value.
        const auto fim = std::to_chars(digitos, digitos + sizeof digitos, v.toLongLong()).ptr;
        valor = QByteArrayView(digitos, fim - digitos);
        break;
    }
    // Seventeen significant digits let a double round-trip exactly, so the same value prints the
    // same text on both ends.
    case QMetaType::Double: tag = 'R', bytes = QByteArray::number(v.toDouble(), 'g', 17); break;
    case QMetaType::QString:
        bytes = v.toString().toUtf8();
        // An empty string is tagged N like a null, so the two hash alike: "" gives N0: and "ab"
        // gives T2:ab.
        tag = bytes.isEmpty() ? 'N' : 'T';
        break;
    // Blobs are hashed as hex text, so the recorded length is twice the byte count.
    case QMetaType::QByteArray: tag = 'B', bytes = v.toByteArray().toHex(); break;
    default: break;
    }
    // Only the integer case fills `valor`; every other case points it at `bytes`, which lives
    // until the appends below are done.
    if (valor.isEmpty())
        valor = bytes;
    char tamanho[24];
    const auto fimTamanho = std::to_chars(tamanho, tamanho + sizeof tamanho, valor.size()).ptr;
    // Example: the integer 42 appends I2:42; the length prefix keeps adjacent values from running
    // together.
    out += tag;
    out.append(tamanho, fimTamanho - tamanho);
    out += ':';
    out.append(valor);
}

// Hashes a row's values in their canonical form, the row's bytes gathered
// first (one call to the hash per row, not three per value).
class SomaLinhas {
public:
    // Rebuilds the row in the reused buffer and feeds it to the running hash, so the sum depends
    // on both row order and value order.
    void soma(const QVariantList& valores)
    {
        linha_.clear();
        for (const QVariant& v : valores)
            formaCanonica(linha_, v);
        h_.addData(linha_);
    }
    // Hex of the SHA-256 over every row passed so far; both ends must feed rows in the same order
    // for their sums to match.
    QByteArray resultado() const { return h_.result().toHex(); }

private:
    QCryptographicHash h_{QCryptographicHash::Sha256};
    QByteArray linha_;
};

// Reads the rows of the table in copy order, a page at a time (the server
// sends a whole result at once), handing each row's values to `linha`.
// Returns the number of rows read.
qint64 percorre(Database& db, const Plano& p, const std::function<void(const QVariantList&)>& linha)
{
    // With no shared columns nothing is selected and the count is 0.
    if (p.colunas.isEmpty())
        return 0;
    QStringList campos;
    for (const QString& c : p.colunas)
        campos << quoted(c);
    // The rowid is selected after the declared columns, at index n, to serve as the page cursor.
    const QString base = u"SELECT %1, _rowid_ FROM %2"_s.arg(campos.join(u", "_s), quoted(p.def.name()));
    const QString fim = u" ORDER BY %1 LIMIT %2"_s.arg(p.ordem()).arg(kLinhasPorPagina);
    Statement primeira = db.prepare(base + fim);
    // Keyset paging: each later page starts after the last row seen, comparing the same tuple as
    // the ORDER BY instead of using OFFSET.
    const QString depois = p.autoInc < 0 ? u" WHERE _rowid_ > ?"_s
                                         : u" WHERE (%1, _rowid_) > (?, ?)"_s.arg(quoted(p.colunas[p.autoInc]));
    Statement seguinte = db.prepare(base + depois + fim);
    const int n = int(p.colunas.size());
    qint64 total = 0;
    QVariant ultimaChave, ultimoRowId;
    // The first pass runs the unbound statement; each later pass rebinds the cursor taken from the
    // previous page's last row.
    for (bool inicio = true;; inicio = false) {
        Statement& st = inicio ? primeira : seguinte;
        if (!inicio) {
            if (p.autoInc < 0)
                st.bind(1, ultimoRowId);
            else
                st.bind(1, ultimaChave).bind(2, ultimoRowId);
        }
        int lidas = 0;
        QVariantList valores;
        valores.reserve(n);
        while (st.next()) {
            valores.clear();
            for (int c = 0; c < n; ++c)
                valores << st.value(c);
            ultimoRowId = st.value(n);
            if (p.autoInc >= 0)
                ultimaChave = valores[p.autoInc];
            linha(valores);
            ++lidas;
        }
        total += lidas;
        // A short page means the end, so a table whose size is an exact multiple of the page size
        // costs one extra, empty query.
        if (lidas < kLinhasPorPagina)
            return total;
    }
}

ResumoTabela resume(Database& db, const Plano& p)
{
    SomaLinhas h;
    const qint64 linhas = percorre(db, p, [&](const QVariantList& valores) { h.soma(valores); });
    return {p.def.name(), linhas, h.resultado()};
}

// Multi-row INSERTs of the rows handed to it.
class Insercao {
public:
    Insercao(Database& db, const Plano& p) : db_(db), colunas_(int(p.colunas.size()))
    {
        QStringList campos;
        for (const QString& c : p.colunas)
            campos << quoted(c);
        prefixo_ = u"INSERT INTO %1 (%2) VALUES "_s.arg(quoted(p.def.name()), campos.join(u", "_s));
        // Rows per command: the parameter budget divided by the column count, kept between 1 and
        // kLinhasPorInsert.
        porComando_ = qBound(1, kParametrosPorInsert / qMax(1, colunas_), kLinhasPorInsert);
    }
    void adiciona(const QVariantList& linha)
    {
        pendentes_ += linha;
        // Flushes exactly when a full command's worth of values is pending; a shorter tail waits
        // for an explicit grava.
        if (pendentes_.size() == qsizetype(porComando_) * colunas_)
            grava();
    }
    void grava()
    {
        const int linhas = int(pendentes_.size() / qMax(1, colunas_));
        if (linhas == 0)
            return;
        // Full batches reuse one statement, prepared on first use; the last, shorter batch gets a
        // one-off statement sized to it.
        if (linhas == porComando_) {
            if (!cheio_)
                cheio_.emplace(db_.prepare(comando(linhas)));
            cheio_->reset();
            cheio_->bindList(pendentes_).run();
        } else {
            db_.prepare(comando(linhas)).bindList(pendentes_).run();
        }
        pendentes_.clear();
    }

private:
    QString comando(int linhas) const
    {
        // Example: 3 columns and 2 rows give VALUES (?, ?, ?), (?, ?, ?).
        const QString uma = u'(' + QStringList(colunas_, u"?"_s).join(u", "_s) + u')';
        return prefixo_ + QStringList(linhas, uma).join(u", "_s);
    }
    Database& db_;
    int colunas_;
    int porComando_;
    QString prefixo_;
    QVariantList pendentes_;
    std::optional<Statement> cheio_;
};

qint64 contaLinhas(Database& db, const QString& tabela)
{
    return db.prepare(u"SELECT count(*) FROM "_s + quoted(tabela)).scalar().toLongLong();
}

ResumoTabela copiaTabela(Database& origem, Database& destino, const Plano& p, const QString& posicao,
                         const AndamentoCopia& andamento)
{
    const QString nome = p.def.name();
    // Counted before the walk, both for the progress text and to check afterwards that the walk
    // read every row.
    const qint64 total = p.colunas.isEmpty() ? 0 : contaLinhas(origem, nome);
    Insercao insercao(destino, p);
    SomaLinhas h;
    qint64 copiadas = 0, maiorNumero = 0;
    const qint64 lidas = percorre(origem, p, [&](const QVariantList& valores) {
        h.soma(valores);
        if (p.autoInc >= 0)
            maiorNumero = qMax(maiorNumero, valores[p.autoInc].toLongLong());
        insercao.adiciona(valores);
        if (++copiadas % 1000 == 0)
            andamento(u"Copiando %1 (%2): %3 de %4 linhas"_s.arg(nome, posicao).arg(copiadas).arg(total), false);
    });
    // Flushes the last partial batch; this has to happen before the target is read back.
    insercao.grava();
    if (lidas != total)
        throw DbError(u"foram lidas %1 das %2 linhas da origem"_s.arg(lidas).arg(total));
    if (p.autoInc >= 0) {
        const QString campo = p.colunas[p.autoInc];
        // Uses the larger of the highest copied value and the source's own lastAutoNumber for the
        // target's counter.
        setLastAutoNumber(destino, nome, campo, qMax(maiorNumero, lastAutoNumber(origem, nome, campo)));
    }
    const ResumoTabela fonte{nome, lidas, h.resultado()};
    // Reads the target back with the same Plano and order, so the sums agree only if every value
    // returns in the same canonical form.
    const ResumoTabela copia = resume(destino, p);
    if (copia.linhas != fonte.linhas)
        throw DbError(u"o destino tem %1 linhas, a origem %2"_s.arg(copia.linhas).arg(fonte.linhas));
    if (copia.soma != fonte.soma)
        throw DbError(u"os valores lidos do destino diferem dos da origem (soma de conferência)"_s);
    return fonte;
}

}  // namespace

// Catalog tables come first in catalog order, then the store's tables that the catalog knows only
// as family members, taken in case-insensitive name order; a name the catalog finds directly is
// skipped because it is already in `out`.
QList<TableDef> tabelasDaEmpresa(Database& origem, const Catalog& catalogo, QStringList& desconhecidas)
{
    QList<TableDef> out = catalogo.tables();
    QStringList nomes = origem.tableNames();
    std::sort(nomes.begin(), nomes.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    for (const QString& nome : nomes) {
        if (catalogo.find(nome))
            continue;
        if (std::optional<TableDef> membro = catalogo.familyMember(nome))
            out << *membro;
        else
            desconhecidas << nome;
    }
    return out;
}

// Compares lowercased names and returns the target's own spelling of the first match, in the
// target's table order.
QString tabelaJaExistente(Database& destino, const QList<TableDef>& tabelas)
{
    QSet<QString> desejadas;
    for (const TableDef& t : tabelas)
        desejadas.insert(t.name().toLower());
    for (const QString& nome : destino.tableNames())
        if (desejadas.contains(nome.toLower()))
            return nome;
    return {};
}

namespace {

// Reads `origem` in one view while `f` runs.
template <typename F>
auto naFotografia(Database& origem, F&& f)
{
    // The snapshot starts before Fim exists, so a throwing beginSnapshot triggers no endSnapshot;
    // once Fim exists, endSnapshot runs whether f returns or throws.
    beginSnapshot(origem);
    struct Fim {
        Database& db;
        ~Fim()
        {
            // A destructor that throws while the stack unwinds would terminate the program, so
            // DbError is swallowed here.
            try {
                endSnapshot(db);
            } catch (const DbError&) {
                // the connection is gone; it read and wrote nothing more
            }
        }
    } fim{origem};
    return f();
}

}  // namespace

// Checks table by table; the first missing or differing table makes the result empty, so a
// non-empty result covers every table.
QList<ResumoTabela> copiaJaFeita(Database& origem, Database& destino, const QList<TableDef>& tabelas)
{
    return naFotografia(origem, [&]() -> QList<ResumoTabela> {
        QList<ResumoTabela> out;
        for (const TableDef& t : tabelas) {
            // An empty column list is taken to mean the target lacks the table.
            if (columnNames(destino, t.name()).isEmpty())
                return {};
            const Plano p = planoDe(t, columnNames(origem, t.name()));
            const ResumoTabela fonte = resume(origem, p), copia = resume(destino, p);
            if (copia.linhas != fonte.linhas || copia.soma != fonte.soma)
                return {};
            out << fonte;
        }
        return out;
    });
}

QList<ResumoTabela> copiaTabelas(Database& origem, Database& destino, const QList<TableDef>& tabelas,
                                 const AndamentoCopia& andamento)
{
    return naFotografia(origem, [&] {
        // Table creation and every copy share one target transaction.
        Transaction tx(destino);
        ensureTables(destino, tabelas);
        QList<ResumoTabela> out;
        for (qsizetype i = 0; i < tabelas.size(); ++i) {
            const TableDef& t = tabelas[i];
            try {
                const QStringList existentes = columnNames(origem, t.name());
                const Plano p = planoDe(t, existentes);
                // Source columns the table does not declare are reported and left out of the
                // Plano.
                for (const QString& c : existentes)
                    if (!t.findField(c))
                        mostraAviso(u"A coluna %1 da tabela %2 não é declarada pelo programa e não foi copiada"_s.arg(
                            c, t.name()));
                out << copiaTabela(origem, destino, p, u"%1 de %2"_s.arg(i + 1).arg(tabelas.size()), andamento);
            } catch (const DbError& e) {
                // Rethrown with the table's name in front, keeping the original code and kind.
                throw DbError(u"Tabela %1: %2"_s.arg(t.name(), e.message()), e.code(), e.kind());
            }
        }
        tx.commit();
        return out;
    });
}

ResumoTabela resumoDaTabela(Database& db, const TableDef& tabela)
{
    return resume(db, planoDe(tabela, columnNames(db, tabela.name())));
}

}  // namespace pcp
