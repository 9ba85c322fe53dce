#pragma once
// "Consulta pedidos para produção": the open orders with service-order
// components still to mix, the current order's items and the current item's
// components. Opened by the menu in one of two modes (the property "Modo":
// 0 "Produção", looking only; 1 "Baixa produção"): in the second, a double
// click on a component marks it mixed, writing it off from the lots, and a
// double click on an item marks every open component of its service order.
#include "ConsultaPedidoProducao.h"
#include "QueryScreen.h"

class QLineEdit;

namespace pcp {

struct ComponenteOs;

class TfoConsPedidoProducao : public QueryScreen {
    Q_OBJECT
public:
    explicit TfoConsPedidoProducao(std::shared_ptr<Store> store, QWidget* parent = nullptr);

    QLineEdit* edPedido;
    QTableView* dbgPedidos;
    QTableView* dbgItens;
    QTableView* dbgComponentes;
    QPushButton* btFechar;

    ModoConsultaPedido modo() const;

public slots:
    void dbgComponentesDblClick();
    void dbgItensDblClick();

protected:
    void openTables() override;
    void closeTables() override;
    // Enter on a grid does what its double click does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Marks one component (its row in the components grid); false when refused.
    bool marca(int linha);
    void pedidoAtual();
    void itemAtual();
    void pesquisaPedido(const QString& texto);

    std::shared_ptr<Store> store_;
    CursorTableModel* pedidos_;
    CursorTableModel* itens_;
    CursorTableModel* componentes_;
};

}  // namespace pcp
