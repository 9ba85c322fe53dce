#pragma once
// The production status of an order (`Pdcps.SITUACAO`), from its items:
// "3" when nothing is pending (the sum over the items of QUANTIDADE minus
// cancelled and delivered, to four decimals, is exactly 0); otherwise "4"
// when something was produced (the sum of QT_PRODUCAO is above 0); else "2".
// Items delivered beyond their quantity count against the others' pending
// quantity, so such an order keeps "2" or "4" while the sum is not 0.
#include <QtGlobal>

namespace pcp {

class Database;

// The status of one order of the branch (SISTEMA "0"); an order that does
// not exist is left alone. Runs inside the caller's transaction when there is one.
void atualizaSituacaoPedido(Database& db, int filial, qint64 numPdcp, qint64 codClifor);
// The status of every order of the branch (SISTEMA "0"), in one statement;
// returns the number of orders.
int atualizaSituacaoPedidos(Database& db, int filial);

}  // namespace pcp
