#pragma once
// The register's page "Região Fiscal": the ICMS rates of the product per fiscal region (AliqBase).
#include "PaginaProduto.h"

namespace pcp {

class PaginaRegiaoFiscal : public PaginaProduto {
    Q_OBJECT
public:
    explicit PaginaRegiaoFiscal(RegistroDoProduto& registro, QWidget* parent = nullptr);
};

}  // namespace pcp
