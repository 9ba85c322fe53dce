#pragma once
// The registers the costing reads besides the currencies and their values
// (declared with the formulas): markup models (`Markup`), the import tax of a
// product by country of origin (`ALIQBASE_Importacao`) and the countries
// (`PAISES`).
#include "TableDef.h"

namespace pcp {

TableDef markupTable();               // key Filial, Codigo_Markup
TableDef aliqbaseImportacaoTable();   // key Filial, Cod_Reduz, CodPais, Operacao
TableDef paisesTable();               // key CODIGO; "NOME"

void declareCadastroCustoTables(Catalog& catalog);

}  // namespace pcp
