/*
 * Sets an order's production status from its items with one UPDATE, whose correlated subquery sums
 * the items' pending and produced quantities. One function runs it for a single order, and the
 * other runs it for every order of the branch.
 */
#include "SituacaoPedido.h"

#include "Database.h"
#include "ProducaoTables.h"
#include "TransacaoSeNecessaria.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Each item's quantities are taken in ten-thousandths, whole numbers, so the
// sums are exact and the comparison with 0 is too.
QString atualizacao(const QString& condicao)
{
    // An order with no items sums to 0 through COALESCE and gets '3'. Items of 10 ordered, 2
    // cancelled and 8 delivered give 0 and '3', while 9 delivered give -1 and keep '2' or '4'.
    return u"UPDATE Pdcps SET SITUACAO = (SELECT CASE "
           "WHEN COALESCE(SUM(ROUND((COALESCE(i.QUANTIDADE, 0) - (COALESCE(i.QT_CANCELA, 0) "
           "+ COALESCE(i.QT_ENTREGE, 0))) * 10000)), 0) = 0 THEN '3' "
           "WHEN COALESCE(SUM(ROUND(COALESCE(i.QT_PRODUCAO, 0) * 10000)), 0) > 0 THEN '4' "
           "ELSE '2' END FROM Pdcpi i WHERE i.Filial = Pdcps.Filial AND i.SISTEMA = Pdcps.SISTEMA "
           "AND i.Num_Pdcp = Pdcps.Num_PdCp AND i.Cod_Clifor = Pdcps.Cod_Clifor) "
           "WHERE Filial = ? AND SISTEMA = ?"_s
        + condicao;
}

}  // namespace

void atualizaSituacaoPedido(Database& db, int filial, qint64 numPdcp, qint64 codClifor)
{
    TransacaoSeNecessaria tx(db);
    db.cached(atualizacao(u" AND Num_PdCp = ? AND Cod_Clifor = ?"_s))
        .bindList({filial, kSistemaProducao, numPdcp, codClifor})
        .run();
    tx.commit();
}

int atualizaSituacaoPedidos(Database& db, int filial)
{
    TransacaoSeNecessaria tx(db);
    const int n = db.prepare(atualizacao({})).bindList({filial, kSistemaProducao}).run();
    tx.commit();
    return n;
}

}  // namespace pcp
