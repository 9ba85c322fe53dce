#pragma once
// The register's page "Pesquisa": a search over every branch's products.
#include "PaginaProduto.h"

namespace pcp {

class PaginaPesquisa : public PaginaProduto {
    Q_OBJECT
public:
    explicit PaginaPesquisa(RegistroDoProduto& registro, QWidget* parent = nullptr);
};

}  // namespace pcp
