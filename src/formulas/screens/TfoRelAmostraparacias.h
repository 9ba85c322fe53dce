#pragma once
// "Relação de amostras para cias": the period and the day of the dollar;
// "OK" prints the sample formulas of the period made for the group's
// companies on the 80-column text page, "Cancel" closes.
#include "ReportScreen.h"
#include "Store.h"

#include <memory>

class QProgressBar;

namespace pcp {

class TfoRelAmostraparacias : public ReportScreen {
    Q_OBJECT
public:
    explicit TfoRelAmostraparacias(std::shared_ptr<Store> store, QWidget* parent = nullptr);

    FieldEdit* edDataIni;
    FieldEdit* edDataFim;
    FieldEdit* edDataDolar;
    QProgressBar* pbAndamento;
    QPushButton* btOK;
    QPushButton* btCancel;

protected:
    bool check() override;
    void writeReport(RelatorioTexto& report) override;

private:
    std::shared_ptr<Store> store_;
    QDate de_, ate_;
    double dolar_ = 0;
};

}  // namespace pcp
