#pragma once

namespace pcp {

class ScreenRegistry;

// The import of the old program's tables ("Importar dados antigos").
void registerImportacaoScreens(ScreenRegistry& registry);

}  // namespace pcp
