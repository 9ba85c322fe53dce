#pragma once
// The page "Versões" of the formula register: the versions of the formula
// being altered, the chosen version's observation (editable) and cost, its
// components with their own entry panel and recalculation, and what changed
// from the version before it.
#include "CursorTableModel.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QTableWidget;

namespace pcp {

class ComponentePorNome;
class DetailEditor;
class FieldEdit;

class VersoesFormula : public QWidget {
    Q_OBJECT
public:
    explicit VersoesFormula(std::shared_ptr<Store> store, QWidget* parent = nullptr);

    // Shows the versions of a formula, the last one chosen; `usable` while the
    // formula is being created or altered.
    void mostra(int filial, const QString& formula, double taxa);
    // Fills the list of components by name (once, when the register opens).
    void carregaComponentes(int filial);
    void setUsable(bool on);
    // Stores a pending change of the observation and empties the page.
    void encerra();

    QTableView* grVersoes() const { return grVersoes_; }
    DetailEditor* componentes() const { return componentes_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void versaoEscolhida(int row);
    QString leObservacao() const;
    void mostraCusto();
    void mostraDiferencas();
    void guardaObservacao();
    bool gravaComponente(const QString& modo);

    std::shared_ptr<Store> store_;
    int filial_ = 0;
    QString formula_;
    double taxa_ = 0;
    int versao_ = 0;  // the chosen version; 0 when none
    bool usable_ = false;
    QString observacaoMostrada_;

    CursorTableModel* versoes_;
    QTableView* grVersoes_;
    QPlainTextEdit* edObservacao_;
    QLineEdit* edCustoTotal_;
    DetailEditor* componentes_;
    FieldEdit* edComponente_;
    ComponentePorNome* cbNomeComponente_;
    FieldEdit* edQuantidade_;
    QLabel* lbDiferencas_;
    QTableWidget* grDiferencas_;
};

// The columns of a component grid, on the formula page and on this one.
QList<GridColumn> colunasComponentes();
// The components of a formula (empty `tabela` suffix) or of a version, with
// the product's unit and name for the grid.
QString consultaComponentes(bool versao);

}  // namespace pcp
