/*
 * Keeps the calculator's Precos rows and the product fields they drive. alteraCampoPreco is the
 * main path. It sets the typed value, and aplicaRegras recomputes the row and collects the product
 * fields that follow (ULTIMOCUST, LISTA1, LISTA2). It then posts the row and writes those fields
 * to Estproma via gravaNoProduto, or, after commit, hands them to the screen callback.
 * alteraFatorMargem stores one Margens factor and rewrites that margin column of every row. The
 * lookup helpers return the first matching Cod_Reduz by SQL, and usaPrecoDaMargem routes a margin
 * price back through alteraCampoPreco.
 */
#include "CalculadoraPrecos.h"

#include "PadraoLike.h"
#include "PrecosClientes.h"
#include "PrecosProduto.h"
#include "TableCursor.h"
#include "Transaction.h"

#include <QPair>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Built once on first call; campoDaCompra matches against it without regard to case.
const QStringList& camposDaCompra()
{
    static const QStringList campos = {u"PrecoCompra"_s, u"DescPer"_s,  u"DescVlr"_s,  u"AcrePer"_s,
                                       u"AcrePer2"_s,    u"AcrePer3"_s, u"AcreVlr1"_s, u"AcreVlr2"_s};
    return campos;
}

QString campoMargem(int numero) { return u"Margem%1"_s.arg(numero); }

// Numbers 1 to 7 map to Margem1 to Margem7; 0 or 8 throws Refused before anything is read.
void exigeNumeroMargem(int numero)
{
    if (numero < 1 || numero > 7)
        throw DbError(u"Margem %1 não existe"_s.arg(numero), DbErrorKind::Refused);
}

// Money fields go through Decimal4, while the percentage fields in recalculaLinha stay plain
// doubles.
Decimal4 dinheiro(const TableCursor& t, const QString& campo) { return Decimal4::fromDouble(t.asFloat(campo)); }

// A null code returns nothing without a query, an unknown code also returns nothing, and a found
// row with a blank Indice gives 0.0.
std::optional<double> indice(Database& db, const QVariant& codigo)
{
    if (codigo.isNull())
        return std::nullopt;
    Statement& st = db.cached(u"SELECT Indice FROM Indices WHERE Codigo = ?"_s);
    st.bind(1, codigo);
    std::optional<double> achado;
    if (st.next())
        achado = st.isNull(0) ? 0.0 : st.doubleValue(0);
    // The cached statement is shared by later calls, so it is reset for the next bind.
    st.reset();
    return achado;
}

// Fields of the row's product set by a change, in the order they were set.
using CamposProduto = QList<QPair<QString, QVariant>>;

// Net price and margin prices of the row in edit, from its purchase fields.
Decimal4 recalculaLinha(const ContextoCalculadora& ctx, TableCursor& linha)
{
    CompraPreco c;
    c.PrecoCompra = dinheiro(linha, u"PrecoCompra"_s);
    c.DescPer = linha.asFloat(u"DescPer"_s);
    c.DescVlr = dinheiro(linha, u"DescVlr"_s);
    c.AcrePer = linha.asFloat(u"AcrePer"_s);
    c.AcrePer2 = linha.asFloat(u"AcrePer2"_s);
    c.AcrePer3 = linha.asFloat(u"AcrePer3"_s);
    c.AcreVlr1 = dinheiro(linha, u"AcreVlr1"_s);
    c.AcreVlr2 = dinheiro(linha, u"AcreVlr2"_s);
    // The net price is stored first, and each margin price is derived from it with the factors
    // read on every call.
    const Decimal4 base = precoCompraLiquido(c);
    linha.setValue(u"PrecoCompraLiq"_s, base.toDouble());
    // Entry 0 goes to Margem1, up to entry 6 to Margem7.
    const auto precos = precosDasMargens(ctx.fatModNf, base, fatoresMargem(ctx.store->db()));
    for (int i = 0; i < 7; ++i)
        linha.setValue(campoMargem(i + 1), precos[size_t(i)].toDouble());
    return base;
}

