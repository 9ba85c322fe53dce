#pragma once
// The register's page "Lista de Preço": the ten price lists with their dates and commissions.
#include "PaginaProduto.h"

namespace pcp {

class PaginaListaPreco : public PaginaProduto {
    Q_OBJECT
public:
    explicit PaginaListaPreco(RegistroDoProduto& registro, QWidget* parent = nullptr);
};

}  // namespace pcp
