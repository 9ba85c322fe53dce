#pragma once
// The register's page "Entradas": the product's recent purchase receipts.
#include "PaginaProduto.h"

namespace pcp {

class PaginaEntradas : public PaginaProduto {
    Q_OBJECT
public:
    explicit PaginaEntradas(RegistroDoProduto& registro, QWidget* parent = nullptr);
};

}  // namespace pcp