// What the value just set in `campo` of the row sets in turn.
void aplicaRegras(const ContextoCalculadora& ctx, TableCursor& linha, const QString& campo, CamposProduto& produto)
{
    Database& db = ctx.store->db();
    if (campoDaCompra(campo)) {
        produto << qMakePair(u"ULTIMOCUST"_s, QVariant(recalculaLinha(ctx, linha).toDouble()));
    } else if (campo.compare(u"PrecoAtacado"_s, Qt::CaseInsensitive) == 0) {
        produto << qMakePair(u"LISTA2"_s, QVariant(listaDoPreco(dinheiro(linha, u"PrecoAtacado"_s)).toDouble()));
    } else if (campo.compare(u"PrecoVarejo"_s, Qt::CaseInsensitive) == 0) {
        // The index may be absent; only when aoAlterarVarejo returns a wholesale price are
        // PrecoAtacado and LISTA2 set, after LISTA1.
        const AlteracaoVarejo a =
            aoAlterarVarejo(dinheiro(linha, u"PrecoVarejo"_s), indice(db, linha.value(u"IndiceAtacado"_s)));
        produto << qMakePair(u"LISTA1"_s, QVariant(a.LISTA1.toDouble()));
        if (a.PrecoAtacado) {
            linha.setValue(u"PrecoAtacado"_s, a.PrecoAtacado->toDouble());
            produto << qMakePair(u"LISTA2"_s, QVariant(a.LISTA2->toDouble()));
        }
    } else if (campo.compare(u"IndiceAtacado"_s, Qt::CaseInsensitive) == 0) {
        const QVariant codigo = linha.value(u"IndiceAtacado"_s);
        // An early return collects no product fields, so gravaNoProduto then writes nothing.
        if (codigo.isNull())
            return;  // the index cleared: the prices stay
        const auto atacado = precoAtacadoDoIndice(indice(db, codigo), dinheiro(linha, u"PrecoVarejo"_s));
        // No wholesale price from the index refuses; alteraCampoPreco cancels the row edit before
        // the exception leaves.
        if (!atacado)
            throw DbError(QString::fromUtf16(kIndiceNaoCadastrado), DbErrorKind::Refused);
        linha.setValue(u"PrecoAtacado"_s, atacado->toDouble());
        produto << qMakePair(u"LISTA2"_s, QVariant(listaDoPreco(*atacado).toDouble()));
    }
}

// The product's own row, under its lock; nothing when it is not found.
void gravaNoProduto(const ContextoCalculadora& ctx, qint64 codigo, const CamposProduto& campos)
{
    // Returns before opening any cursor, e.g. when the index was cleared.
    if (campos.isEmpty())
        return;
    TableCursor produto(ctx.store, u"Estproma"_s);
    produto.open();
    if (!produto.findKey({ctx.filial, codigo}))
        return;
    // The price fields are captured before the edit, so the client-price update can compare old
    // and new lists.
    const CamposPreco antes = camposPrecoDe(produto);
    produto.edit();
    try {
        for (const auto& [campo, valor] : campos)
            produto.setValue(campo, valor);
        produto.post();
    } catch (...) {
        produto.cancel();
        throw;
    }
    // Runs after post on the same database, inside the transaction alteraCampoPreco holds.
    atualizaPrecosClientesDoProduto(ctx.store->db(), ctx.fatModNf, ctx.filial, codigo, antes,
                                    camposPrecoDe(produto));
}

// Opens the calculator's row of a product on the cursor; a row another
// workstation deleted meanwhile is reported as such.
void abreLinha(const ContextoCalculadora& ctx, TableCursor& linha, qint64 produto)
{
    linha.open();
    if (!linha.findKey({ctx.filial, produto}))
        throw DbError(u"Registro excluído por outro usuário"_s, DbErrorKind::RecordGone);
}

}  // namespace

bool campoEditavelPreco(const QString& campo)
{
    return campoDaCompra(campo) || campo.compare(u"PrecoVarejo"_s, Qt::CaseInsensitive) == 0 ||
           campo.compare(u"PrecoAtacado"_s, Qt::CaseInsensitive) == 0 ||
           campo.compare(u"IndiceAtacado"_s, Qt::CaseInsensitive) == 0;
}

bool campoDaCompra(const QString& campo) { return camposDaCompra().contains(campo, Qt::CaseInsensitive); }

// ---- margin factors --------------------------------------------------------------------------

void garanteMargens(Database& db)
{
    Transaction tx(db);
    // Inserts only when the table has no row; existing rows are left as they are.
    if (db.prepare(u"SELECT COUNT(*) FROM Margens"_s).scalar().toLongLong() == 0)
        db.prepare(u"INSERT INTO Margens (Margem1) VALUES (NULL)"_s).run();
    tx.commit();
}

std::array<double, 7> fatoresMargem(Database& db)
{
    std::array<double, 7> fatores{};
    Statement& st = db.cached(
        u"SELECT Margem1, Margem2, Margem3, Margem4, Margem5, Margem6, Margem7 FROM Margens ORDER BY _rowid_"_s);
    // With no row, every factor stays 0.0 from the value-initialised array.
    if (st.next())
        for (int i = 0; i < 7; ++i)
            fatores[size_t(i)] = st.isNull(i) ? 0.0 : st.doubleValue(i);
    st.reset();
    return fatores;
}

