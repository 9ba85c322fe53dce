#include "QueryScreen.h"

#include "ButtonRow.h"
#include "LayoutGrade.h"
#include "Messages.h"
#include "RelatorioPadrao.h"
#include "TableRoutines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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
      result_(new QVBoxLayout),
      belowResult_(new QVBoxLayout),
      totals_(new QHBoxLayout)
{
    auto* top = new QHBoxLayout;
    top->addLayout(filters_, 1);
    auto* bottom = new QHBoxLayout;
    if (buttons_ == Buttons::BesideFilters) {
        auto* column = new QVBoxLayout;
        column->addStretch();
        top->addLayout(column);
        buttonBox_ = column;
        bottom->addStretch();
        bottom->addLayout(totals_);
    } else {
        const bool left = buttons_ == Buttons::BelowLeft;
        auto* row = new ButtonRow(left ? ButtonRow::Side::Left : ButtonRow::Side::Right);
        buttonBox_ = row;
        bottom->addLayout(left ? static_cast<QLayout*>(row) : totals_, left ? 1 : 0);
        bottom->addLayout(left ? static_cast<QLayout*>(totals_) : row, left ? 0 : 1);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(result_, 1);
    layout->addLayout(belowResult_);
    layout->addLayout(bottom);
}

QueryScreen::~QueryScreen() = default;

// ---- declarations ---------------------------------------------------------------------

void QueryScreen::addFilter(const QString& label, QWidget* box)
{
    const int columns = std::max(filters_->columnCount(), 2);
    addFilter(label, box, filters_->rowCount() == 1 && filters_->isEmpty() ? 0 : filters_->rowCount(), 0,
              columns - 1);
}

FieldEdit* QueryScreen::addFilter(const QString& label, const QString& name, FieldType type, const QString& editMask)
{
    FieldEdit* edit = filterEdit(label, name, type, editMask);
    addFilter(label, edit);
    return edit;
}

FieldEdit* QueryScreen::filterEdit(const QString& label, const QString& name, FieldType type, const QString& editMask)
{
    auto* edit = new FieldEdit(FieldDef{name, type, 0, {}, false});
    if (!editMask.isEmpty())
        edit->setEditMask(editMask);
    actions().nameField(name, label);
    return edit;
}

void QueryScreen::addFilter(const QString& label, QWidget* box, int row, int column, int span)
{
    if (!hasFilter_)
        box->setFocus(Qt::OtherFocusReason);
    hasFilter_ = true;
    if (!label.isEmpty()) {
        auto* l = new QLabel(label);
        l->setBuddy(box);
        filters_->addWidget(l, row, column);
    }
    filters_->addWidget(box, row, column + 1, 1, span);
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
        auto* row = new QHBoxLayout;
        auto* l = new QLabel(label);
        l->setBuddy(grid_);
        row->addWidget(l, 0, Qt::AlignTop);
        row->addWidget(grid_, 1);
        result_->addLayout(row, 1);
    }
    return grid_;
}

void QueryScreen::setResult(QWidget* widget) { result_->addWidget(widget, 1); }

QLabel* QueryScreen::addTotal(const QString& name, const QString& text)
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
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
    if (column < 0 || column >= model_->columns().size())
        return;
    model_->setMarkedColumn(column);
    queryClick();
}

QString QueryScreen::orderField() const
{
    const int c = model_ ? model_->markedColumn() : -1;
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
        QMenu::exec(grid_->actions(), grid_->viewport()->mapToGlobal(point), nullptr, grid_);
    });
    connect(restore, &QAction::triggered, this, [this] {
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
    QDir().mkpath(QFileInfo(filtersFile()).path());
    QSettings ini(filtersFile(), QSettings::IniFormat);
    for (const QLineEdit* e : remembered_)
        ini.setValue(u"Filtros/"_s + e->objectName(), textoDaCaixa(*e));
}

// ---- running ---------------------------------------------------------------------------

bool QueryScreen::refuseAt(QWidget* box)
{
    if (box) {
        box->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->selectAll();
    }
    return false;
}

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
    if (running())
        return;
    bool checked = false;
    if (!guarded([&] { checked = checkFilters(); }) || !checked)
        return;
    bool shown = false;
    if (progress_) {
        // read in steps, repainting between them: nothing else starts meanwhile
        QList<QWidget*> enabled;
        for (QWidget* w : std::as_const(controls_))
            if (w->isEnabled())
                enabled << w;
        ExecucaoLonga::Escopo escopo(execucao_, enabled);
        progress(0, 1);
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

bool QueryScreen::canClose() { return !running(); }

void QueryScreen::windowClosed() { writeFilters(); }

}  // namespace pcp
