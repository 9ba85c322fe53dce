#pragma once
// The installation-code (FatModNf) rules of the production screens, each
// rule one table of codes and what it changes.

namespace pcp {

// Installations whose service-order list goes by service-order number (and
// searches it by that number, "O.Serv."); the others go by order and item.
bool ordensServicoPorNumero(int fatModNf);

}  // namespace pcp
