#pragma once
// Grid layouts kept beside the program: the columns of a grid (order,
// width, which are shown) in "ini/<grid>.ini" of the program folder, shared
// by everyone who runs the program from that folder, and the layouts of the
// standard report in "RelCfg/<report>.cfg". A layout saved before the
// screen's grid changed its columns is discarded, so the designed one shows.
//
// Every grid of the program gets this through `acompanhaGrade` (installed on
// every table view of every window by `instalaLayoutsDeGrade`): the layout is
// loaded when the grid is first shown and saved when its window closes if the
// user changed it; its context menu offers the standard report and
// ">> Colunas do Grid - Restaurar Padrão".
#include <QString>

class QApplication;
class QTableView;
class QWidget;

namespace pcp {

// One column of a layout, by its position in the grid's model.
struct ColunaLayout {
    QString campo;   // the field shown (or the column's title)
    QString titulo;
    int largura = 0;
    bool visivel = true;
    int ordem = 0;   // place on screen, from 0
};

// The grid's name for its layout files: its own name joined to its window's,
// "grid_foCadEmbalagem" (a grid named after its window, "DbGrid_FoCadastroCliFor",
// keeps its name).
QString nomeGrade(const QTableView& grade);
QString arquivoLayoutGrade(const QString& nome);  // ini/<nome>.ini of the program folder
QString arquivoLayoutRelatorio(const QString& nome);  // RelCfg/<nome>.cfg of the program folder

QList<ColunaLayout> layoutDaGrade(const QTableView& grade);
void gravaLayout(const QString& arquivo, const QList<ColunaLayout>& colunas);
// Empty when the file is missing or unreadable.
QList<ColunaLayout> leLayout(const QString& arquivo);
// The layout fits the grid: as many columns, the same fields, a valid order.
bool layoutServe(const QTableView& grade, const QList<ColunaLayout>& colunas);
// Puts the columns as the layout says. False (and nothing changed) when the
// layout does not fit the grid: another number of columns, or other fields.
bool aplicaLayout(QTableView& grade, const QList<ColunaLayout>& colunas);

// Points the window at its placement file and puts it where it was.
void RestauraPosicaoForm(QWidget& form, const QString& nome);
void CarregaColunasGrade(QTableView& grade);
void SalvaColunasGrade(bool alterou, QTableView& grade);
void ApagaColunasGrade(QTableView& grade);
// Deletes the saved layout and leaves the grid's layout unsaved when its
// window closes this time (a screen whose own menu restores the columns).
void descartaLayoutAoFechar(QTableView& grade);
// Puts the grid back in its designed layout at once (columns, widths, which
// are shown) and deletes the saved one.
void restauraPadrao(QTableView& grade);

// Load on first show, save on close when changed, the context menu.
void acompanhaGrade(QTableView& grade);
// Every table view of every named window, for the whole run.
void instalaLayoutsDeGrade(QApplication& app);

}  // namespace pcp
