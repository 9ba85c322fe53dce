/*
 * Registers each stock screen under its class name, built on the company store through
 * onCompanyStore and given its window caption. Both ledger screens share the caption "Ficha de
 * Estoque".
 */
#include "StockScreens.h"

#include "ScreenRegistry.h"
#include "TFoFichadeEstoque.h"
#include "TfoAtuCustoMedio.h"
#include "TfoConsFichaEstoque2.h"
#include "TfoConsultaMovProduto.h"
#include "TfoConsSaldosPorProduto.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

void registerStockScreens(ScreenRegistry& registry)
{
    registry.add(u"TfoAtuCustoMedio"_s, onCompanyStore<TfoAtuCustoMedio>, u"Atualização do Custo Medio"_s);
    registry.add(u"TFoFichadeEstoque"_s, onCompanyStore<TFoFichadeEstoque>, u"Ficha de Estoque"_s);
    registry.add(u"TfoConsFichaEstoque2"_s, onCompanyStore<TfoConsFichaEstoque2>, u"Ficha de Estoque"_s);
    registry.add(u"TfoConsultaMovProduto"_s, onCompanyStore<TfoConsultaMovProduto>,
                 u"Ardeno - Consulta Movimentação de Produto :"_s);
    // no menu entry: the product register opens it for the product on screen
    registry.add(u"TfoConsSaldosPorProduto"_s, onCompanyStore<TfoConsSaldosPorProduto>,
                 u"Consulta de Saldos por Produto"_s);
}

}  // namespace pcp
