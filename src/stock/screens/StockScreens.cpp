#include "StockScreens.h"

#include "ScreenRegistry.h"
#include "TfoAtuCustoMedio.h"
#include "TfoConsultaMovProduto.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

void registerStockScreens(ScreenRegistry& registry)
{
    registry.add(u"TfoAtuCustoMedio"_s, onCompanyStore<TfoAtuCustoMedio>, u"Atualização do Custo Medio"_s);
    registry.add(u"TfoConsultaMovProduto"_s, onCompanyStore<TfoConsultaMovProduto>,
                 u"Ardeno - Consulta Movimentação de Produto :"_s);
}

}  // namespace pcp
