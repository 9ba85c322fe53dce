#pragma once
// The register's page "Pesquisa" (paginaPesquisaVisivel): the products of every branch
// with a box for the code, one for name 1 and one for name 3. Entering a box
// empties the three and lists the products in its order; typing positions
// the grid (the code exactly, a name by its beginning, case and accents set
// aside). A double click shows that product in the register's list. The grid
// reads and positions through indexes over every branch, never walking it.
#include "PaginaProduto.h"
#include "TableCursor.h"

class QLineEdit;
class QTableView;

namespace pcp {

class CursorTableModel;

class PaginaPesquisa : public PaginaProduto {
    Q_OBJECT
public:
    explicit PaginaPesquisa(RegistroDoProduto& registro, QWidget* parent = nullptr);
    ~PaginaPesquisa() override;

    enum class Ordem { Codigo, Nome1, Nome3 };

    void aoFecharRegistro() override;
    void aoMostrar() override;

    QLineEdit* edCodigo;
    QLineEdit* edNome1;
    QLineEdit* edNome3;
    QTableView* grPesquisa;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void abre(Ordem ordem);
    void fecha();
    void entra(Ordem ordem);
    void pesquisa(Ordem ordem, const QString& texto);
    void mostraLinha(int linha);
    void duploClique(int linha);

    std::unique_ptr<TableCursor> Estproma;
    CursorTableModel* modelo_;
    Ordem ordem_ = Ordem::Nome3;
};

}  // namespace pcp
