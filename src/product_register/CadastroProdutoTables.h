#pragma once
// Tables the product register reads besides the product master: the service
// module's budgets, whose open items reserve product quantities; the
// purchase-price calculator (Precos, Margens, Indices); the invoicing module's
// client prices (PRECOCLI), kept in step with the product's lists.
#include "TableDef.h"

namespace pcp {

// OrcaOfic (budget headers: Filial, Tipo, Codigo, Situacao) and OrcaOfii
// (budget items: Filial, Tipo, NumOrca, Item, Cod_Reduz, TipoItem, Quantidade).
void declareCadastroProdutoTables(Catalog& catalog);
TableDef orcaOficTable();
TableDef orcaOfiiTable();
TableDef precosTable();
TableDef margensTable();
TableDef indicesTable();
TableDef precoCliTable();

}  // namespace pcp
