/*
 * Base window for query screens: filters on top, a result widget or grid, an optional progress
 * bar, a totals line and a button row or column. The constructor builds the fixed layouts; the
 * add* calls fill them, and placed collects each filter and button in controls_ so a query read in
 * steps can disable them. queryClick runs checkFilters and runQuery through guarded, under an
 * ExecucaoLonga scope when a progress bar exists, and enables "Listar" once rows were shown.
 * Clicking a grid title marks the order column and reruns the query, which reads it back with
 * orderField. Remembered filter boxes are read from an ini file when declared and written when the
 * window closes.
 */
#include "QueryScreen.h"

#include "ButtonRow.h"
#include "LayoutGrade.h"
#include "Messages.h"
#include "RelatorioPadrao.h"
#include "TableRoutines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// A masked box with nothing typed (only its literals) is blank.
QString textoDaCaixa(const QLineEdit& box)
{
    // With a date mask and nothing typed, the text holds only the slashes and blanks; no letter or
    // digit means blank.
    const QString t = box.text();
    if (box.inputMask().isEmpty())
        return t;
    for (QChar c : t)
        if (c.isLetterOrNumber())
            return t;
    return {};
}

}  // namespace

QueryScreen::QueryScreen(const QString& name, const QString& caption, Buttons buttons, QWidget* parent)
    : ScreenWindow(name, caption, parent),
      buttons_(buttons),
      filters_(new QGridLayout),
      top_(new QHBoxLayout),
      result_(new QVBoxLayout),
      belowResult_(new QVBoxLayout),
      totals_(new QHBoxLayout)
{
    top_->addLayout(filters_, 1);
    // the totals on the bottom line, on the side the buttons leave free
    auto* bottom = new QHBoxLayout;
    // The three layouts: a button column right of the filters with the totals right-aligned below,
    // a right-aligned row with the totals on its left, or a left-aligned row with the totals on
    // its right.
    if (buttons_ == Buttons::BesideFilters) {
        auto* column = new QVBoxLayout;
        // The column starts with a stretch; placeButton inserts each button before it, so the
        // buttons stay at the top in the order added.
        column->addStretch();
        top_->addLayout(column);
        buttonBox_ = column;
        bottom->addStretch();
        bottom->addLayout(totals_);
    } else if (buttons_ == Buttons::Below) {
        buttonBox_ = new ButtonRow(ButtonRow::Side::Right);
        bottom->addLayout(totals_);
        bottom->addLayout(buttonBox_, 1);
    } else {
        buttonBox_ = new ButtonRow(ButtonRow::Side::Left);
        bottom->addLayout(buttonBox_, 1);
        bottom->addLayout(totals_);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top_);
    layout->addLayout(result_, 1);
    layout->addLayout(belowResult_);
    layout->addLayout(bottom);
}

QueryScreen::~QueryScreen() = default;

// ---- declarations ---------------------------------------------------------------------

QFormLayout* QueryScreen::filterForm()
{
    if (!form_) {
        form_ = new QFormLayout;
        form_->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);  // each box as wide as its mask
        // An empty grid layout still reports one row, so the form goes to row 0 only when nothing
        // is there; otherwise it takes the next row and spans every column.
        filters_->addLayout(form_, filters_->isEmpty() ? 0 : filters_->rowCount(), 0, 1, -1);
    }
    return form_;
}

void QueryScreen::addFilter(const QString& label, QWidget* box)
{
    filterForm()->addRow(label, box);
    placed(box);
}

FieldEdit* QueryScreen::addFilter(const QString& label, const QString& name, FieldType type, const QString& editMask)
{
    FieldEdit* edit = typedEdit(label, name, type, editMask);
    addFilter(label, edit);
    return edit;
}

void QueryScreen::addFilter(const QString& label, QWidget* box, int row, int column, int span)
{
    if (!label.isEmpty()) {
        auto* l = new QLabel(label);
        l->setBuddy(box);
        filters_->addWidget(l, row, column);
    }
    filters_->addWidget(box, row, column + 1, 1, span);
    placed(box);
}

void QueryScreen::placed(QWidget* box)
{
    // Only the first filter placed takes the focus.
    if (!hasFilter_)
        box->setFocus(Qt::OtherFocusReason);  // placed first: the window's focus goes to it
    hasFilter_ = true;
    controls_ << box;
}

void QueryScreen::placeButton(QPushButton* button)
{
    if (buttons_ == Buttons::BesideFilters)
        buttonBox_->insertWidget(buttonBox_->count() - 1, button);
    else
        static_cast<ButtonRow*>(buttonBox_)->place(button);
}

QPushButton* QueryScreen::addQueryButton(const QString& name, const QString& caption, QBoxLayout* where)
{
    query_ = makeButton(name, caption);
    // A button put in `where` skips the button row but still joins controls_.
    if (where)
        where->addWidget(query_);
    else
        placeButton(query_);
    controls_ << query_;
    connect(query_, &QPushButton::clicked, this, &QueryScreen::queryClick);
    return query_;
}

QPushButton* QueryScreen::addListButton(const QString& name, const QString& caption, const QString& title)
{
    list_ = makeButton(name, caption);
    // Enabled by queryClick after a query shows its rows.
    list_->setEnabled(false);
    reportTitle_ = title;
    placeButton(list_);
    connect(list_, &QPushButton::clicked, this, &QueryScreen::listClick);
    return list_;
}

QPushButton* QueryScreen::addCloseButton(const QString& name, const QString& caption)
{
    close_ = addButton(name, caption);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    return close_;
}

QPushButton* QueryScreen::addButton(const QString& name, const QString& caption)
{
    QPushButton* b = makeButton(name, caption);
    placeButton(b);
    controls_ << b;
    return b;
}

