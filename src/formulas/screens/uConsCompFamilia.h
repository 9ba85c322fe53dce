#pragma once
// "Consulta Componentes da Mesma Família": the active products of the
// component's family, dearest first, priced in local money; the list stands
// on the component itself. Opened for a component by the formula register.
#include "QueryScreen.h"

#include <memory>

class QPushButton;
class QTableWidget;

namespace pcp {

class Store;

class TfoConsCompFamilia : public QueryScreen {
    Q_OBJECT
public:
    explicit TfoConsCompFamilia(std::shared_ptr<Store> store, QWidget* parent = nullptr);
    ~TfoConsCompFamilia() override;

    // The component whose family is listed; read again when the window is shown.
    void setComponente(qint64 componente);

    QTableWidget* grFamilia;
    QPushButton* btFechar;

protected:
    void openTables() override;
    void closeTables() override;

private:
    void leFamilia();

    std::shared_ptr<Store> store_;
    qint64 componente_ = 0;
    double taxa_ = 0;
};

}  // namespace pcp
