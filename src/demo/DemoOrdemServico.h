#pragma once
// The demo's shop floor: a service order for each open order item, its
// components weighed from the item's formula, and the items to programme in
// time with a few steps on the rails.
#include <QDate>

namespace pcp {
class Store;

// Fills branch 1 of a store whose orders are written (preencheProducaoDemo).
void preencheOrdensServicoDemo(Store& store, QDate hoje = QDate::currentDate());

}  // namespace pcp
