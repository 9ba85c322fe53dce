#pragma once
// The register's page "Tamanho": the product's sizes with their prices (Tamanho).
// A size confirmed with "OK" enters the size catalogue, copied to the other companies.
#include "PaginaDetalhe.h"

namespace pcp {

class PaginaTamanho : public PaginaDetalhe {
    Q_OBJECT
public:
    explicit PaginaTamanho(RegistroDoProduto& registro, QWidget* parent = nullptr);

protected:
    void depoisDeGravar() override;
};

}  // namespace pcp
