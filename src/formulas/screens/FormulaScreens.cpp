#include "FormulaScreens.h"

#include "ScreenRegistry.h"
#include "TfoCorrigeDensidadeFormula.h"
#include "TfoRelAmostraparacias.h"
#include "TfoSubstComponentes.h"
#include "uCadFormula.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

void registerFormulaScreens(ScreenRegistry& registry)
{
    registry.add(u"TfoCadFormula"_s, onCompanyStore<TfoCadFormula>, u"Cadastro de Formulas"_s);
    registry.add(u"TfoCorrigeDensidadeFormula"_s, onCompanyStore<TfoCorrigeDensidadeFormula>,
                 u"Corrige densidade das formulas"_s);
    registry.add(u"TfoSubstComponentes"_s, onCompanyStore<TfoSubstComponentes>,
                 u"Substitui Componentes nas Fórmulas"_s);
    registry.add(u"TfoRelAmostraparacias"_s, onCompanyStore<TfoRelAmostraparacias>,
                 u"Relação de amostras para cias"_s);
}

}  // namespace pcp
