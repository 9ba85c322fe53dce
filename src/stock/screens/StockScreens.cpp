#include "StockScreens.h"

#include "ScreenRegistry.h"
#include "TFoFichadeEstoque.h"
#include "TfoAtuCustoMedio.h"
#include "TfoConsFichaEstoque2.h"
#include "TfoConsultaMovProduto.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

void registerStockScreens(ScreenRegistry& registry)
{
    registry.add(u"TfoAtuCustoMedio"_s, onCompanyStore<TfoAtuCustoMedio>, u"Atualização do Custo Medio"_s);
    registry.add(u"TFoFichadeEstoque"_s, onCompanyStore<TFoFichadeEstoque>, u"Ficha de Estoque"_s);
    registry.add(u"TfoConsFichaEstoque2"_s, onCompanyStore<TfoConsFichaEstoque2>, u"Ficha de Estoque"_s);
    registry.add(u"TfoConsultaMovProduto"_s, onCompanyStore<TfoConsultaMovProduto>,
                 u"Ardeno - Consulta Movimentação de Produto :"_s);
}

}  // namespace pcp
