#pragma once
// "Emissão Rótulo de Amostra ": labels for a formula of the branch, its
// texts from the formula, its product and its client (or the client picked
// in "Cliente"). Opened from the menu, and in formula mode by the formula
// register right after a save: the list stands on that formula and cannot
// be moved until the window closes.
#include "TelaRotulos.h"

#include <memory>

class QTableView;

namespace pcp {

class ChoiceCombo;
class CursorTableModel;
class Store;

class TfoRelRotuloFormula : public TelaRotulos {
    Q_OBJECT
public:
    explicit TfoRelRotuloFormula(std::shared_ptr<Store> store, QWidget* parent = nullptr);
    ~TfoRelRotuloFormula() override;

    // Formula mode: the list on `formula`, its code in "Fórmula", both disabled.
    void setModoFormula(const QString& formula);

    QLineEdit* edFormula;
    QTableView* grFormulas;
    ChoiceCombo* cbCliente;

protected:
    std::optional<Rotulo> rotulo() override;
    QWidget* campoInicial() override;
    void openTables() override;
    void closeTables() override;

private:
    void edFormulaChange(const QString& texto);
    bool posiciona(const QString& inicio);
    QString formulaAtual() const;

    std::shared_ptr<Store> store_;
    CursorTableModel* model_;
};

}  // namespace pcp
