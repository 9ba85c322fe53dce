/*
 * Lists a product's purchase receipts for the register's page with one cached query over Notai,
 * joined to its Notas header and the supplier's Clifor row, then turns each item's totals into
 * unit cost and price through the price rules. Nothing is written, and a bad or reversed date
 * range gives an empty list without touching the database.
 */
#include "EntradasProduto.h"

#include "PrecosProduto.h"
#include "RegrasCadastroProduto.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Walks the product's items backwards along the index (Filial, Cod_Reduz,
// DT_ENTRADA) from today down to the oldest date: one index range, whatever
// the size of Notai. Only documents of history 1 are receipts.
const QString kEntradas = uR"(SELECT i.Cod_Clifor, c.Nome, i.Num_Nota, i.DT_ENTRADA, i.QUANTIDADE, i.VLR_CUSTO,
       i.BT_ICMS, i.BI_ICMS, i.BO_ICMS
  FROM Notai i
  JOIN Notas n ON n.Filial = i.Filial AND n.Num_Nota = i.Num_Nota AND n.Tipo_Nota = i.Tipo_Nota
              AND n.Cod_Clifor = i.Cod_Clifor AND n.DT_ENTRADA = i.DT_ENTRADA
  LEFT JOIN Clifor c ON c.Filial = i.Filial AND c.Cod_Clifor = i.Cod_Clifor
 WHERE i.Filial = ? AND i.Cod_Reduz = ? AND i.DT_ENTRADA >= ? AND i.DT_ENTRADA <= ? AND n.Est_Hist = 1
 ORDER BY i.DT_ENTRADA DESC, i.Num_Nota DESC, i.Tipo_Nota DESC, i.Cod_Clifor DESC, i.Num_Item DESC)"_s;

}  // namespace

QList<EntradaProduto> entradasDoProduto(const ContextoEntradas& contexto)
{
    QList<EntradaProduto> linhas;
    // An invalid date at either end also gives an empty list, so the query never runs with a null
    // bound.
    if (!contexto.desde.isValid() || !contexto.hoje.isValid() || contexto.desde > contexto.hoje)
        return linhas;
    Statement& st = contexto.db.cached(kEntradas);
    st.bindList({contexto.filial, contexto.produto, contexto.desde, contexto.hoje});
    while (st.next()) {
        EntradaProduto e;
        e.codClifor = st.intValue(0);
        e.nome = st.textValue(1);
        e.numNota = st.intValue(2);
        // Only the first ten characters are read as an ISO date, so a stored value with a time
        // after the day still reads as that day.
        e.entrada = QDate::fromString(st.textValue(3).left(10), Qt::ISODate);
        e.quantidade = st.doubleValue(4);
        // The totals read from the row go through the price rules together with the quantity,
        // which turns them into the per-unit values the page shows.
        e.custo = custoUnitarioEntrada(st.doubleValue(5), e.quantidade);
        e.preco = precoUnitarioEntrada(st.doubleValue(6), st.doubleValue(7), st.doubleValue(8), e.quantidade);
        linhas << e;
    }
    return linhas;
}

QDate desdePadraoEntradas(int variante, QDate hoje)
{
    // The installation's number of days back is subtracted from hoje to give the oldest entry date
    // listed.
    return hoje.addDays(-diasPadraoEntradas(variante));
}

}  // namespace pcp
