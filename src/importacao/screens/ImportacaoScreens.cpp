/*
 * Registers the screen that imports the old program's tables, under its name and its menu title.
 */
#include "ImportacaoScreens.h"

#include "ScreenRegistry.h"
#include "TfoImportaParadox.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

void registerImportacaoScreens(ScreenRegistry& registry)
{
    registry.add(u"TfoImportaParadox"_s, onCompanyStore<TfoImportaParadox>, u"Importar dados antigos"_s);
}

}  // namespace pcp
