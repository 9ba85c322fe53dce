#pragma once
// Small pieces the production screens with pages and grids share: a
// read-only grid over a model with its columns, a named button, a row of
// buttons at the right, and the current row of a grid.
#include "CursorTableModel.h"

#include <QString>
#include <functional>
#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QTableView;

namespace pcp {

QTableView* novaGrade(const QString& nome, CursorTableModel* modelo, const QList<GridColumn>& colunas);
QPushButton* novoBotao(const QString& nome, const QString& texto);
QHBoxLayout* linhaDeBotoes(std::initializer_list<QPushButton*> botoes);
// The current row, -1 for none.
int linhaAtual(const QTableView* grade);
// Makes a row current (the last one when there are fewer); the grid's own
// signal follows, or `mudou` runs here when the row was current already.
void tornaAtual(QTableView* grade, int linha, const std::function<void()>& mudou);

}  // namespace pcp
