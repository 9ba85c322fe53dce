#pragma once
// The demo's formulas as the laboratory enters them on the formula register:
// the coloured paints tinted from a base paint (the base's product is a
// component, so the cost of the colour nests the base's formula), adjusted
// over a few saves so each keeps several versions, one of them protected;
// and the dollar the register reads its costs with.
#include <QDate>

namespace pcp {
class Store;

// Fills branch 1 of a company store whose catalogue and stock
// (preencheEstoqueDemo, which writes the base paints' formulas) are written.
// Draws the formula numbers from Pcpcfg.UltimaFormula as "Incluir" does.
void preencheFormulasDemo(Store& store, QDate hoje = QDate::currentDate());

}  // namespace pcp