QTableView* QueryScreen::addGrid(const QString& name, const QList<GridColumn>& columns, const QString& label)
{
    model_ = new CursorTableModel(this);
    model_->setColumns(columns);
    grid_ = new QTableView;
    grid_->setObjectName(name);
    setUpGrid(*grid_, *model_);
    if (label.isEmpty()) {
        setResult(grid_);
    } else {
        // the form then takes the window's spare height, the grid all of it
        grid_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        filterForm()->addRow(label, grid_);
        auto* root = static_cast<QBoxLayout*>(layout());
        root->setStretchFactor(top_, 1);
        root->setStretchFactor(result_, 0);
    }
    return grid_;
}

void QueryScreen::setResult(QWidget* widget) { result_->addWidget(widget, 1); }

QLabel* QueryScreen::addTotal(const QString& name, const QString& text)
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    // Labels after the first are 30 units apart.
    if (!totals_->isEmpty())
        totals_->addSpacing(30);
    totals_->addWidget(l);
    return l;
}

QProgressBar* QueryScreen::addProgressBar(const QString& name)
{
    progress_ = new QProgressBar;
    progress_->setObjectName(name);
    progress_->setRange(0, 1);
    progress_->setValue(0);
    belowResult_->addWidget(progress_);
    return progress_;
}

void QueryScreen::setOrderByTitle(bool on)
{
    QHeaderView* h = grid_->horizontalHeader();
    h->setSectionsClickable(on);
    if (on)
        connect(h, &QHeaderView::sectionClicked, this, &QueryScreen::orderBy, Qt::UniqueConnection);
    else
        disconnect(h, &QHeaderView::sectionClicked, this, &QueryScreen::orderBy);
}

void QueryScreen::orderBy(int column)
{
    // A section past the model's columns is ignored.
    if (column < 0 || column >= model_->columns().size())
        return;
    model_->setMarkedColumn(column);
    queryClick();
}

QString QueryScreen::orderField() const
{
    const int c = model_ ? model_->markedColumn() : -1;
    // No grid model, or no marked column, gives an empty field.
    return c >= 0 && c < model_->columns().size() ? model_->columns()[c].field : QString();
}

void QueryScreen::addRestoreColumnsItem()
{
    // the grid's own menu: the program-wide one leaves a custom menu alone
    auto* restore = new QAction(u">> Colunas do Grid - Restaurar Padrão"_s, grid_);
    restore->setObjectName(u"acRestauraColunas"_s);
    grid_->addAction(restore);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        // The menu lists every action of the grid, here only the restore item.
        QMenu::exec(grid_->actions(), grid_->viewport()->mapToGlobal(point), nullptr, grid_);
    });
    connect(restore, &QAction::triggered, this, [this] {
        // The saved layout is dropped only when the window closes, hence the message asking to
        // close it.
        descartaLayoutAoFechar(*grid_);
        mostraMensagem(u"Para concluir esta alteração, a tela deverá ser fechada!!!"_s);
    });
}

// ---- remembered filters --------------------------------------------------------------

QString QueryScreen::filtersFile() const
{
    return QDir(programFolder()).filePath(u"ini/"_s + objectName() + u"_filtros.ini"_s);
}

void QueryScreen::remembersFilters(const QList<QLineEdit*>& boxes)
{
    remembered_ = boxes;
    readFilters();
}

void QueryScreen::readFilters()
{
    const QSettings ini(filtersFile(), QSettings::IniFormat);
    for (QLineEdit* e : remembered_)
        e->setText(ini.value(u"Filtros/"_s + e->objectName()).toString());
}

void QueryScreen::writeFilters() const
{
    if (remembered_.isEmpty())
        return;
    // The ini folder is created first, since QSettings does not create missing folders.
    QDir().mkpath(QFileInfo(filtersFile()).path());
    QSettings ini(filtersFile(), QSettings::IniFormat);
    for (const QLineEdit* e : remembered_)
        ini.setValue(u"Filtros/"_s + e->objectName(), textoDaCaixa(*e));
}

// ---- running ---------------------------------------------------------------------------

void QueryScreen::progress(int done, int total)
{
    if (progress_) {
        progress_->setRange(0, std::max(total, 1));
        progress_->setValue(done);
    }
    QCoreApplication::processEvents();
}

void QueryScreen::queryClick()
{
    // The events processed during a query in steps can deliver another click; it is ignored.
    if (running())
        return;
    bool checked = false;
    // An exception thrown by checkFilters counts as a refusal.
    if (!guarded([&] { checked = checkFilters(); }) || !checked)
        return;
    bool shown = false;
    if (progress_) {
        // read in steps, repainting between them: nothing else starts meanwhile
        QList<QWidget*> enabled;
        // Only the controls enabled now are taken, so those the screen disabled itself stay
        // disabled when the scope restores them.
        for (QWidget* w : std::as_const(controls_))
            if (w->isEnabled())
                enabled << w;
        ExecucaoLonga::Escopo escopo(execucao_, this, enabled);
        progress(0, 1);
        // An exception leaves shown false, so "Listar" keeps its state.
        guarded([&] { shown = runQuery(); });
    } else {
        guarded([&] { shown = runQuery(); });
    }
    if (shown && list_)
        list_->setEnabled(true);
}

void QueryScreen::listClick() { guarded([&] { listReport(); }); }

void QueryScreen::listReport()
{
    if (grid_)
        RelatorioPadrao(reportTitle_, *grid_, nomeGrade(*grid_));
}

// The window stays open while a query in steps runs.
bool QueryScreen::canClose() { return !running(); }

// Filter texts are saved on close, the only time they are written.
void QueryScreen::windowClosed() { writeFilters(); }

}  // namespace pcp
