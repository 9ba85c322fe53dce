#pragma once
// The demo's formulas as the laboratory enters them on the formula register,
// priced at the dollar the register reads its costs with: each finished
// paint's own formula (ST 101 to ST 109, the one production makes it by) and
// three more the sales name (ST 110 to ST 112), entered seven months before
// the demo's last month, some corrected after a first trial; then the
// coloured paints tinted from a base paint (the base's product is a
// component, so the cost of the colour nests the base's formula), adjusted
// over a few saves so each keeps several versions, one of them protected.
#include <QDate>

namespace pcp {
class Store;

// Fills branch 1 of a company store whose catalogue is written: the
// currencies and the dollar's values first, then the formulas. The paints'
// codes are within the numbers Pcpcfg.UltimaFormula has given out; the
// colours draw theirs from it as "Incluir" does.
void preencheFormulasDemo(Store& store, QDate hoje = QDate::currentDate());

}  // namespace pcp
