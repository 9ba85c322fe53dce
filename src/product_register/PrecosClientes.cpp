/*
 * Reads a product's price fields into CamposPreco and copies changed lists 1 to 6 into the
 * invoicing module's client prices. Each money field is read by its product field name through the
 * kCamposDinheiroPreco table. camposPrecoDe feeds camposPrecoPor from a cursor row.
 * atualizaPrecosClientesDoProduto compares two such snapshots, taken before and after a save.
 */
#include "PrecosClientes.h"

#include "TableCursor.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// n counts from 1: n = 3 reads listas[2], which is LISTA3. Only lists 1 to 6 are held here; LISTA7
// is left out.
Decimal4 lista(const CamposPreco& c, int n)
{
    const Decimal4 listas[] = {c.LISTA1, c.LISTA2, c.LISTA3, c.LISTA4, c.LISTA5, c.LISTA6};
    return listas[n - 1];
}

}  // namespace

const std::array<CampoPreco, 10> kCamposDinheiroPreco{{
    {u"ULTIMOCUST", &CamposPreco::ULTIMOCUST}, {u"CustoIntermediario", &CamposPreco::CustoIntermediario},
    {u"CT", &CamposPreco::CT},                 {u"LISTA1", &CamposPreco::LISTA1},
    {u"LISTA2", &CamposPreco::LISTA2},         {u"LISTA3", &CamposPreco::LISTA3},
    {u"LISTA4", &CamposPreco::LISTA4},         {u"LISTA5", &CamposPreco::LISTA5},
    {u"LISTA6", &CamposPreco::LISTA6},         {u"LISTA7", &CamposPreco::LISTA7},
}};

CamposPreco camposPrecoPor(const std::function<double(const QString& campo)>& numero)
{
    CamposPreco c;
    for (const CampoPreco& f : kCamposDinheiroPreco)
        c.*f.membro = Decimal4::fromDouble(numero(QString::fromUtf16(f.nome)));
    // Densidade is not money, so it stays a plain double outside the Decimal4 table.
    c.Densidade = numero(u"Densidade"_s);
    return c;
}

CamposPreco camposPrecoDe(const TableCursor& produto)
{
    return camposPrecoPor([&](const QString& campo) { return produto.asFloat(campo); });
}

void atualizaPrecosClientesDoProduto(Database& db, int fatModNf, int filial, qint64 produto,
                                     const CamposPreco& antes, const CamposPreco& depois)
{
    if (!atualizaPrecosClientes(fatModNf))
        return;
    for (int n : listasAlteradas(antes, depois)) {
        // The cached statement is prepared once and bound again for each changed list.
        Statement& st = db.cached(u"UPDATE PRECOCLI SET PRECO = ? WHERE FILIAL = ? AND COD_REDUZ = ? AND LISTA = ?"_s);
        // LISTA is compared as text, so list 4 binds the string "4".
        st.bindDouble(1, lista(depois, n).toDouble())
            .bindInt(2, filial)
            .bindInt(3, produto)
            .bindText(4, QString::number(n));
        st.run();
    }
}

}  // namespace pcp
