#pragma once
// "Corrige densidade das formulas": the three options of the correction run
// over the branch's formulas, a label with the formula being corrected and a
// progress bar. At the end a message says what was done, which products
// still differ from their formula's rolled-up cost and which records were
// skipped, and the screen closes.
#include "CorrecaoFormulas.h"
#include "ProcessScreen.h"

#include <memory>

class QCheckBox;
class QLabel;

namespace pcp {

class TfoCorrigeDensidadeFormula : public ProcessScreen {
    Q_OBJECT
public:
    explicit TfoCorrigeDensidadeFormula(std::shared_ptr<Store> store, QWidget* parent = nullptr);

    QCheckBox* cbGravaLista6;
    QCheckBox* cbCorrigeDensidade;
    QCheckBox* cbMostraZerados;
    QLabel* lbProcessando;
    QProgressBar* pbFormulas;
    QPushButton* btOK;
    QPushButton* btCancelar;

protected:
    void openTables() override;
    bool check() override;
    std::optional<QString> run() override;
    void afterRun(bool completed) override;

private:
    std::shared_ptr<Store> store_;
    std::optional<DolarCorrecao> dolar_;
    QString fim_;  // the closing message of the last run
};

}  // namespace pcp
