#pragma once
// The register's page "Observações": the product's numbered observation lines (ObseProd).
#include "PaginaProduto.h"

namespace pcp {

class PaginaObservacoes : public PaginaProduto {
    Q_OBJECT
public:
    explicit PaginaObservacoes(RegistroDoProduto& registro, QWidget* parent = nullptr);
};

}  // namespace pcp