int alteraFatorMargem(const ContextoCalculadora& ctx, int numero, double fator)
{
    exigeNumeroMargem(numero);
    // The variant's refusal comes before the transaction, so nothing is written.
    if (const QString recusa = recusaFatorMargem(ctx.fatModNf, fator); !recusa.isEmpty())
        throw DbError(recusa, DbErrorKind::Refused).setField(campoMargem(numero));
    Database& db = ctx.store->db();
    const QString campo = campoMargem(numero);
    Transaction tx(db);
    TableCursor margens(ctx.store, u"Margens"_s);
    margens.open();
    // On an empty table a new row is inserted holding only this factor.
    margens.first();
    if (margens.isEmpty())
        margens.insert();
    else
        margens.edit();
    try {
        margens.setValue(campo, fator);
        margens.post();
    } catch (...) {
        margens.cancel();
        throw;
    }

    // row by row through the one rule of a margin price, so the factor gives
    // the price the row recalculation gives
    struct Linha {
        qint64 id;
        double liquido;
        std::optional<double> margem;
    };
    std::vector<Linha> linhas;
    {
        // All rows are read and the statement is finished before any update; a blank net price
        // counts as 0.
        Statement st = db.prepare(u"SELECT _rowid_, PrecoCompraLiq, %1 FROM Precos"_s.arg(campo));
        while (st.next())
            linhas.push_back({st.intValue(0), st.isNull(1) ? 0.0 : st.doubleValue(1),
                              st.isNull(2) ? std::nullopt : std::optional(st.doubleValue(2))});
    }
    Statement grava = db.prepare(u"UPDATE Precos SET %1 = ? WHERE _rowid_ = ?"_s.arg(campo));
    int alteradas = 0;
    for (const Linha& l : linhas) {
        const double preco = precoDaMargem(ctx.fatModNf, Decimal4::fromDouble(l.liquido), fator).toDouble();
        // Exact comparison: a blank stored price is never equal, so it is always written, and an
        // unchanged one is skipped and not counted.
        if (l.margem == preco)
            continue;
        grava.bindDouble(1, preco).bindInt(2, l.id);
        grava.queue();
        // Counts rows queued for update, which is the value returned.
        ++alteradas;
    }
    tx.commit();
    return alteradas;
}

// ---- rows ------------------------------------------------------------------------------------------

namespace {

std::optional<qint64> primeiroCodigo(Database& db, const QString& sql, const QVariantList& valores)
{
    Statement st = db.prepare(sql);
    st.bindList(valores);
    if (st.next())
        return st.intValue(0);
    return std::nullopt;
}

// A LIKE pattern for the rows starting with a typed text: its own % and _ are
// plain characters.
QString padraoDoPrefixo(const QString& texto)
{
    return textoLiteralLike(texto) + u"%"_s;
}

std::optional<qint64> linhaPorPrefixo(Database& db, int filial, const QString& campo, const QString& outro,
                                      const QString& texto)
{
    // Empty text returns nothing instead of matching every row.
    if (texto.isEmpty())
        return std::nullopt;
    // Orders by the searched field, then the other, then _rowid_, so ties resolve to the earliest
    // row; the third argument inserts the escape clause for the escaped pattern.
    return primeiroCodigo(db,
                          u"SELECT Cod_Reduz FROM Precos WHERE Filial = ? AND %1 LIKE ?%3"
                          " ORDER BY %1, %2, _rowid_ LIMIT 1"_s.arg(campo, outro, QString::fromUtf16(kEscapeLike)),
                          {filial, padraoDoPrefixo(texto)});
}

}  // namespace

std::optional<qint64> linhaDoCodigo(Database& db, int filial, qint64 codigo)
{
    // >= lands on the next code: typing 1500 with rows 1490 and 1510 gives 1510.
    return primeiroCodigo(
        db, u"SELECT Cod_Reduz FROM Precos WHERE Filial = ? AND Cod_Reduz >= ? ORDER BY Cod_Reduz LIMIT 1"_s,
        {filial, codigo});
}

std::optional<qint64> linhaDaDescricao(Database& db, int filial, const QString& texto)
{
    return linhaPorPrefixo(db, filial, u"Descricao"_s, u"Marca"_s, texto);
}

