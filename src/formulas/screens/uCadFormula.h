#pragma once
// The formula register ("Cadastro de Formulas"): the branch's formulas in a
// list with its order and search; a formula's header, components and
// observation on the page "Fórmula"; its saved versions on "Versões". New
// formulas are numbered from the branch's PCP parameters; every save stores a
// new version and, when the company asks for it, copies the formula to the
// other companies of the installation.
#include "RegisterScreen.h"
#include "TDMFormula.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pcp {

class ChoiceCombo;
class ComponentePorNome;
class DetailEditor;
class FieldCheck;
class FieldMemo;
class LookupCombo;
class VersoesFormula;

class TfoCadFormula : public RegisterScreen {
    Q_OBJECT
public:
    explicit TfoCadFormula(std::shared_ptr<Store> store, QWidget* parent = nullptr);
    ~TfoCadFormula() override;

    double taxaDolar() const { return taxa_; }
    bool copiaLigada() const { return copia_; }

public slots:
    void cbOrdemChange();
    void edPesquisaChange(const QString& text);
    void cbOrdemClienteChange();
    void btAnalisesClick();
    void btConsultaFamiliaClick();

protected:
    void openTables() override;
    void closeTables() override;
    std::optional<QVariantList> createRecord() override;
    bool initNewRecord(TableCursor& t) override;
    bool prepareEdit(TableCursor& t) override;
    bool saveRecord(TableCursor& t) override;
    void afterSave() override;
    void cancelRecord(TableCursor& t) override;
    bool deleteRecord(TableCursor& t) override;
    void updateStates() override;
    void BotaoCancelarClick() override;
    bool canClose() override;

private:
    QWidget* montaCabecalho();
    QWidget* montaComponentes();
    void coloca(QGridLayout* grade, int linha, int coluna, const QString& rotulo, QWidget* campo, int largura = 1);
    void liga(const QString& rotulo, BoundField* campo);
    void mostraLista();
    void carregaDetalhes();
    void produtoEscolhido();
    void mostraProduto(qint64 produto, bool trazObservacao);
    void sincronizaTotais();
    bool gravaComponente(const QString& modo);
    bool gravaAntesDeSair();
    int filial() const;
    QString codigo() const;

    std::shared_ptr<Store> store_;
    TDMFormula dm_;
    TableCursor resptec_;
    TableCursor matizador_;
    double taxa_ = 0;
    bool copia_ = false;
    QString modoGravado_;  // the mode of the save just committed, for what follows it
    QString gravada_;      // the code of that formula
    // components stored or deleted in this change since it was saved: the
    // live formula no longer matches its last version
    bool componentesMudados_ = false;

    QComboBox* cbOrdem_ = nullptr;
    QLineEdit* edPesquisa_ = nullptr;
    QPushButton* btAnalises_ = nullptr;

    QLabel* lbPrefixo_ = nullptr;
    ChoiceCombo* cbCliente_ = nullptr;
    QComboBox* cbOrdemCliente_ = nullptr;
    FieldEdit* edProduto_ = nullptr;
    QComboBox* cbNomeProduto_ = nullptr;
    QLineEdit* edGrupo_ = nullptr;
    QLineEdit* edNome2_ = nullptr;
    qint64 produtoMostrado_ = 0;
    LookupCombo* cbResp_ = nullptr;
    LookupCombo* cbMatizador_ = nullptr;
    FieldCheck* ckAmostra_ = nullptr;
    FieldEdit* edPeso_ = nullptr;
    FieldEdit* edCusto_ = nullptr;
    FieldEdit* edDensidade_ = nullptr;
    FieldMemo* edObservacao_ = nullptr;
    DetailEditor* componentes_ = nullptr;
    FieldEdit* edComponente_ = nullptr;
    FieldEdit* edQuantidade_ = nullptr;
    QLabel* lbNomeComponente_ = nullptr;
    ComponentePorNome* cbNomeComponente_ = nullptr;
    QPushButton* btConsultaFamilia_ = nullptr;
    VersoesFormula* versoes_ = nullptr;
};

}  // namespace pcp
