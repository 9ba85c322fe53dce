#include "CostingScreens.h"

#include "ScreenRegistry.h"
#include "uConsCusto.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

void registerCostingScreens(ScreenRegistry& registry)
{
    registry.add(u"TfoConsCusto"_s, onCompanyStore<TfoConsCusto>, u"Consulta de Custos"_s);
}

}  // namespace pcp