std::optional<qint64> linhaDaMarca(Database& db, int filial, const QString& texto)
{
    return linhaPorPrefixo(db, filial, u"Marca"_s, u"Descricao"_s, texto);
}

QList<QPair<qint64, double>> indicesAtacado(Database& db)
{
    QList<QPair<qint64, double>> indices;
    Statement st = db.prepare(u"SELECT Codigo, Indice FROM Indices ORDER BY Codigo"_s);
    while (st.next())
        indices << qMakePair(st.intValue(0), st.isNull(1) ? 0.0 : st.doubleValue(1));
    return indices;
}

void preparaLinhaPreco(const ContextoCalculadora& ctx, qint64 produto, const QString& nome1, const QString& marca)
{
    TableCursor linha(ctx.store, u"Precos"_s);
    linha.open();
    const auto cabe = [&](const QString& campo, const QString& texto) {
        // A declared size above 0 cuts the text, and a size of 0 or less keeps it whole.
        const int tamanho = linha.def().findField(campo)->size;
        return QVariant(tamanho > 0 ? texto.left(tamanho) : texto);
    };
    // Trimmed before the cut, so a 50-character name padded with blanks keeps its first 45
    // characters.
    const QVariant descricao = cabe(u"Descricao"_s, nome1.trimmed());
    const QVariant marcaCabe = cabe(u"Marca"_s, marca.trimmed());
    const auto preenche = [&] {
        linha.setValue(u"Descricao"_s, descricao);
        linha.setValue(u"Marca"_s, marcaCabe);
        linha.post();
    };
    Transaction tx(ctx.store->db());
    try {
        if (linha.findKey({ctx.filial, produto})) {
            // An unchanged row returns before any edit, so nothing is posted.
            if (linha.asString(u"Descricao"_s) == descricao.toString() && linha.asString(u"Marca"_s) == marcaCabe)
                return;
            linha.edit();
        } else {
            // A new row gets its key here, and Descricao and Marca in preenche.
            linha.insert();
            linha.setValue(u"Filial"_s, ctx.filial);
            linha.setValue(u"Cod_Reduz"_s, produto);
        }
        preenche();
    } catch (...) {
        linha.cancel();
        throw;
    }
    tx.commit();
}

void excluiLinhaPreco(const ContextoCalculadora& ctx, qint64 produto)
{
    ctx.store->db()
        .prepare(u"DELETE FROM Precos WHERE Filial = ? AND Cod_Reduz = ?"_s)
        .bindList({ctx.filial, produto})
        .run();
}

void alteraCampoPreco(const ContextoCalculadora& ctx, qint64 produto, const QString& campo, const QVariant& valor,
                      const ProdutoNaTela& naTela)
{
    // Other fields are refused before the row is opened.
    if (!campoEditavelPreco(campo))
        throw DbError(u"O campo %1 não pode ser alterado"_s.arg(campo), DbErrorKind::Refused);
    TableCursor linha(ctx.store, u"Precos"_s);
    abreLinha(ctx, linha, produto);
    CamposProduto doProduto;
    // The row post, the product write and the client prices all happen before this one commit.
    Transaction tx(ctx.store->db());
    linha.edit();
    try {
        linha.setValue(campo, valor);
        aplicaRegras(ctx, linha, campo, doProduto);
        linha.post();
    } catch (...) {
        linha.cancel();
        throw;
    }
    // The register's own product is not written here; a zero codigo or an empty callback sends the
    // fields to Estproma instead.
    const bool naTelaDoRegistro = naTela.codigo != 0 && naTela.codigo == produto && naTela.poe;
    if (!naTelaDoRegistro)
        gravaNoProduto(ctx, produto, doProduto);
    tx.commit();
    // The screen receives the fields only after commit, in the order they were collected, so
    // LISTA1 comes before LISTA2.
    if (naTelaDoRegistro)
        for (const auto& [c, v] : doProduto)
            naTela.poe(c, v);
}

void usaPrecoDaMargem(const ContextoCalculadora& ctx, qint64 produto, int numero, PrecoDaMargem qual,
                      const ProdutoNaTela& naTela)
{
    exigeNumeroMargem(numero);
    TableCursor linha(ctx.store, u"Precos"_s);
    abreLinha(ctx, linha, produto);
    // Read from a separate cursor; alteraCampoPreco reopens the row itself.
    const QVariant preco = linha.asFloat(campoMargem(numero));
    alteraCampoPreco(ctx, produto, qual == PrecoDaMargem::Atacado ? u"PrecoAtacado"_s : u"PrecoVarejo"_s, preco,
                     naTela);
}

}  // namespace pcp
