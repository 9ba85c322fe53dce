#include "CostingScreens.h"

#include "ScreenRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

void registerCostingScreens(ScreenRegistry& registry)
{
    (void)registry;
}

}  // namespace pcp
