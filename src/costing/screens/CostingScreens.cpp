#include "CostingScreens.h"

#include "ScreenRegistry.h"
#include "uCadFatores.h"
#include "uCadImpostoImportacaoPorOrigem.h"
#include "uCadMarkup.h"
#include "uCadastroMoedas.h"
#include "uCadastroValores.h"
#include "uConsCusto.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

void registerCostingScreens(ScreenRegistry& registry)
{
    registry.add(u"TFoCadastroMoedas"_s, onCompanyStore<TFoCadastroMoedas>, u"Cadastro de Moedas"_s);
    registry.add(u"TFoCadastroValores"_s, onCompanyStore<TFoCadastroValores>, u"Cadastro de Valores"_s);
    // the branch's factor row stays locked while the window is open: nothing
    // else is worked on meanwhile
    ScreenInfo fatores{u"TfoCadFatores"_s, onCompanyStore<TfoCadFatores>, u"Cadastro de Fatores"_s};
    fatores.modal = true;
    registry.add(fatores);
    // opened by the product register; no menu entry of their own
    registry.add(u"TfoCadMarkup"_s, onCompanyStore<TfoCadMarkup>, u"Cadastro e Consulta de Markup :"_s);
    registry.add(u"TFoCadImpostoImportacaoPorOrigem"_s, onCompanyStore<TFoCadImpostoImportacaoPorOrigem>,
                 u"Ardeno - Imposto de Importação Por Origem (País) :"_s);
    registry.add(u"TfoConsCusto"_s, onCompanyStore<TfoConsCusto>, u"Consulta de Custos"_s);
}

}  // namespace pcp
