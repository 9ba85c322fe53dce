/*
 * Builds the balance grid of one product. The constructor fixes the size columns and reads the
 * Cores texts. Each leEstaLoja or leOutraLoja call then adds one store's rows through le, which
 * fills each warehouse's closing balance and its quantity out on approval per size. linha finds or
 * makes a row and coluna finds a column, so the rows of all stores read end up in one list.
 * outrasLojas lists the other stores to read, and tmp019Table with gravaTmp019 copy the finished
 * grid into the scratch table.
 */
#include "SaldosPorProduto.h"

#include "DbError.h"
#include "Store.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

SaldosPorProduto::SaldosPorProduto(Database& db, int filial, qint64 produto, const QString& anoMes)
    : db_(db), filial_(filial), produto_(produto), anoMes_(anoMes)
{
    Statement st = db_.prepare(u"SELECT DISTINCT TAMANHO FROM Tamanho WHERE Filial = ? AND Cod_Reduz = ? ORDER BY TAMANHO"_s);
    st.bindList({filial, produto});
    // Every row is still read, but only the first kColunasTamanho sizes become titles. Later sizes
    // get no column, and their values are dropped by coluna returning -1.
    while (st.next()) {
        if (titulos_.size() < kColunasTamanho)
            titulos_ << st.textValue(0);
    }
    // With no sizes there is one "Qtd" column, and coluna sends every size text to it.
    if (titulos_.isEmpty()) {
        semTamanhos_ = true;
        titulos_ << u"Qtd"_s;
    }
    Statement cores = db_.prepare(u"SELECT Codigo, Descricao FROM Cores"_s);
    // QHash::insert replaces, so for a repeated Codigo the last row read gives the text.
    while (cores.next())
        cores_.insert(int(cores.intValue(0)), cores.textValue(1));
}

int SaldosPorProduto::coluna(const QString& tamanho) const
{
    // The match is exact, so a size differing in case or trailing spaces from its title gives -1.
    return semTamanhos_ ? 0 : int(titulos_.indexOf(tamanho));
}

// Rows are kept apart by warehouse code and store, so two codes missing from
// Cores (both with an empty text) stay two rows.
LinhaSaldoProduto& SaldosPorProduto::linha(int deposito, int loja, const QString& nome)
{
    // The search is linear over every row. The returned reference points into linhas_, so it must
    // be used before the next call, whose append may move the list.
    for (LinhaSaldoProduto& l : linhas_)
        if (l.deposito == deposito && l.loja == loja)
            return l;
    LinhaSaldoProduto nova;
    nova.deposito = deposito;
    nova.loja = loja;
    nova.nomeLoja = nome;
    const auto cor = cores_.constFind(deposito);
    if (cor != cores_.constEnd())
        nova.cor = *cor + u" ("_s + QString::number(deposito) + u')';
    linhas_.append(nova);
    return linhas_.last();
}

void SaldosPorProduto::le(Database& db, const QString& sldpr, const QString& notai, const QString& notas,
                          int loja, const QString& nome)
{
    Statement saldos = db.prepare(u"SELECT Cod_Deposi, Tamanho, Fisico FROM "_s + sldpr +
                                   u" WHERE Filial = ? AND Ano_Mes = ? AND Cod_Reduz = ?"
                                   " ORDER BY Cod_Deposi, Tamanho"_s);
    saldos.bindList({filial_, anoMes_, produto_});
    while (saldos.next()) {
        // The row is made even when the size has no column, so the warehouse still shows with
        // zeros.
        LinhaSaldoProduto& l = linha(int(saldos.intValue(0)), loja, nome);
        const int c = coluna(saldos.textValue(1));
        if (c >= 0)
            l.tamanho[size_t(c)] = saldos.doubleValue(2);
    }
    // every month: what is out on approval has not come back yet, whenever it left
    Statement cond = db.prepare(
        u"SELECT SUM(A.QUANTIDADE) AS TOTCOND, A.Cod_Deposi, A.TAMANHO FROM "_s + notai + u" A, "_s + notas +
        u" B WHERE A.Filial = ? AND B.Filial = A.Filial AND B.Num_Nota = A.Num_Nota"
        " AND B.Tipo_Nota = A.Tipo_Nota AND B.Cod_Clifor = A.Cod_Clifor AND B.DT_ENTRADA = A.DT_ENTRADA"
        " AND (B.Est_Hist = 54 OR B.Est_Hist = 55) AND A.Cod_Reduz = ? AND A.Cod_Venda IS NULL"
        " GROUP BY A.Cod_Deposi, A.TAMANHO"_s);
    // There is no month parameter: approval quantities are summed over all dates.
    cond.bindList({filial_, produto_});
    while (cond.next()) {
        const double total = cond.doubleValue(0);
        // A zero total creates no row, so a warehouse with nothing else stays out of the grid.
        if (total == 0)
            continue;
        const int c = coluna(cond.textValue(2));
        LinhaSaldoProduto& l = linha(int(cond.intValue(1)), loja, nome);
        if (c >= 0)
            l.condicional[size_t(c)] = total;
    }
}

void SaldosPorProduto::leEstaLoja(int loja, const QString& nomeLoja)
{
    le(db_, u"Sldpr"_s, u"Notai"_s, u"Notas"_s, loja, nomeLoja);
}

