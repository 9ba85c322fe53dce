/*
 * Builds the SQL texts of the production order query and decides whether a component may be marked
 * mixed. The queries carry only placeholders for their parameters and fix their own sort order.
 */
#include "ConsultaPedidoProducao.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

QString consultaPedidosParaProducao()
{
    // Ties of delivery date and time are broken by number and client, so the
    // list reads the same every time.
    return u"SELECT DISTINCT P.Filial, P.Sistema, P.Num_PdCp, P.Cod_Clifor, P.Dt_FimEnt, P.HoraEntrega, C.Fantasia "
           "FROM Pdcps P, Pdcpi I, Osi O, Clifor C "
           "WHERE P.Filial = ? AND P.Sistema = '0' AND (P.Situacao <> '3' OR P.Situacao IS NULL) "
           "AND P.Dt_Emissao > '2006-11-30' "
           "AND I.Filial = P.Filial AND I.Sistema = P.Sistema AND I.Num_PdCp = P.Num_PdCp "
           "AND I.Cod_Clifor = P.Cod_Clifor "
           "AND O.Filial = I.Filial AND O.NumOrdServ = I.NumOrdServ AND (O.Misturado = 0 OR O.Misturado IS NULL) "
           "AND C.Filial = P.Filial AND C.Cod_Clifor = P.Cod_Clifor "
           "ORDER BY P.Dt_FimEnt, P.HoraEntrega, P.Num_PdCp, P.Cod_Clifor"_s;
}

QString consultaItensDoPedido()
{
    return u"SELECT Cod_Reduz, DESCR_PROD, QUANTIDADE, Formula, QT_PRODUCAO, NumOrdServ, Num_Item FROM Pdcpi "
           "WHERE Filial = ? AND SISTEMA = ? AND Num_Pdcp = ? AND Cod_Clifor = ? ORDER BY Num_Item"_s;
}

QString consultaComponentesDaOs()
{
    // The LEFT JOIN keeps components that have no Estproma row; their NOME1 comes back NULL.
    return u"SELECT O.NumOrdServ, O.OrdComp, O.Componente, O.QUANTIDADE, E.NOME1, O.Misturado, O.Baixado, "
           "CASE WHEN O.Misturado = 1 THEN 'Sim' ELSE 'Não' END AS MisturaPronta "
           "FROM Osi O LEFT JOIN Estproma E ON E.Filial = O.Filial AND E.Cod_Reduz = O.Componente "
           "WHERE O.Filial = ? AND O.NumOrdServ = ? ORDER BY O.OrdComp"_s;
}

// The checks run in this order, so consultation mode refuses before anything else. Example:
// quantity 10 and 10 written off gives "Item com baixa total"; more written off than the quantity
// is refused the same way.
QString recusaMarcacao(ModoConsultaPedido modo, bool misturado, Decimal4 quantidade, Decimal4 baixado)
{
    if (modo == ModoConsultaPedido::Consulta)
        return u"Na opção consulta a baixa não é realizada..."_s;
    if (misturado)
        return u"Produto já misturado"_s;
    if (quantidade - baixado <= Decimal4())
        return u"Item com baixa total"_s;
    return {};
}

}  // namespace pcp
