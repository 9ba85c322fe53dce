#include "SaldoPrevisao.h"

#include "Database.h"
#include "SituacaoPedido.h"
#include "Transaction.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The postings summed per line, joined to every line of the branch; only the
// lines whose balance changes are written. Blank key parts are compared as
// empty texts or zeros so the join stays an equality.
const QString kRecalculo = uR"(UPDATE PrevProd SET Qtd_Saldo = v.novo FROM (
  SELECT p._rowid_ AS id,
         ROUND((COALESCE(p.Quantidade, 0) - COALESCE(s.total, 0)) * 10000) / 10000 AS novo
  FROM PrevProd p LEFT JOIN (
    SELECT Filial, COALESCE(Sistema, '') AS Sistema, COALESCE(Cod_CliFor, 0) AS Cod_CliFor,
           COALESCE(Num_PdCp, 0) AS Num_PdCp, COALESCE(Sequencia, 0) AS Sequencia,
           COALESCE(Seq_Prev, 0) AS Seq_Prev, SUM(Qtd_Produz) AS total
    FROM BxPrvPrd WHERE Filial = ?
    GROUP BY Filial, COALESCE(Sistema, ''), COALESCE(Cod_CliFor, 0), COALESCE(Num_PdCp, 0),
             COALESCE(Sequencia, 0), COALESCE(Seq_Prev, 0)) s
    ON s.Filial = p.Filial AND s.Sistema = COALESCE(p.Sistema, '')
       AND s.Cod_CliFor = COALESCE(p.Cod_CliFor, 0) AND s.Num_PdCp = COALESCE(p.Num_PdCp, 0)
       AND s.Sequencia = COALESCE(p.Sequencia, 0) AND s.Seq_Prev = COALESCE(p.Seq_Prev, 0)
  WHERE p.Filial = ?) v
WHERE PrevProd._rowid_ = v.id AND PrevProd.Qtd_Saldo IS DISTINCT FROM v.novo)"_s;

}  // namespace

ResultadoSaldoPrevisao recalculaSaldoPrevisao(Database& db, int filial, bool situacaoPedidos)
{
    ResultadoSaldoPrevisao r;
    Transaction tx(db);
    r.linhasAlteradas = db.prepare(kRecalculo).bindList({filial, filial}).run();
    if (situacaoPedidos)
        r.pedidos = atualizaSituacaoPedidos(db, filial);
    tx.commit();
    return r;
}

}  // namespace pcp
