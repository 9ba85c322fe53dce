#include "SaldoPrevisao.h"

#include "Database.h"
#include "SituacaoPedido.h"
#include "Transaction.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Three statements, each a plain join the engines run in one pass over the
// key's index: the lines without postings get their Quantidade, those with
// postings Quantidade minus their sum, and the rare lines with a blank key
// part (which no equality matches) are summed one by one. Only the lines
// whose balance changes are written.
const QString kChaveCompleta =
    u"Sistema IS NOT NULL AND Cod_CliFor IS NOT NULL AND Num_PdCp IS NOT NULL AND Sequencia IS NOT NULL "
    "AND Seq_Prev IS NOT NULL"_s;

const QString kSemBaixas = uR"(UPDATE PrevProd SET Qtd_Saldo = ROUND(COALESCE(Quantidade, 0) * 10000) / 10000
WHERE Filial = ? AND %1
  AND Qtd_Saldo IS DISTINCT FROM ROUND(COALESCE(Quantidade, 0) * 10000) / 10000
  AND NOT EXISTS (SELECT 1 FROM BxPrvPrd b WHERE b.Filial = PrevProd.Filial AND b.Sistema = PrevProd.Sistema
    AND b.Cod_CliFor = PrevProd.Cod_CliFor AND b.Num_PdCp = PrevProd.Num_PdCp
    AND b.Sequencia = PrevProd.Sequencia AND b.Seq_Prev = PrevProd.Seq_Prev))"_s.arg(kChaveCompleta);

const QString kComBaixas = uR"(UPDATE PrevProd SET Qtd_Saldo = ROUND((COALESCE(Quantidade, 0) - s.total) * 10000) / 10000
FROM (SELECT Filial, Sistema, Cod_CliFor, Num_PdCp, Sequencia, Seq_Prev, SUM(Qtd_Produz) AS total
      FROM BxPrvPrd WHERE Filial = ?
      GROUP BY Filial, Sistema, Cod_CliFor, Num_PdCp, Sequencia, Seq_Prev) s
WHERE PrevProd.Filial = s.Filial AND PrevProd.Sistema = s.Sistema AND PrevProd.Cod_CliFor = s.Cod_CliFor
  AND PrevProd.Num_PdCp = s.Num_PdCp AND PrevProd.Sequencia = s.Sequencia AND PrevProd.Seq_Prev = s.Seq_Prev
  AND PrevProd.Qtd_Saldo IS DISTINCT FROM ROUND((COALESCE(PrevProd.Quantidade, 0) - s.total) * 10000) / 10000)"_s;

const QString kChaveEmBranco = uR"(UPDATE PrevProd SET Qtd_Saldo = v.novo FROM (
  SELECT p._rowid_ AS id, ROUND((COALESCE(p.Quantidade, 0) - COALESCE(
    (SELECT SUM(b.Qtd_Produz) FROM BxPrvPrd b WHERE b.Filial = p.Filial
       AND b.Sistema IS NOT DISTINCT FROM p.Sistema AND b.Cod_CliFor IS NOT DISTINCT FROM p.Cod_CliFor
       AND b.Num_PdCp IS NOT DISTINCT FROM p.Num_PdCp AND b.Sequencia IS NOT DISTINCT FROM p.Sequencia
       AND b.Seq_Prev IS NOT DISTINCT FROM p.Seq_Prev), 0)) * 10000) / 10000 AS novo
  FROM PrevProd p WHERE p.Filial = ? AND NOT (%1)) v
WHERE PrevProd._rowid_ = v.id AND PrevProd.Qtd_Saldo IS DISTINCT FROM v.novo)"_s.arg(kChaveCompleta);

}  // namespace

ResultadoSaldoPrevisao recalculaSaldoPrevisao(Database& db, int filial, bool situacaoPedidos)
{
    ResultadoSaldoPrevisao r;
    LongRunCache cache(db);
    Transaction tx(db);
    for (const QString& sql : {kSemBaixas, kComBaixas, kChaveEmBranco})
        r.linhasAlteradas += db.prepare(sql).bindInt(1, filial).run();
    if (situacaoPedidos)
        r.pedidosAlterados = atualizaSituacaoPedidos(db, filial);
    tx.commit();
    return r;
}

}  // namespace pcp
