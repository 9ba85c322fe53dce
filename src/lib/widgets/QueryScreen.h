#pragma once
// The base of every query screen: filters at the top, the result below them
// (a grid over a query or a table, or a widget of the screen's own), a totals
// line, and the buttons "Consultar", "Listar", "Fechar" under the names and
// captions each screen gives them ("OK", "Iniciar", "Atualizar"; "Imprimir").
//
// The query button runs runQuery(), the screen's reading of its rows through
// domain code; an error is shown and the screen stays as it was. "Listar"
// is enabled once a query showed its rows and prints them through the
// standard report of the grid (RelatorioPadrao). The grid keeps its column
// layout as every grid does (LayoutGrade); a screen may order the rows by
// the title clicked, give the grid the restore item only, remember its
// filter texts, and show a progress bar for a query read in steps (the query
// then runs under the long-run guard). See docs/screens.md.
#include "CursorTableModel.h"
#include "ExecucaoLonga.h"
#include "ScreenWindow.h"

class QBoxLayout;
class QFormLayout;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace pcp {

class QueryScreen : public ScreenWindow {
    Q_OBJECT
public:
    enum class Buttons {
        Below,          // a row at the bottom, at the right; the totals at its left
        BelowLeft,      // a row at the bottom, at the left; the totals at its right
        BesideFilters,  // a column at the right of the filters; the totals on a line of their own
    };

    ~QueryScreen() override;

    QTableView* grid() const { return grid_; }  // nullptr until addGrid
    CursorTableModel* gridModel() const { return model_; }
    QPushButton* queryButton() const { return query_; }
    QPushButton* listButton() const { return list_; }
    QPushButton* closeButton() const { return close_; }
    QProgressBar* progressBar() const { return progress_; }
    bool running() const { return execucao_.emAndamento(); }

public slots:
    // Runs runQuery(); its error is shown. "Listar" is enabled once it showed its rows.
    void queryClick();
    // The report of the rows ("Listar").
    void listClick();

protected:
    QueryScreen(const QString& name, const QString& caption, Buttons buttons = Buttons::Below,
                QWidget* parent = nullptr);

    // ---- declarations (constructor) -------------------------------------------
    // Tab goes through the controls in the order these calls place them.
    // The filters' grid, at the top left: boxes and layouts placed freely.
    QGridLayout* filters() const { return filters_; }
    // A box with its label on the next row of the filters' form (at the top
    // of the filters' grid, across it); the first box added has the focus
    // when the window opens.
    void addFilter(const QString& label, QWidget* box);
    QFormLayout* filterForm();
    // A typed box (typedEdit) with its label on the next row.
    FieldEdit* addFilter(const QString& label, const QString& name, FieldType type = FieldType::String,
                         const QString& editMask = {});
    // A box with its label at (row, column) of the filters; the box spans `span` columns.
    void addFilter(const QString& label, QWidget* box, int row, int column, int span = 1);
    // The button that runs the query, on the button row or in `where` (a filter row).
    QPushButton* addQueryButton(const QString& name, const QString& caption, QBoxLayout* where = nullptr);
    // "Listar": disabled until a query showed its rows; prints them as the report `title`.
    QPushButton* addListButton(const QString& name, const QString& caption, const QString& title);
    QPushButton* addCloseButton(const QString& name = QStringLiteral("btFechar"),
                                const QString& caption = QStringLiteral("Fechar"));
    // A button of the screen's own, after those added before it.
    QPushButton* addButton(const QString& name, const QString& caption);
    // The result: a read-only grid over gridModel() with these columns; with
    // a label, the grid is the last row of the filters' form, beside its label.
    QTableView* addGrid(const QString& name, const QList<GridColumn>& columns, const QString& label = {});
    // The result: a widget of the screen's own (lines of a page, a board).
    void setResult(QWidget* widget);
    // Rows of the screen's own between the result and the totals.
    QVBoxLayout* belowResult() const { return belowResult_; }
    // A label of the totals line ("Quantidade : 0").
    QLabel* addTotal(const QString& name, const QString& text = {});
    // A progress bar above the totals: the query then runs under the long-run
    // guard (controls disabled, the window refusing to close) and calls progress().
    QProgressBar* addProgressBar(const QString& name);
    // Clicking a column's title orders the rows by it: the title is painted
    // yellow and the query runs again; orderField() tells runQuery the field.
    void setOrderByTitle(bool on);
    // The grid's own menu with the restore item only: the saved layout is
    // forgotten when the window closes, which the user is told to do.
    void addRestoreColumnsItem();
    // These boxes keep their texts between uses, in ini/<name>_filtros.ini of
    // the program folder: read now, written when the window closes.
    void remembersFilters(const QList<QLineEdit*>& boxes);

    // ---- hooks -------------------------------------------------------------------
    // Checks the filters before anything is read: shows the reason and
    // returns false (refuseAt() focuses the box) to read nothing.
    virtual bool checkFilters() { return true; }
    // Reads and shows the rows, fills the totals. False when it refused (it
    // said why, refuseAt()): "Listar" is left as it was. A screen that shows
    // its result as its boxes are chosen has no query button and reads nothing here.
    virtual bool runQuery() { return true; }
    // The report of "Listar"; by default the standard report of the grid.
    virtual void listReport();

    // ---- helpers -----------------------------------------------------------------
    // The field of the column the rows are ordered by; empty for none.
    QString orderField() const;
    // Progress between the steps of a query read in steps: moves the bar and repaints.
    void progress(int done, int total);

    bool canClose() override;
    void windowClosed() override;

private:
    void placeButton(QPushButton* button);
    void placed(QWidget* filter);
    void orderBy(int column);
    QString filtersFile() const;
    void readFilters();
    void writeFilters() const;

    Buttons buttons_;
    QGridLayout* filters_;
    QFormLayout* form_ = nullptr;
    QBoxLayout* top_;
    QBoxLayout* buttonBox_;  // the row or column of buttons
    QBoxLayout* result_;
    QVBoxLayout* belowResult_;
    QHBoxLayout* totals_;
    QList<QWidget*> controls_;  // disabled while a query in steps goes on
    QList<QLineEdit*> remembered_;
    QString reportTitle_;
    CursorTableModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QPushButton* query_ = nullptr;
    QPushButton* list_ = nullptr;
    QPushButton* close_ = nullptr;
    QProgressBar* progress_ = nullptr;
    ExecucaoLonga execucao_;
    bool hasFilter_ = false;
};

}  // namespace pcp
