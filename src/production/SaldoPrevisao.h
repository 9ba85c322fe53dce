#pragma once
// The recomputation of the open balance of the forecast lines from their
// postings, and optionally of every order's production status: the screen
// "Atualiza saldo previsão de produção" and the batch command
// "saldo-previsao" run it.
#include <QtGlobal>

namespace pcp {

class Database;

struct ResultadoSaldoPrevisao {
    int linhasAlteradas = 0;  // lines whose Qtd_Saldo changed
    int pedidos = 0;          // orders whose status was recomputed
};

// Every forecast line of the branch gets Qtd_Saldo = Quantidade - the sum of
// its postings' Qtd_Produz (four decimals); with `situacaoPedidos`, every
// order of the branch then gets its production status. Set-based, one
// transaction: a failure applies nothing.
ResultadoSaldoPrevisao recalculaSaldoPrevisao(Database& db, int filial, bool situacaoPedidos);

}  // namespace pcp
