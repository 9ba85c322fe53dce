#pragma once
// "Emissão de Rótulo Avulso": loose labels whose every text is typed.
#include "TelaRotulos.h"

namespace pcp {

class TfoRelRotuloAvulso : public TelaRotulos {
    Q_OBJECT
public:
    explicit TfoRelRotuloAvulso(QWidget* parent = nullptr);
    ~TfoRelRotuloAvulso() override;

    QLineEdit* edProduto;
    QLineEdit* edCor;
    QLineEdit* edCliente;

protected:
    std::optional<Rotulo> rotulo() override;
    QWidget* campoInicial() override { return edProduto; }
    void openTables() override;
};

}  // namespace pcp
