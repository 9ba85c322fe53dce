/*
 * Registers every group of screens with the shared ScreenRegistry, in a fixed order.
 */
#include "Telas.h"

#include "AccessScreens.h"
#include "CopiaScreens.h"
#include "CostingScreens.h"
#include "FormulaScreens.h"
#include "ImportacaoScreens.h"
#include "PackagingScreens.h"
#include "ProductRegisterScreens.h"
#include "ProductionScreens.h"
#include "ScreenRegistry.h"
#include "StockScreens.h"
#include "TintingScreens.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

void registraTelas()
{
    ScreenRegistry& r = ScreenRegistry::instance();
    // A registered TfoParametrizacao is taken to mean registration already ran, so repeated calls
    // return at once.
    if (r.contains(u"TfoParametrizacao"_s))
        return;
    registerAccessScreens(r);
    registerPackagingScreens(r);
    registerTintingScreens(r);
    registerFormulaScreens(r);
    registerStockScreens(r);
    registerProductionScreens(r);
    registerCostingScreens(r);
    registerProductRegisterScreens(r);
    registerImportacaoScreens(r);
    registerCopiaScreens(r);
}

}  // namespace pcp
