#pragma once
// "Consulta de Saldos por Produto": the closing balances of one product in
// one month by warehouse (shown as a colour) and size, with what is out on
// approval, for this store and, ticking "Todas as Lojas", every other store
// of the installation, read one after another.
#include "QueryScreen.h"
#include "Store.h"
#include "TableCursor.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTableView;

namespace pcp {

class PesquisaProdutos;

class TfoConsSaldosPorProduto : public QueryScreen {
    Q_OBJECT
public:
    explicit TfoConsSaldosPorProduto(std::shared_ptr<Store> store, QWidget* parent = nullptr);
    ~TfoConsSaldosPorProduto() override;

    // The product the query is about (the product register tells it).
    void setProduto(qint64 codigo);

    // The product grid with the "Codigo", "Descrição" and "Referência"
    // searches; its current row is the product of the query.
    PesquisaProdutos* pesquisa;
    QLineEdit* edCodigo;  // the grid's "Codigo" search
    FieldEdit* edMesAno;  // "MM/YYYY"
    QCheckBox* ckTodasLojas;
    QCheckBox* ckOcultaCor;
    QCheckBox* ckOcultaTamanhos;
    QTableView* grSaldos;
    QProgressBar* pbAndamento;
    QLabel* lbResultado;  // the lines read, as a run says its count

protected:
    bool checkFilters() override;
    bool runQuery() override;
    void openTables() override;
    void closeTables() override;

private:
    void mostraColunas();
    void abreProdutos();
    std::shared_ptr<Store> store_;
    TableCursor tmp019_;
    bool todasLojas_ = false;  // "Todas as Lojas" offered to this user
    QStringList titulos_;
    qint64 produto_ = 0;
    QString anoMes_;
};

}  // namespace pcp
