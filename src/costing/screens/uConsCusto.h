#pragma once
// The cost query ("Consulta de Custos"): a product's dollar cost in local
// money with its factor prices, and a formula priced from its components at
// the dollar value of 12/12/2003 (or one typed, never stored), beside the
// rolled-up cost of its components made by formulas. "Alterar"/"Gravar"
// correct the product's dollar cost under its record lock.
#include "QueryScreen.h"
#include "TDMConsCusto.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QStringListModel;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace pcp {

class TfoConsCusto : public QueryScreen {
    Q_OBJECT
public:
    explicit TfoConsCusto(std::shared_ptr<Store> store, QWidget* parent = nullptr);
    ~TfoConsCusto() override;

public slots:
    void cbProdutoChange();
    void btAlterarClick();
    void edDolarChange();
    void edDolarExit();
    void edFormulaChange(const QString& texto);
    void edFormulaEnter();
    void lbFormulasDblClick(const QModelIndex& item);

protected:
    void openTables() override;
    void closeTables() override;
    // "Fechar" while the product is in edit saves it first; a save refused keeps the screen.
    bool canClose() override;

private:
    bool abreTabelas();
    QWidget* montaProduto();
    QWidget* montaFormula();
    QWidget* montaLinhasFormula();
    QLineEdit* valor(const QString& nome, int largura = 90);
    void mostraProduto();
    void mostraFormula(const QString& codigo, bool avisaZerados);
    void calculaCustoFormula();
    void calculaCustoProduto();
    void fechaLista();
    bool gravaProduto();
    const ProdutoConsCusto* produtoAtual() const;

    std::shared_ptr<Store> store_;
    TDMConsCusto dm_;
    FormulaConsCusto formula_;
    bool lendoDolar_ = false;
    bool dolarDigitado_ = false;  // the value in force was typed

public:
    QComboBox* cbProduto = nullptr;
    QLineEdit* edGrupo = nullptr;
    QLineEdit* edCodigo = nullptr;
    QLineEdit* edST = nullptr;
    FieldEdit* edCusto = nullptr;  // LISTA6
    QPushButton* btAlterar = nullptr;
    QLineEdit* edDolar = nullptr;
    QLabel* lbData = nullptr;
    QLineEdit* edCustoReais = nullptr;
    std::array<QLineEdit*, 5> edwPr{};
    QLineEdit* edFormula = nullptr;
    QListView* lbFormulas = nullptr;
    QStringListModel* codigos = nullptr;
    QLineEdit* edCor = nullptr;
    QLineEdit* edNomeProduto = nullptr;
    QTableView* grComponentes = nullptr;
    QStandardItemModel* componentes = nullptr;
    QLineEdit* edValorTotal = nullptr;
    QLineEdit* edValorTotalLiq = nullptr;
    QLineEdit* edValorTotalRolado = nullptr;
    QLineEdit* edValorTotalRoladoLiq = nullptr;
    QLineEdit* edCustoReaisF = nullptr;
    QLineEdit* edCustoReaisFLiq = nullptr;
    QLineEdit* edCustoReaisRolado = nullptr;
    QLineEdit* edDensidade = nullptr;
    std::array<QLineEdit*, 5> edwPrF{};
    std::array<QLineEdit*, 5> edwPrFLiq{};
    std::array<QLineEdit*, 5> edwPrFRolado{};
    QPushButton* btFechar = nullptr;
};

}  // namespace pcp
