#pragma once
// The service orders: the header `Os` (one order item to make: order, item,
// client, product) and its components `Osi` (what is weighed into the mix,
// in grams, with what was already written off from lots in kilograms), and
// the applications `Aplica` a component names. Service orders are written by
// the sales side or an import; production lists, corrects, mixes and deletes
// them.
#include "TableDef.h"

namespace pcp {

TableDef osTable();      // key Filial, NumOrdServ, Item; "NumOrdServ" (Filial, NumOrdServ)
TableDef osiTable();     // key Filial, NumOrdServ, OrdComp
TableDef aplicaTable();  // key Cod_Aplica; "DESCRICAO DA APLICACAO" (DESC_APLIC)

}  // namespace pcp
