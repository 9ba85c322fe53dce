#pragma once
// The demo's production planning: rails, the weekday shifts of the demo's
// last month and of the current one, customers' orders whose items name the
// products' formulas, forecast lines placed on the rails as the forecast
// screen places them, and what was posted as produced against some of them.
#include <QDate>

namespace pcp {
class Store;

// Fills branch 1 of a company store whose catalogue, stock and formulas are
// written (the items read each product's name and formula).
void preencheProducaoDemo(Store& store, QDate hoje = QDate::currentDate());

}  // namespace pcp
