#include "SaldoLotes.h"

#include "Database.h"
#include "Transaction.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The consumptions are summed per origin in one grouped pass over the
// consumption rows (each finds its written-off item by the item key), joined
// to the lot rows and their entry items by the keys, and only the lot rows
// whose balance or product changes are written, found by their key (Filial,
// Chave). A consumption whose item no longer exists takes nothing from the
// lot.
const QString kLotes = uR"(SELECT b.Chave AS chave, I.Cod_Reduz AS cod,
    ROUND((ROUND(COALESCE(I.QUANTIDADE, 0) * 10000) / 10000 - COALESCE(c.total, 0)) * 10000) / 10000 AS saldo
  FROM Benef b
  JOIN Notai I ON I.Filial = b.Filial AND I.Num_Nota = b.ONum_Nota AND I.Tipo_Nota = b.OTipo_Nota
    AND I.Cod_Clifor = b.OCodClifor AND I.DT_ENTRADA = b.OData_Ent AND I.Num_Item = b.ONum_Item
  LEFT JOIN (SELECT k.OCodClifor, k.ONum_Nota, k.OTipo_Nota, k.OData_Ent, k.ONum_Item,
                    SUM(d.QUANTIDADE) AS total
             FROM Benef k
             JOIN Notai d ON d.Filial = k.Filial AND d.Num_Nota = k.DNum_Nota AND d.Tipo_Nota = k.DTipo_Nota
               AND d.Cod_Clifor = k.DCodClifor AND d.DT_ENTRADA = k.DData_Ent AND d.Num_Item = k.DNum_Item
             WHERE k.Filial = ? AND k.DCodClifor <> 0
             GROUP BY k.OCodClifor, k.ONum_Nota, k.OTipo_Nota, k.OData_Ent, k.ONum_Item) c
    ON c.OCodClifor = b.OCodClifor AND c.ONum_Nota = b.ONum_Nota AND c.OTipo_Nota = b.OTipo_Nota
   AND c.OData_Ent = b.OData_Ent AND c.ONum_Item = b.ONum_Item
  WHERE b.Filial = ? AND b.DNum_Nota IS NULL)"_s;

const QString kAtualiza = uR"(UPDATE Benef SET Saldo = v.saldo, Cod_Reduz = v.cod FROM (%1) v
WHERE Benef.Filial = ? AND Benef.Chave = v.chave AND (Benef.Saldo IS DISTINCT FROM v.saldo OR Benef.Cod_Reduz IS DISTINCT FROM v.cod))"_s
                               .arg(kLotes);

const QString kConta = uR"(SELECT COUNT(*) FROM Benef b
  JOIN Notai I ON I.Filial = b.Filial AND I.Num_Nota = b.ONum_Nota AND I.Tipo_Nota = b.OTipo_Nota
    AND I.Cod_Clifor = b.OCodClifor AND I.DT_ENTRADA = b.OData_Ent AND I.Num_Item = b.ONum_Item
  WHERE b.Filial = ? AND b.DNum_Nota IS NULL)"_s;

}  // namespace

ResultadoSaldoLotes recalculaSaldoLotes(Database& db, int filial)
{
    ResultadoSaldoLotes r;
    LongRunCache cache(db);  // the grouped pass reads every consumption and its item
    Transaction tx(db);
    r.lotes = int(db.prepare(kConta).bindInt(1, filial).scalar().toLongLong());
    r.lotesAlterados = db.prepare(kAtualiza).bindInt(1, filial).bindInt(2, filial).bindInt(3, filial).run();
    tx.commit();
    return r;
}

}  // namespace pcp
