#pragma once
// The register's page "Estatísticos": statistics, stock parameters and the markup fields of the product.
#include "PaginaProduto.h"

namespace pcp {

class PaginaEstatisticos : public PaginaProduto {
    Q_OBJECT
public:
    explicit PaginaEstatisticos(RegistroDoProduto& registro, QWidget* parent = nullptr);
};

}  // namespace pcp
