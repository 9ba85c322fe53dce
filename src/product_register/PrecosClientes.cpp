#include "PrecosClientes.h"

#include "TableCursor.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

Decimal4 dinheiro(const TableCursor& t, const QString& campo) { return Decimal4::fromDouble(t.asFloat(campo)); }

Decimal4 lista(const CamposPreco& c, int n)
{
    const Decimal4 listas[] = {c.LISTA1, c.LISTA2, c.LISTA3, c.LISTA4, c.LISTA5, c.LISTA6};
    return listas[n - 1];
}

}  // namespace

CamposPreco camposPrecoDe(const TableCursor& produto)
{
    CamposPreco c;
    c.ULTIMOCUST = dinheiro(produto, u"ULTIMOCUST"_s);
    c.CustoIntermediario = dinheiro(produto, u"CustoIntermediario"_s);
    c.CT = dinheiro(produto, u"CT"_s);
    c.Densidade = produto.asFloat(u"Densidade"_s);
    c.LISTA1 = dinheiro(produto, u"LISTA1"_s);
    c.LISTA2 = dinheiro(produto, u"LISTA2"_s);
    c.LISTA3 = dinheiro(produto, u"LISTA3"_s);
    c.LISTA4 = dinheiro(produto, u"LISTA4"_s);
    c.LISTA5 = dinheiro(produto, u"LISTA5"_s);
    c.LISTA6 = dinheiro(produto, u"LISTA6"_s);
    c.LISTA7 = dinheiro(produto, u"LISTA7"_s);
    return c;
}

void atualizaPrecosClientesDoProduto(Database& db, int fatModNf, int filial, qint64 produto,
                                     const CamposPreco& antes, const CamposPreco& depois)
{
    if (!atualizaPrecosClientes(fatModNf))
        return;
    for (int n : listasAlteradas(antes, depois)) {
        Statement& st = db.cached(u"UPDATE PRECOCLI SET PRECO = ? WHERE FILIAL = ? AND COD_REDUZ = ? AND LISTA = ?"_s);
        st.bindDouble(1, lista(depois, n).toDouble())
            .bindInt(2, filial)
            .bindInt(3, produto)
            .bindText(4, QString::number(n));
        st.run();
    }
}

}  // namespace pcp
