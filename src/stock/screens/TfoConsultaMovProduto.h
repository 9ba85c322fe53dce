#pragma once
// "Consulta Movimentação de Produto": document items filtered by movement
// dates, histories, products, clients, reference and brand, with totals,
// ordered by the column whose title was clicked (painted yellow), printed
// through the standard grid report. Opened by the product register with the
// product set and by the client register with the client set.
#include "ConsultaMovProduto.h"
#include "QueryScreen.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace pcp {

class Store;

class TfoConsultaMovProduto : public QueryScreen {
    Q_OBJECT
public:
    explicit TfoConsultaMovProduto(std::shared_ptr<Store> store, QWidget* parent = nullptr);
    ~TfoConsultaMovProduto() override;

    // What the registers set before showing the screen.
    void setProduto(const QString& codigo);
    void setCliente(const QString& codigo);

    QLineEdit* edDtEmissaoIni;
    QLineEdit* edDtEmissaoFim;
    QLineEdit* edHistoricos;
    QLineEdit* edProdutos;
    QLineEdit* edClientes;
    QLineEdit* edMarca;
    QLineEdit* edReferencia;
    QLineEdit* edRefFornecedor;
    QPushButton* btHistoricos;
    QPushButton* btProdutos;
    QPushButton* btClientes;
    QPushButton* btConsultar;
    QPushButton* btListar;
    QPushButton* btFechar;
    QPushButton* btAjuda;
    QLabel* lbQuantidade;
    QLabel* lbValor;
    QTableView* DbgMovimento;

public slots:
    void btAjudaClick();
    void btHistoricosClick();
    void btProdutosClick();
    void btClientesClick();

protected:
    bool checkFilters() override;
    bool runQuery() override;

private:
    std::shared_ptr<Store> store_;
    std::optional<ConsultaMovProduto> consulta_;  // built by the check
};

}  // namespace pcp
