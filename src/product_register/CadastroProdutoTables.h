#pragma once
// Tables of the suite's service module that the product register reads: the
// service budgets, whose open items reserve product quantities.
#include "TableDef.h"

namespace pcp {

// OrcaOfic (budget headers: Filial, Tipo, Codigo, Situacao) and OrcaOfii
// (budget items: Filial, Tipo, NumOrca, Item, Cod_Reduz, TipoItem, Quantidade).
void declareCadastroProdutoTables(Catalog& catalog);
TableDef orcaOficTable();
TableDef orcaOfiiTable();

}  // namespace pcp
