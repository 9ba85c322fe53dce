#pragma once
// The demo's data for the product search over every branch (company 2, whose
// head office is installation 95): the trade names of its paints in "Nome 3"
// and the packaging its Campinas branch keeps under the same codes.
namespace pcp {
class Store;
void preenchePesquisaProdutoDemo(Store& store, int empresa);
}  // namespace pcp
