/*
 * Builds the two traceability queries: forward from a lot's entry item, and backward from an order
 * item. Each is returned as its SQL text, bound values and column names and titles, and either one
 * is read generically into rows of values. The two builders only assemble data, and leRastreio is
 * the only step that touches the database. A screen or a batch command can therefore build a
 * query, read its rows and lay them out under the same titles.
 */
#include "RastreabilidadeLote.h"

#include "Database.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The consumption rows of a lot are an index range of Origem; each finds its
// written-off item by the item key.
const QString kDoLote = uR"(SELECT d.DT_ENTRADA AS Data, c.DNum_Nota AS OS, c.DCodClifor AS Cliente,
    cl.NOME AS NomeCliente, p.Num_Pdcp AS Pedido, p.Num_Item AS ItemPedido, p.Cod_Reduz AS Produto,
    p.DESCR_PROD AS DescrProduto, d.Cod_Reduz AS Componente, d.QUANTIDADE AS Quantidade
  FROM Benef c
  JOIN Notai d ON d.Filial = c.Filial AND d.Num_Nota = c.DNum_Nota AND d.Tipo_Nota = c.DTipo_Nota
    AND d.Cod_Clifor = c.DCodClifor AND d.DT_ENTRADA = c.DData_Ent AND d.Num_Item = c.DNum_Item
  LEFT JOIN Pdcpi p ON p.Filial = c.Filial AND p.SISTEMA = '0' AND p.NumOrdServ = c.DNum_Nota
    AND p.Cod_Clifor = c.DCodClifor
  LEFT JOIN Clifor cl ON cl.Filial = c.Filial AND cl.Cod_Clifor = c.DCodClifor
  WHERE c.Filial = ? AND c.OCodClifor = ? AND c.ONum_Nota = ? AND c.OTipo_Nota = ? AND c.OData_Ent = ?
    AND c.ONum_Item = ? AND c.DCodClifor <> 0
  ORDER BY d.DT_ENTRADA, c.DNum_Nota, c.DCodClifor, d.Num_Item)"_s;

// The service order's internal documents are those of Tipo_Nota 3 numbered
// after it under the order's client; each item finds its consumption row
// through Destino and the lot's entry item by its key.
const QString kDoItem = uR"(SELECT d.DT_ENTRADA AS Data, d.Num_Nota AS OS, d.Cod_Reduz AS Componente,
    d.DESCR_PROD AS DescrComponente, d.QUANTIDADE AS Quantidade, b.OCodClifor AS Fornecedor,
    f.NOME AS NomeFornecedor, b.ONum_Nota AS Nota, b.OTipo_Nota AS Tipo, b.OData_Ent AS Entrada,
    b.ONum_Item AS ItemNota, e.Lote AS Lote
  FROM Pdcpi p
  JOIN Notai d ON d.Filial = p.Filial AND d.Num_Nota = p.NumOrdServ AND d.Tipo_Nota = 3
    AND d.Cod_Clifor = p.Cod_Clifor
  LEFT JOIN Benef b ON b.Filial = d.Filial AND b.DCodClifor = d.Cod_Clifor AND b.DNum_Nota = d.Num_Nota
    AND b.DTipo_Nota = d.Tipo_Nota AND b.DData_Ent = d.DT_ENTRADA AND b.DNum_Item = d.Num_Item
  LEFT JOIN Notai e ON e.Filial = b.Filial AND e.Num_Nota = b.ONum_Nota AND e.Tipo_Nota = b.OTipo_Nota
    AND e.Cod_Clifor = b.OCodClifor AND e.DT_ENTRADA = b.OData_Ent AND e.Num_Item = b.ONum_Item
  LEFT JOIN Clifor f ON f.Filial = b.Filial AND f.Cod_Clifor = b.OCodClifor
  WHERE p.Filial = ? AND p.SISTEMA = '0' AND p.Num_Pdcp = ? AND p.Cod_Clifor = ? AND p.Num_Item = ?
  ORDER BY d.DT_ENTRADA, d.Num_Item, b.ONum_Nota)"_s;

}  // namespace

ConsultaRastreio consultaDoLote(int filial, const LoteEntrada& l)
{
    // The values follow the placeholders of kDoLote in order: the branch, then the five parts of
    // the lot's key. The date is bound as ISO text (yyyy-MM-dd) to compare with the stored entry
    // date. Each name in the third list is a column alias of the query, and the title at the same
    // index heads that column.
    return {kDoLote,
            {filial, l.fornecedor, l.nota, l.tipo, l.data.toString(Qt::ISODate), l.item},
            {u"Data"_s, u"OS"_s, u"Cliente"_s, u"NomeCliente"_s, u"Pedido"_s, u"ItemPedido"_s, u"Produto"_s,
             u"DescrProduto"_s, u"Componente"_s, u"Quantidade"_s},
            {u"Data"_s, u"O.S."_s, u"Cliente"_s, u"Nome Cliente"_s, u"Pedido"_s, u"It."_s, u"Produto"_s,
             u"Descrição Produto"_s, u"Componente"_s, u"Quantidade"_s}};
}

ConsultaRastreio consultaDoItemPedido(int filial, const ItemPedidoLote& i)
{
    // These are bound in the order of kDoItem's WHERE: branch, order, client, item. The production
    // system '0' is written into the SQL and is not bound.
    return {kDoItem,
            {filial, i.pedido, i.cliente, i.item},
            {u"Data"_s, u"OS"_s, u"Componente"_s, u"DescrComponente"_s, u"Quantidade"_s, u"Fornecedor"_s,
             u"NomeFornecedor"_s, u"Nota"_s, u"Tipo"_s, u"Entrada"_s, u"ItemNota"_s, u"Lote"_s},
            {u"Data"_s, u"O.S."_s, u"Componente"_s, u"Descrição Componente"_s, u"Quantidade"_s, u"Fornecedor"_s,
             u"Nome Fornecedor"_s, u"Nota"_s, u"TP"_s, u"Entrada"_s, u"Item"_s, u"Lote"_s}};
}

QList<QVariantList> leRastreio(Database& db, const ConsultaRastreio& consulta)
{
    QList<QVariantList> linhas;
    Statement st = db.prepare(consulta.sql);
    st.bindList(consulta.params);
    while (st.next()) {
        QVariantList v;
        // Columns are read by position, so each row holds as many values as the query selects, in
        // SELECT order, which is also the order of `colunas`. A query with no rows gives an empty
        // list.
        for (int c = 0; c < st.columnCount(); ++c)
            v << st.value(c);
        linhas << v;
    }
    return linhas;
}

}  // namespace pcp
