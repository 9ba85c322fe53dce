#include "StockScreens.h"

#include "ScreenRegistry.h"
#include "TfoAtuCustoMedio.h"
#include "TfoConsSaldosPorProduto.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

void registerStockScreens(ScreenRegistry& registry)
{
    registry.add(u"TfoAtuCustoMedio"_s, onCompanyStore<TfoAtuCustoMedio>, u"Atualização do Custo Medio"_s);
    // no menu entry: the product register opens it for the product on screen
    registry.add(u"TfoConsSaldosPorProduto"_s, onCompanyStore<TfoConsSaldosPorProduto>,
                 u"Consulta de Saldos por Produto"_s);
}

}  // namespace pcp
