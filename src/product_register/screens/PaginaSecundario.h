#pragma once
// The register's page "Secundário": weights, units, situation, production,
// validity, the tool and the product's six suppliers; in some installations
// the EANCOM unit and, by a double click on a supplier, an observation for
// the product and that supplier.
#include "PaginaProduto.h"
#include "TableCursor.h"

class QComboBox;
class QEvent;
class QLabel;
class QLineEdit;

namespace pcp {

class ListaDeCodigos;
class LookupCombo;

class PaginaSecundario : public PaginaProduto {
    Q_OBJECT
public:
    explicit PaginaSecundario(RegistroDoProduto& registro, QWidget* parent = nullptr);

    void aoAbrirRegistro() override;
    void aoFecharRegistro() override;
    void aoMudarModo() override;

    void mostraFisico(const QString& texto);
    QString fisico() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLayout* montaMedidas();
    QLayout* montaFornecedores();

    TableCursor ferramentas_;
    std::unique_ptr<TableCursor> obsFornProd_;  // observations per supplier, opened on first use

    QLineEdit* edFisico_ = nullptr;
    FieldEdit* edUnidDipi_ = nullptr;
    QComboBox* cbEancom_ = nullptr;
    QLabel* lbEancom_ = nullptr;
    LookupCombo* cbFerramenta_ = nullptr;
    QLabel* lbFerramenta_ = nullptr;
    FieldEdit* edFornecedores_[6] = {};
    ListaDeCodigos* cbFornecedores_[6] = {};
};

}  // namespace pcp
