#pragma once
// The demo's production planning: rails, the weekday shifts of the demo's
// last month, the current one and the next, customers' orders whose items name the
// products' formulas (one a tinted colour's), forecast lines placed on the
// rails as the forecast screen places them (two in the coming days), and what was posted as produced against some of them.
#include <QDate>

namespace pcp {
class Store;

// Fills branch 1 of a company store whose catalogue, stock and formulas are
// written (the items read each product's name and formula).
void preencheProducaoDemo(Store& store, QDate hoje = QDate::currentDate());

}  // namespace pcp
