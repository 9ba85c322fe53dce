#pragma once
// The register's page "Preços": the purchase-price calculator with seven margins (Precos).
#include "PaginaProduto.h"

namespace pcp {

class PaginaPrecos : public PaginaProduto {
    Q_OBJECT
public:
    explicit PaginaPrecos(RegistroDoProduto& registro, QWidget* parent = nullptr);
};

}  // namespace pcp
