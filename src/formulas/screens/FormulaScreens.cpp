/*
 * Registers each formula screen in the screen registry under its class name, together with a
 * factory and its menu caption. Every screen except the loose label screen is built on the company
 * store through onCompanyStore. The loose label screen is created directly, with no store.
 */
#include "FormulaScreens.h"

#include "ScreenRegistry.h"
#include "TfoCorrigeDensidadeFormula.h"
#include "TfoRelAmostraparacias.h"
#include "TfoSubstComponentes.h"
#include "uCadFormula.h"
#include "uConsCompFamilia.h"
#include "uConsFormula.h"
#include "uRelFormula.h"
#include "uRelRotuloAvulso.h"
#include "uRelRotuloFormula.h"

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
    registry.add(u"TfoConsFormula"_s, onCompanyStore<TfoConsFormula>, u"Consulta de Formulas"_s);
    registry.add(u"TfoRelFormula"_s, onCompanyStore<TfoRelFormula>, u"Impressão da Fórmula"_s);
    registry.add(u"TfoConsCompFamilia"_s, onCompanyStore<TfoConsCompFamilia>,
                 u"Consulta Componentes da Mesma Família"_s);
    registry.add(u"TfoRelRotuloFormula"_s, onCompanyStore<TfoRelRotuloFormula>, u"Emissão Rótulo de Amostra "_s);
    // The loose label screen needs no company store, so the lambda constructs it itself and
    // returns it as a QWidget pointer.
    registry.add(u"TfoRelRotuloAvulso"_s, [] { return static_cast<QWidget*>(new TfoRelRotuloAvulso); },
                 u"Emissão de Rótulo Avulso"_s);
}

}  // namespace pcp
