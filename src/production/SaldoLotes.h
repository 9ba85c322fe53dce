#pragma once
// The rebuild of the raw-material lot balances from the documents: the
// screen "Atualizar Saldo Lotes MP" and the batch command "saldo-lotes" run it.
#include <QtGlobal>

namespace pcp {

class Database;

struct ResultadoSaldoLotes {
    int lotes = 0;            // lot rows of the branch with their entry item
    int lotesAlterados = 0;   // lot rows whose Saldo or Cod_Reduz changed
};

// Every lot row of the branch (a Benef row without destination document
// whose entry item exists) gets Saldo = the entry item's QUANTIDADE minus the
// QUANTIDADE of every item that consumed the lot (the Benef rows of the same
// origin with a non-zero DCodClifor), four decimals, and Cod_Reduz = the entry
// item's product. Set-based, one transaction: a failure applies nothing.
ResultadoSaldoLotes recalculaSaldoLotes(Database& db, int filial);

}  // namespace pcp
