#include "FormulaScreens.h"

#include "ScreenRegistry.h"
#include "uCadFormula.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

void registerFormulaScreens(ScreenRegistry& registry)
{
    registry.add(u"TfoCadFormula"_s, onCompanyStore<TfoCadFormula>, u"Cadastro de Formulas"_s);
}

}  // namespace pcp
