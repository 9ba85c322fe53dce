#include "SituacaoPedido.h"

#include "Database.h"
#include "ProducaoTables.h"
#include "TransacaoSeNecessaria.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The orders' items summed in one pass; only the orders whose status
// changes are written. Each item's quantities are taken in ten-thousandths,
// whole numbers, so the sums are exact and the comparison with 0 is too.
QString atualizacao(const QString& condicao)
{
    return u"UPDATE Pdcps SET SITUACAO = v.nova FROM (SELECT c._rowid_ AS id, CASE "
           "WHEN COALESCE(SUM(ROUND((COALESCE(i.QUANTIDADE, 0) - (COALESCE(i.QT_CANCELA, 0) "
           "+ COALESCE(i.QT_ENTREGE, 0))) * 10000)), 0) = 0 THEN '3' "
           "WHEN COALESCE(SUM(ROUND(COALESCE(i.QT_PRODUCAO, 0) * 10000)), 0) > 0 THEN '4' "
           "ELSE '2' END AS nova FROM Pdcps c LEFT JOIN Pdcpi i ON i.Filial = c.Filial "
           "AND i.SISTEMA = c.SISTEMA AND i.Num_Pdcp = c.Num_PdCp AND i.Cod_Clifor = c.Cod_Clifor "
           "WHERE c.Filial = ? AND c.SISTEMA = ?"_s
        + condicao + u" GROUP BY c._rowid_) v WHERE Pdcps._rowid_ = v.id AND Pdcps.SITUACAO IS DISTINCT FROM v.nova"_s;
}

}  // namespace

void atualizaSituacaoPedido(Database& db, int filial, qint64 numPdcp, qint64 codClifor)
{
    TransacaoSeNecessaria tx(db);
    db.cached(atualizacao(u" AND c.Num_PdCp = ? AND c.Cod_Clifor = ?"_s))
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
