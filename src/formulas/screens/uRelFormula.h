#pragma once
// "Impressão da Fórmula": the formula sheets of a range of codes, from the
// formula the list stands on, on text pages of 33 lines by 80 columns. A
// protected formula asks for access code 107 first.
#include "ReportScreen.h"

#include <memory>

class QTableView;

namespace pcp {

class CursorTableModel;
class Store;

class TfoRelFormula : public ReportScreen {
    Q_OBJECT
public:
    explicit TfoRelFormula(std::shared_ptr<Store> store, QWidget* parent = nullptr);
    ~TfoRelFormula() override;

    FieldEdit* edFormulaIni;
    FieldEdit* edFormulaFim;
    QTableView* grFormulas;

protected:
    void openTables() override;
    void closeTables() override;
    bool check() override;
    void writeReport(RelatorioTexto& report) override;

private:
    void edFormulaIniChange(const QString& texto);
    int linhaAtual() const;

    std::shared_ptr<Store> store_;
    CursorTableModel* model_;
};

}  // namespace pcp
