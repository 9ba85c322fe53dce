#pragma once
// The register's page "Tamanho": the product's sizes with their prices (Tamanho).
#include "PaginaProduto.h"

namespace pcp {

class PaginaTamanho : public PaginaProduto {
    Q_OBJECT
public:
    explicit PaginaTamanho(RegistroDoProduto& registro, QWidget* parent = nullptr);
};

}  // namespace pcp
