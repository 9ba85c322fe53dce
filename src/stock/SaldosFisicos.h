#pragma once
// The physical balance of every product of one warehouse in a month, read
// without writing anything: the previous month's closing rows plus the
// month's items, counted by the rule of the balance the engine writes
// (sentidoNoSaldoFisico). Every size of a product is summed into one figure;
// of a size stored both blank and '' the row written first counts, as in
// the engine.
#include "ContextoEstoque.h"
#include "Database.h"
#include "Decimal4.h"
#include "Mes.h"

#include <unordered_map>

namespace pcp {

std::unordered_map<qint64, Decimal4> saldosFisicos(Database& db, const ContextoEstoque& contexto, const Mes& mes,
                                                   qint64 deposito);

}  // namespace pcp
