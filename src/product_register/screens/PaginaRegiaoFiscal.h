#pragma once
// The register's page "Região Fiscal": the ICMS rates of the product per fiscal region (AliqBase).
// Its buttons ask access code 165 once per opening of the register; "OK" asks access code 58.
#include "PaginaDetalhe.h"

class QPlainTextEdit;
class QPushButton;

namespace pcp {

class ChoiceCombo;

class PaginaRegiaoFiscal : public PaginaDetalhe {
    Q_OBJECT
public:
    explicit PaginaRegiaoFiscal(RegistroDoProduto& registro, QWidget* parent = nullptr);

    void aoAbrirRegistro() override;
    void aoMostrar() override;

protected:
    bool liberada() const override { return acessoConcedido_; }
    bool antesDeGravar() override;

private:
    void mostraCarimbo();
    void btLimpaCarimboClick();

    ChoiceCombo* cbCarimbo_;
    QPushButton* btLimpaCarimbo_;
    QPlainTextEdit* mmCarimbo_[3];
    // access code 165 was granted during this opening of the register
    bool acessoConcedido_ = false;
    bool carimboLimpo_ = false;  // " X " emptied the stamp of the row in edit
};

}  // namespace pcp
