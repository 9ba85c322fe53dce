#pragma once
// The register's page "Observações": the product's numbered observation lines (ObseProd).
#include "PaginaDetalhe.h"

namespace pcp {

class PaginaObservacoes : public PaginaDetalhe {
    Q_OBJECT
public:
    explicit PaginaObservacoes(RegistroDoProduto& registro, QWidget* parent = nullptr);

protected:
    bool incluiDoPainel() override;

private:
    FieldEdit* edObservacao_;
};

}  // namespace pcp
