/*
 * Helpers that build a configured grid, a named button and a right-aligned row of buttons, and
 * that read or set a grid's current row.
 */
#include "PecasTela.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>

namespace pcp {

QTableView* novaGrade(const QString& nome, CursorTableModel* modelo, const QList<GridColumn>& colunas)
{
    auto* g = new QTableView;
    g->setObjectName(nome);
    g->setWordWrap(false);
    // The columns are set on the model before setUpGrid wires the grid to it.
    modelo->setColumns(colunas);
    setUpGrid(*g, *modelo);
    return g;
}

QPushButton* novoBotao(const QString& nome, const QString& texto)
{
    auto* b = new QPushButton(texto);
    b->setObjectName(nome);
    return b;
}

QHBoxLayout* linhaDeBotoes(std::initializer_list<QPushButton*> botoes)
{
    auto* l = new QHBoxLayout;
    // The leading stretch pushes the buttons to the right edge.
    l->addStretch();
    for (QPushButton* b : botoes)
        l->addWidget(b);
    return l;
}

int linhaAtual(const QTableView* g) { return g->currentIndex().isValid() ? g->currentIndex().row() : -1; }

void tornaAtual(QTableView* g, int linha, const std::function<void()>& mudou)
{
    // The row is clamped to the last row. An empty model yields −1 and an invalid index, which
    // clears the current row.
    linha = std::min(linha, g->model()->rowCount() - 1);
    const QModelIndex i = linha >= 0 ? g->model()->index(linha, 0) : QModelIndex();
    // Setting the index already current would emit no change, so `mudou` is called directly to
    // keep callers' refresh logic running.
    if (g->currentIndex() == i)
        mudou();
    else
        g->setCurrentIndex(i);
    if (i.isValid())
        g->scrollTo(i);
}

}  // namespace pcp
