#pragma once
// The page "Lista" of the product register: the filter panel above the grid,
// the information strip and the search panel below it, the nine search
// orders with the incremental search, the advanced search and the grid's
// context menu with the queries of the current product. The register owns
// the cursor, the grid and the actions; this class moves the cursor and tells
// the register through its two signals.
#include "CursorTableModel.h"
#include "Store.h"
#include "TableCursor.h"

#include <QObject>
#include <functional>
#include <memory>

class QTableView;
class QWidget;

namespace pcp {

class ListaProdutos : public QObject {
    Q_OBJECT
public:
    // `produtos` is the register's cursor on Estproma and `grade` its list
    // grid; `tela` is the register's window (parent of dialogs).
    ListaProdutos(std::shared_ptr<Store> store, TableCursor& produtos, QTableView* grade, QWidget* tela);
    ~ListaProdutos() override;

    QWidget* painelFiltros() const;     // "... Filtros Adicionais", placed above the grid
    QWidget* faixaInformacoes() const;  // the information strip, placed below the grid
    QWidget* painelPesquisa() const;    // "Ordem de Pesquisa", the search box and buttons, below the strip
    QList<GridColumn> colunas() const;  // the list grid's columns, in order

    // On show: the filter "Filial = <branch> and Situacao = 1", the order of
    // the installation, an empty search box with the focus.
    void abre();
    // "Sem Filtro": the branch alone (insert and change apply it first).
    void semFiltro();
    // Applies the current order again, on the current product (after a save or a cancel).
    void aplicaOrdem();
    // Switches to the order "Codigo" positioned on the product (after a clone).
    void mostraCodigo(qint64 codigo);
    // "Imprimir": the list grid as shown, "Relatório de produtos".
    void imprime();
    // The first item of the context menu, "Clonar Produto".
    void setClonar(std::function<void()> clonar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;  // Ctrl+Del in the grid

signals:
    void tabelaReaberta();  // the filter or the order changed: the register reads its grid again
    void registroMudou();   // the cursor moved to another product: the register shows it

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace pcp
