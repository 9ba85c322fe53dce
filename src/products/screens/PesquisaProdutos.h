#pragma once
// The product grid of the branch with its search boxes, as the stock ledgers
// and the balances query show it: a box for the code (the exact code, in
// code order), one for the name (the first name that begins with the text,
// ignoring case and accents, in name order) and one for the reference (the
// same, in reference order). Entering a box switches the grid to its order;
// the grid's current row is the chosen product. The grid is positioned in
// SQL (the match, then the count of rows before it), never by walking it.
#include "CursorTableModel.h"
#include "TableCursor.h"

#include <QWidget>
#include <memory>

class QLineEdit;
class QTableView;

namespace pcp {

class PesquisaProdutos : public QWidget {
    Q_OBJECT
public:
    enum class Caixa { Codigo, Nome, Referencia };
    struct Rotulo {
        Caixa caixa;
        QString texto;
    };
    // `rotulos`: the boxes in the order they are shown, with their captions.
    // `limpaTodas`: entering a box clears all of them (otherwise only itself).
    PesquisaProdutos(std::shared_ptr<Store> store, const QList<GridColumn>& colunas, const QList<Rotulo>& rotulos,
                     bool limpaTodas, QWidget* parent = nullptr);
    ~PesquisaProdutos() override;

    // The products of the branch in the order of a box (the code, or the
    // name as the ledgers open); the first one is current.
    void abre(int filial, Caixa ordem = Caixa::Codigo);
    void fecha();
    bool aberta() const { return Estproma.active(); }

    // Makes a code the current product in the grid's present order (the box
    // shows the code); false (and no product) when the branch has no such code.
    bool posiciona(qint64 codigo);
    // The code of the current row; 0 when no row is current.
    qint64 produto() const { return produto_; }
    // A field of the current product (a column of the grid).
    QVariant valor(const QString& campo) const;

    QLineEdit* edCodigo;
    QLineEdit* edNome;
    QLineEdit* edReferencia;
    QTableView* grProdutos;

signals:
    // Another row became current (0: none).
    void produtoMudou(qint64 codigo);
    // Enter was pressed in a search box. While something listens, the key
    // goes no further (the listener decides where the focus goes).
    void enterNaPesquisa();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void entra(Caixa caixa);
    void pesquisa(Caixa caixa, const QString& texto);
    void ordena(Caixa caixa);
    void mostra(int linha);
    void linhaAtual(int linha);
    Caixa caixaDe(const QObject* caixa) const;

    TableCursor Estproma;
    CursorTableModel* modelo_;
    bool limpaTodas_;
    Caixa ordem_ = Caixa::Codigo;
    int filial_ = 0;
    qint64 produto_ = 0;
};

}  // namespace pcp
