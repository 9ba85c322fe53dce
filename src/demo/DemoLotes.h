#pragma once
// The demo's raw-material lots: a lot row for every raw-material item of
// the purchases, and the consumption rows of the service order whose
// components were weighed in the last month, each item from the oldest lot
// of its component that still held its quantity.
namespace pcp {
class Store;

namespace demo {
// The service order of order 501's first item and its client: the number of
// its internal document and of the item's NumOrdServ.
inline constexpr int kOrdemServicoDemo = 1001;
inline constexpr int kClienteOrdemServicoDemo = 2;
}  // namespace demo

// Fills branch 1 of a company store whose stock documents are written.
void preencheLotesDemo(Store& store);

}  // namespace pcp