void SaldosPorProduto::leOutraLoja(const LojaInstalacao& loja)
{
    // For example, store 3 named "Centro" gives "Loja 03 (Centro): ", which is placed before any
    // error text.
    const QString quem = u"Loja %1 (%2): "_s.arg(loja.loja, 2, 10, QChar(u'0')).arg(loja.nome);
    try {
        if (db_.onServer()) {
            // each company is a schema with nothing to attach: a read-only connection of its own
            // (a store kept in a folder says so when it is missing, as an attached one does)
            const QString arquivo = companyStorePath(loja.pasta);
            if (!companyOnServer(loja.pasta) && !QFileInfo::exists(arquivo))
                throw DbError(u"Banco de dados nao encontrado: "_s + arquivo, DbErrorKind::Refused);
            // The connection is closed when the unique_ptr leaves scope, at the return or when le
            // throws.
            const std::unique_ptr<Database> outra = openConnection(arquivo, Database::Mode::ReadOnly);
            le(*outra, u"Sldpr"_s, u"Notai"_s, u"Notas"_s, loja.loja, loja.nome);
            return;
        }
        AttachedStore outra(db_, companyStorePath(loja.pasta), u"loja"_s, AttachedStore::Access::ReadOnly);
        // The attached tables are reached through names from outra.table, while the query still
        // runs on this store's connection.
        le(db_, outra.table(u"Sldpr"_s), outra.table(u"Notai"_s), outra.table(u"Notas"_s), loja.loja, loja.nome);
    } catch (const DbError& e) {
        // The error is rethrown with the store's name added in front, keeping its code and kind so
        // callers can still tell a refusal apart.
        throw DbError(quem + e.message(), e.code(), e.kind());
    }
}

int lojaDestaEmpresa(int fatModNf, int lojaEmpresa) { return lojaPropriaNosSaldos(fatModNf) ? lojaEmpresa : 1; }

QList<LojaInstalacao> outrasLojas(int fatModNf, int lojaAtual, const QString& raizDados,
                                  const QList<LojaInstalacao>& empresas)
{
    QList<LojaInstalacao> lojas;
    if (const std::optional<LojasFixas> fixas = lojasFixas(fatModNf)) {
        for (int n = 1; n <= fixas->quantidade; ++n) {
            // Example: quantidade 4, omitida 2 and lojaAtual 1 give stores 3 and 4, in folders
            // <raizDados>/<subpasta>/LOJA03 and LOJA04.
            if (n == lojaAtual || n == fixas->omitida)
                continue;
            QString nome;
            // There is no break, so when several companies share the number the last one's name
            // wins. A store matching no company gets an empty name.
            for (const LojaInstalacao& e : empresas)
                if (e.loja == n)
                    nome = e.nome;
            lojas << LojaInstalacao{n, nome,
                                    QDir(raizDados).filePath(fixas->subpasta + u"/LOJA%1"_s.arg(n, 2, 10, QChar(u'0')))};
        }
        return lojas;
    }
    for (const LojaInstalacao& e : empresas)
        if (e.loja != lojaAtual)
            lojas << e;
    return lojas;
}

TableDef tmp019Table()
{
    TableDef t(u"Tmp019"_s);
    t.string(u"Cor"_s, 40).field(u"Loja"_s, FieldType::SmallInt);
    for (int i = 1; i <= kColunasTamanho; ++i)
        t.field(u"Tamanho%1"_s.arg(i), FieldType::Float, 0, u"#,##0.###"_s);
    for (int i = 1; i <= kColunasTamanho; ++i)
        t.field(u"T%1Condic"_s.arg(i), FieldType::Float, 0, u"#,##0.###"_s);
    // the store name is kept with the row: the list it came from is gone once the query ends
    t.field(u"Codigo"_s, FieldType::Integer).string(u"CalcNomeLoja"_s, 40).field(u"Seq"_s, FieldType::Integer);
    // Seq is the key, so rows keep the order of the grid list.
    t.key({u"Seq"_s}).index(u"CorLoja"_s, {u"Cor"_s, u"Loja"_s});
    return t;
}

void gravaTmp019(Database& db, const QString& tabela, const QList<LinhaSaldoProduto>& linhas)
{
    QString campos = u"Seq, Cor, Loja, CalcNomeLoja"_s;
    QString valores = u"?, ?, ?, ?"_s;
    for (int i = 1; i <= kColunasTamanho; ++i) {
        // QString::arg replaces both %1 markers, so i = 3 adds "Tamanho3, T3Condic". Each size's
        // balance and approval value sit side by side, matching the order bound below.
        campos += u", Tamanho%1, T%1Condic"_s.arg(i);
        valores += u", ?, ?"_s;
    }
    Statement st = db.prepare(u"INSERT INTO "_s + tabela + u" ("_s + campos + u") VALUES ("_s + valores + u')');
    int seq = 0;
    for (const LinhaSaldoProduto& l : linhas) {
        QVariantList v{++seq, l.cor, l.loja, l.nomeLoja};
        for (size_t i = 0; i < kColunasTamanho; ++i)
            v << l.tamanho[i] << l.condicional[i];
        st.bindList(v).run();
        // reset lets the one prepared insert be reused for the next row.
        st.reset();
    }
}

}  // namespace pcp
