#pragma once
// The order query for production: the open orders that still have service-
// order components to mix, their items, and the components of an item's
// service order; and the checks that come before a component is marked
// mixed (which runs the lot write-off, BaixaLote.h).
#include "Decimal4.h"

#include <QString>
#include <QVariantList>

namespace pcp {

// The open orders (SISTEMA "0", SITUACAO not "3") of the branch issued after
// 30/11/2006 with a component not yet mixed, by delivery date and time. One
// parameter: the branch. Columns: Filial, Sistema, Num_PdCp, Cod_Clifor,
// Dt_FimEnt, HoraEntrega, Fantasia.
QString consultaPedidosParaProducao();
// The items of an order (parameters: branch, SISTEMA, Num_PdCp, Cod_Clifor), by Num_Item.
QString consultaItensDoPedido();
// The components of a service order (parameters: branch, NumOrdServ), by
// OrdComp, with the component's name (NOME1) and MisturaPronta ("Sim"/"Não").
QString consultaComponentesDaOs();

// Whether the screen writes: the menu's "Produção" only looks, "Baixa produção" writes off.
enum class ModoConsultaPedido { Consulta = 0, Baixa = 1 };

// Why a component may not be marked mixed ("Na opção consulta...", "Produto
// já misturado", "Item com baixa total"), empty when it may.
QString recusaMarcacao(ModoConsultaPedido modo, bool misturado, Decimal4 quantidade, Decimal4 baixado);

}  // namespace pcp
