/*
 * Registers every domain's table definitions in the global catalog in a fixed order. A static flag
 * makes every call after the first return at once.
 */
#include "Tabelas.h"

#include "AccessTables.h"
#include "CadastroProdutoTables.h"
#include "CadastroCustoTables.h"
#include "CliforTables.h"
#include "EmbalagemTables.h"
#include "MatizadorTables.h"
#include "FormulaTables.h"
#include "ProducaoTables.h"
#include "ProductTables.h"
#include "StockTables.h"
#include "TDMFilial.h"

namespace pcp {

void declaraTabelas()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Catalog& c = Catalog::global();
    declareBranchTables(c);
    declareAccessTables(c);
    declareProductTables(c);
    declarePackagingTables(c);
    declareTintingTables(c);
    declareClientTables(c);
    declareFormulaTables(c);
    declareStockTables(c);
    declareProductionTables(c);
    declareCadastroCustoTables(c);
    declareCadastroProdutoTables(c);
}

}  // namespace pcp
