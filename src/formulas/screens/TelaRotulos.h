#pragma once
// What both label screens share: the label file, started empty each time the
// window opens, in the user's own scratch folder; the weight options ("150
// gr", "250 gr" fill "Líq." read-only, "Outro " lets it be typed), "Bruto",
// "Lote", "Amostra", the dates (today and today + 180 days), "Quantidade";
// "OK" appends that many labels, "Imprimir" hands the file to the
// workstation and closes, "Visualizar" draws the labels written so far.
#include "RotulosAmostra.h"
#include "ScreenWindow.h"
#include "TableCursor.h"

#include <optional>

class QCheckBox;
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pcp {

class TelaRotulos : public ScreenWindow {
    Q_OBJECT
public:
    ~TelaRotulos() override;

    // The label file of this opening.
    QString arquivoRotulos() const;
    TableCursor& tabelaRotulos() { return tmp239_; }

    QGroupBox* gbPeso;
    QRadioButton* rb150;
    QRadioButton* rb250;
    QRadioButton* rbOutro;
    QLineEdit* edPesoLiq;
    QLineEdit* edPesoBruto;
    QLineEdit* edLote;
    QCheckBox* ckAmostra;
    FieldEdit* edFabricacao;
    FieldEdit* edValidade;
    FieldEdit* edQuantidade;
    QPushButton* btOK;
    QPushButton* btImprimir;
    QPushButton* btVisualizar;
    QPushButton* btFechar;
    QLabel* lbRotulos;

public slots:
    void btOKClick();
    void btImprimirClick();
    void btVisualizarClick();

protected:
    TelaRotulos(const QString& name, const QString& caption, const QString& pesoCaption, QWidget* parent = nullptr);

    // A field of the screen's own, above the shared ones (in the order added).
    void addCampo(const QString& label, QWidget* campo);
    // Room at the left of the fields (the formula list).
    QHBoxLayout* corpo() const { return corpo_; }
    // The texts shared by every label of this "OK", from the boxes (dates
    // checked as the table layer does: a bad one throws its message).
    OpcoesRotuloFormula opcoes() const;
    // The label "OK" writes; empty when it refused (it said why).
    virtual std::optional<Rotulo> rotulo() = 0;
    // Where the focus goes after "OK".
    virtual QWidget* campoInicial() = 0;

    void openTables() override;
    void closeTables() override;

private:
    void pesoEscolhido();
    void mostraContagem();

    QFormLayout* campos_;
    QHBoxLayout* corpo_;
    TableCursor tmp239_;
    int proprios_ = 0;  // rows of the screen's own fields
    int gravados_ = 0;
};

}  // namespace pcp
