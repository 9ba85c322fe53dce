#pragma once
// The demo's data for the product register's detail pages: the price-list
// names, tax stamps and fiscal-region rates, client prices; in company 3 the
// purchase-price calculator (its head office keeps prices with seven
// margins); in company 2 the search page over every branch's products.
namespace pcp {
class Store;
void preencheCadastroProdutoDemo(Store& store, int empresa);
}  // namespace pcp
