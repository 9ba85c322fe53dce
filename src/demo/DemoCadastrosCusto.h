#pragma once
// The demo's cost registers: the passwords of the currency, value and factor
// registers, a second currency's values, the branches' cost factors, two
// markup models, the countries and the import tax of two imported pigments.
#include <QDate>

namespace pcp {
class Store;

// Fills a company store whose catalogue and currencies are written.
void preencheCadastrosCustoDemo(Store& store, QDate hoje = QDate::currentDate());

}  // namespace pcp
