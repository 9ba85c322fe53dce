#include "ProductionScreens.h"

#include "ScreenRegistry.h"
#include "TfoBaixaEstoqueMatPrima.h"
#include "TfoLinhaTempoTrilhos.h"
#include "uCadCalendario.h"
#include "uCadTrilhos.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

void registerProductionScreens(ScreenRegistry& registry)
{
    registry.add(u"TfoBaixaEstoqueMatPrima"_s, onCompanyStore<TfoBaixaEstoqueMatPrima>,
                 u"Baixa Estoque Materia Prima"_s);
    registry.add(u"TfoCadTrilhos"_s, onCompanyStore<TfoCadTrilhos>, u"Trilhos"_s);
    registry.add(u"TfoCadCalendario"_s, onCompanyStore<TfoCadCalendario>, u"Calendário"_s);
    registry.add(u"TfoLinhaTempoTrilhos"_s, onCompanyStore<TfoLinhaTempoTrilhos>, u"Linha do Tempo dos Trilhos"_s);
}

}  // namespace pcp
