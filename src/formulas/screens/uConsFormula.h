#pragma once
// "Consulta de Formulas": the branch's formulas of a period, narrowed by
// product, client (or the group's companies), colour, code, origin and
// tinting machine; each choice with its "Todos" box, which disables it while
// checked.
#include "ConsultaFormula.h"
#include "QueryScreen.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace pcp {

class ChoiceCombo;
class Store;

class TfoConsFormula : public QueryScreen {
    Q_OBJECT
public:
    explicit TfoConsFormula(std::shared_ptr<Store> store, QWidget* parent = nullptr);
    ~TfoConsFormula() override;

    ChoiceCombo* cbProduto;
    QCheckBox* ckTodosProdutos;
    ChoiceCombo* cbCliente;
    QCheckBox* ckTodosClientes;
    QCheckBox* ckCompanias;
    QLineEdit* edCor;
    QLineEdit* edFormula;
    QComboBox* cbOrigem;
    QCheckBox* ckTodasOrigens;
    ChoiceCombo* cbMatizador;
    QCheckBox* ckTodosMatizadores;
    FieldEdit* edDataIni;
    FieldEdit* edDataFim;
    QPushButton* btOK;
    QPushButton* btFechar;
    QTableView* grFormulas;

protected:
    void openTables() override;
    bool checkFilters() override;
    bool runQuery() override;

private:
    void habilitaEscolhas();

    std::shared_ptr<Store> store_;
    std::optional<ConsultaFormula> consulta_;
};

}  // namespace pcp
