/*
 * Builds and runs a register screen that lists the records of a TableCursor in a grid and edits
 * one record through bound fields. The constructor creates the grid over a CursorTableModel, the
 * six standard buttons, and either two tabs (list and entry) or one page with the entry panel
 * below the grid; the declaration methods then set the cursor, the grid's columns or query, and
 * the fields. mode_ ("" while browsing) decides the visible tabs and enabled controls through
 * showList, enterEntry and updateStates. The grid and the cursor follow each other: a row change
 * moves the cursor, and refreshGrid or showTableRecord select the cursor's row with syncing_ set,
 * so that selection does not move the cursor back.
 */
#include "RegisterScreen.h"

#include "ButtonRow.h"
#include "Formats.h"
#include "Messages.h"
#include "NextNumber.h"
#include "TableRoutines.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace pcp {


// layout_ decides which pointers get filled: pages_, listPage_, entryPage_ and entryLayout_ for
// TwoPages, or entryPanel_ and registerPage_ for OnePage. Later methods test those pointers to
// tell the layouts apart, so they must stay null in the other layout.
RegisterScreen::RegisterScreen(const QString& name, const QString& caption, Layout layout, QWidget* parent)
    : ScreenWindow(name, caption, parent), layout_(layout), deleteQuestion_(u"Confirma eliminação deste registro ?"_s)
{
    setAttribute(Qt::WA_DeleteOnClose, false);  // long-lived screens are closed, not destroyed

    model_ = new CursorTableModel(this);
    grid_ = new QTableView;
    grid_->setObjectName(u"grid"_s);
    setUpGrid(*grid_, *model_);
    // Only the row is passed on; gridRowChanged ignores row changes made while syncing_ or
    // editing.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { gridRowChanged(current.row()); });

    listTools_ = new QHBoxLayout;
    listBelowGrid_ = new QVBoxLayout;
    entryForm_ = new QFormLayout;
    // Boxes keep their size hint instead of stretching to the form's width.
    entryForm_->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    entryForm_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);

    btIncluir_ = pcp::makeButton(u"btIncluir"_s, u"Incluir"_s);
    btAlterar_ = pcp::makeButton(u"btAlterar"_s, u"Alterar"_s);
    btExcluir_ = pcp::makeButton(u"btExcluir"_s, u"Excluir"_s);
    btFechar_ = pcp::makeButton(u"btFechar"_s, u"Fechar"_s);
    botaoGravar_ = pcp::makeButton(u"BotaoGravar"_s, u"Gravar"_s);
    botaoCancelar_ = pcp::makeButton(u"BotaoCancelar"_s, u"Cancelar"_s);
    connect(btIncluir_, &QPushButton::clicked, this, &RegisterScreen::btIncluirClick);
    connect(btAlterar_, &QPushButton::clicked, this, &RegisterScreen::btAlterarClick);
    connect(btExcluir_, &QPushButton::clicked, this, &RegisterScreen::btExcluirClick);
    connect(btFechar_, &QPushButton::clicked, this, &RegisterScreen::btFecharClick);
    connect(botaoGravar_, &QPushButton::clicked, this, &RegisterScreen::BotaoGravarClick);
    connect(botaoCancelar_, &QPushButton::clicked, this, &RegisterScreen::BotaoCancelarClick);

    auto* outer = new QVBoxLayout(this);
    auto* form = new QWidget;
    form->setLayout(entryForm_);
    if (layout_ == Layout::TwoPages) {
        listPage_ = new QWidget;
        listPage_->setObjectName(u"listPage"_s);
        auto* list = new QVBoxLayout(listPage_);
        list->addLayout(listTools_);
        list->addWidget(grid_, 1);
        list->addLayout(listBelowGrid_);
        listButtons_ = new ButtonRow;
        list->addLayout(listButtons_);

        entryPage_ = new QWidget;
        entryPage_->setObjectName(u"entryPage"_s);
        auto* entry = new QVBoxLayout(entryPage_);
        entry->addWidget(form);
        entry->addStretch(1);
        entryLayout_ = entry;
        entryButtons_ = new ButtonRow;
        entry->addLayout(entryButtons_);

        pages_ = new QTabWidget;
        pages_->setObjectName(u"pages"_s);
        pages_->addTab(listPage_, u"Lista"_s);
        pages_->addTab(entryPage_, u"Cadastro"_s);
        outer->addWidget(pages_);
        // The list buttons go on the list page and Gravar and Cancelar on the entry page, so each
        // page has only the buttons of its state.
        for (QPushButton* b : {btIncluir_, btAlterar_, btExcluir_, btFechar_})
            listButtons_->place(b);
        for (QPushButton* b : {botaoGravar_, botaoCancelar_})
            entryButtons_->place(b);
    } else {
        entryPanel_ = form;
        entryPanel_->setObjectName(u"entryPanel"_s);
        registerPage_ = new QWidget;
        registerPage_->setObjectName(u"registerPage"_s);
        auto* page = new QVBoxLayout(registerPage_);
        page->setContentsMargins(0, 0, 0, 0);
        page->addLayout(listTools_);
        page->addWidget(grid_, 1);
        page->addLayout(listBelowGrid_);
        page->addWidget(entryPanel_);
        // One ButtonRow serves as both list and entry row, so addButton puts every button of the
        // screen's own on this single row.
        listButtons_ = entryButtons_ = new ButtonRow;
        page->addLayout(listButtons_);
        outer->addWidget(registerPage_);
        for (QPushButton* b : {btIncluir_, btAlterar_, btExcluir_, botaoGravar_, botaoCancelar_, btFechar_})
            listButtons_->place(b);
    }

    // Every button exists by now, so updateStates can enable them; with no table yet, Incluir
    // starts disabled.
    showList();
}

RegisterScreen::~RegisterScreen() = default;

QPushButton* RegisterScreen::addButton(const QString& name, const QString& caption, bool onListPage)
{
    // Buttons go before Fechar so that Fechar stays last on the list row; entry buttons are
    // appended after Gravar and Cancelar.
    if (onListPage)
        return listButtons_->insertBefore(btFechar_, name, caption);
    return entryButtons_->add(name, caption);
}

// ---- declarations ---------------------------------------------------------------

void RegisterScreen::setTable(TableCursor* table)
{
    table_ = table;
    // With a query grid the model keeps its query and is not bound to the cursor.
    if (!queryGrid_)
        model_->setCursor(table);
}

void RegisterScreen::setGridColumns(const QList<GridColumn>& columns)
{
    model_->setColumns(columns);
    // The columns are set before setUpGrid so that the grid is set up for them; the cursor is
    // bound again afterwards unless a query grid is in place.
    setUpGrid(*grid_, *model_);
    if (!queryGrid_)
        model_->setCursor(table_);
}

void RegisterScreen::setGridQuery(const QString& sql, const QVariantList& params, const QList<GridColumn>& columns,
                                  const QStringList& linkFields)
{
    // The table is needed because the query is typed by its definition and the link fields default
    // to its primary key.
    if (!table_)
        throw DbError(u"A consulta da grade pede a tabela da tela (setTable)"_s);
    queryGrid_ = true;
    model_->setColumns(columns);
    // An empty list links the rows by the table's primary key.
    model_->setLinkFields(linkFields.isEmpty() ? table_->def().primaryKey() : linkFields);
    setUpGrid(*grid_, *model_);
    gridSql_ = sql;
    gridParams_ = params;
    if (isOpen())
        refreshGrid();  // otherwise read when the screen opens
}

FieldEdit* RegisterScreen::addField(const QString& label, const QString& field, FieldAccess access,
                                    const QString& editMask)
{
    // A missing table and an unknown field name both end in the DbError below.
    const FieldDef* def = table_ ? table_->def().findField(field) : nullptr;
    if (!def)
        throw DbError(u"Campo %1 nao encontrado na tabela da tela"_s.arg(field));
    auto* edit = new FieldEdit(*def);
    edit->setAccess(access);
    if (!editMask.isEmpty())
        edit->setEditMask(editMask);
    addField(label, edit);
    return edit;
}

void RegisterScreen::addField(const QString& label, BoundField* field, QWidget* beside)
{
    QWidget* w = field->widget();
    auto* caption = new QLabel(label);
    // The buddy lets the label's shortcut move focus to the box.
    caption->setBuddy(w);
    if (beside) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(w);
        row->addWidget(beside);
        row->addStretch(1);
        entryForm_->addRow(caption, row);
    } else {
        entryForm_->addRow(caption, w);
    }
    bindField(label, field);
    if (beside) {
        // bindField has just linked w straight to Gravar; these two calls put the field's own
        // button between them.
        QWidget::setTabOrder(w, beside);
        QWidget::setTabOrder(beside, botaoGravar_);
        lastInOrder_ = beside;  // Tab goes on from the field's own button
    }
}

void RegisterScreen::bindField(const QString& label, BoundField* field)
{
    QWidget* w = field->widget();
    // The label becomes the field's name in messages.
    actions().nameField(field->fieldName(), label);
    // Tab and Enter go through the fields in the order they were added, then to "Gravar".
    if (lastInOrder_)
        QWidget::setTabOrder(lastInOrder_, w);
    QWidget::setTabOrder(w, botaoGravar_);
    // setTabOrder(a, b) puts b after a, so each new field slots in before Gravar. Example: after
    // field A the order is A, Gravar, Cancelar; after field B it becomes A, B, Gravar, Cancelar.
    QWidget::setTabOrder(botaoGravar_, botaoCancelar_);
    lastInOrder_ = w;
    // Two boxes of one field (a price on two pages) show the same text, so the
    // save stores what was typed last whichever box it was typed in.
    if (auto* edit = dynamic_cast<FieldEdit*>(field))
        for (BoundField* outro : std::as_const(fields_))
            if (auto* gemeo = dynamic_cast<FieldEdit*>(outro);
                gemeo && gemeo->fieldName().compare(edit->fieldName(), Qt::CaseInsensitive) == 0) {
                // The text comparison stops the echo: setting the twin fires its textChanged back,
                // finds equal text and does nothing. Names match case-insensitively, only
                // FieldEdit boxes pair up, and each pair is wired once, when its second box binds.
                connect(edit, &QLineEdit::textChanged, gemeo, [gemeo](const QString& t) {
                    if (gemeo->text() != t)
                        gemeo->setText(t);
                });
                connect(gemeo, &QLineEdit::textChanged, edit, [edit](const QString& t) {
                    if (edit->text() != t)
                        edit->setText(t);
                });
            }
    // The field is appended after the loop, so it is never paired with itself.
    fields_ << field;
}

void RegisterScreen::addEntryWidget(QWidget* widget, int stretch)
{
    // OnePage has no entry layout, so the call does nothing there.
    if (!entryLayout_)
        return;
    // before the stretch, which then yields its height to the widget
    const int at = entryLayout_->count() - 2;
    entryLayout_->insertWidget(at, widget, stretch);
    if (stretch > 0)
        entryLayout_->setStretch(at + 1, 0);
}

void RegisterScreen::addEntryPage(QWidget* page, const QString& title)
{
    if (!pages_)
        return;
    pages_->addTab(page, title);
    extraEntryPages_ << page;
    // The page is visible now only while editing, as enterEntry and showList would leave it.
    pages_->setTabVisible(pages_->indexOf(page), editing());
}

void RegisterScreen::setEntryTitle(const QString& title)
{
    // OnePage has no tabs, so the title is ignored there.
    if (pages_)
        pages_->setTabText(pages_->indexOf(entryPage_), title);
}

QTabWidget* RegisterScreen::placeOnPage(QWidget* leading, const QString& leadingTitle, const QString& title)
{
    if (!registerPage_ || registerPage_->parentWidget() != this)
        return nullptr;  // TwoPages has its own pages; a second call finds the register placed
    auto* tabs = new QTabWidget;
    tabs->setObjectName(u"pages"_s);
    // The tab widget takes the register's place in the window's outer layout.
    layout()->replaceWidget(registerPage_, tabs);
    // The register's own margins were zeroed for OnePage; inside a tab page they are restored from
    // the style.
    registerPage_->layout()->setContentsMargins(style()->pixelMetric(QStyle::PM_LayoutLeftMargin),
                                                style()->pixelMetric(QStyle::PM_LayoutTopMargin),
                                                style()->pixelMetric(QStyle::PM_LayoutRightMargin),
                                                style()->pixelMetric(QStyle::PM_LayoutBottomMargin));
    tabs->addTab(leading, leadingTitle);
    tabs->addTab(registerPage_, title);
    return tabs;
}

// ---- states ------------------------------------------------------------------------

bool RegisterScreen::hasRecord() const
{
    // An empty grid has no current index, so Alterar and Excluir stay off until a row exists.
    return table_ && table_->active() && grid_->currentIndex().isValid();
}

void RegisterScreen::updateStates()
{
    const bool browsing = !editing();
    // Incluir needs only an open cursor, while Alterar and Excluir also need a selected row. The
    // grid is disabled while editing, so the cursor cannot be moved mid-entry.
    btIncluir_->setEnabled(browsing && table_ && table_->active());
    btAlterar_->setEnabled(browsing && hasRecord());
    btExcluir_->setEnabled(browsing && hasRecord());
    btFechar_->setEnabled(browsing);
    botaoGravar_->setEnabled(!browsing);
    botaoCancelar_->setEnabled(!browsing);
    grid_->setEnabled(browsing);
    if (entryPanel_)
        entryPanel_->setEnabled(!browsing);
    applyFieldAccess();
}

void RegisterScreen::applyFieldAccess()
{
    for (BoundField* f : fields_)
        f->widget()->setEnabled(f->access() != FieldAccess::InsertOnly || mode_ != u"A"_s);
}

void RegisterScreen::enterEntry(const QString& mode)
{
    // The mode is set first so that updateStates and applyFieldAccess see it, and the fields are
    // loaded before focus moves to them.
    mode_ = mode;
    loadFields();
    if (pages_) {
        const int entry = pages_->indexOf(entryPage_);
        // The entry tabs are shown and made current before the list tab is hidden.
        pages_->setTabVisible(entry, true);
        for (QWidget* page : extraEntryPages_)
            pages_->setTabVisible(pages_->indexOf(page), true);
        pages_->setCurrentIndex(entry);
        pages_->setTabVisible(pages_->indexOf(listPage_), false);
    }
    updateStates();
    focusFirstField();
    entryStarted();
}

void RegisterScreen::showList()
{
    // An empty mode means browsing, which updateStates and canClose read.
    mode_.clear();
    if (pages_) {
        const int list = pages_->indexOf(listPage_);
        pages_->setTabVisible(list, true);
        pages_->setCurrentIndex(list);
        pages_->setTabVisible(pages_->indexOf(entryPage_), false);
        for (QWidget* page : extraEntryPages_)
            pages_->setTabVisible(pages_->indexOf(page), false);
    }
    updateStates();
}

void RegisterScreen::leaveEntry()
{
    showList();
    // A closed window has its cursor closed, so nothing is read.
    if (!isOpen())
        return;
    refreshGrid();
    grid_->setFocus();
}

void RegisterScreen::focusFirstField()
{
    // setFirstField wins; otherwise focus goes to the first bound field, in adding order, that is
    // enabled and takes Tab focus. If none qualifies, focus stays where it is.
    QWidget* first = firstField_;
    for (qsizetype i = 0; !first && i < fields_.size(); ++i) {
        QWidget* w = fields_[i]->widget();
        if (w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            first = w;
    }
    if (first)
        first->setFocus(Qt::OtherFocusReason);
}

void RegisterScreen::loadFields()
{
    if (!table_)
        return;
    // Each bound field reads its value from the cursor's current record.
    for (BoundField* f : fields_)
        f->load(*table_);
}

void RegisterScreen::refreshGrid()
{
    if (!table_ || !table_->active())
        return;
    // The cursor is refreshed only while browsing, so a record in insert or edit mode is left
    // alone.
    if (table_->state() == TableCursor::State::Browse)
        table_->refresh();
    if (queryGrid_)
        model_->setQuery(table_->storePtr(), gridSql_, gridParams_, table_->def());
    else
        model_->refresh();
    showTableRecord();
}

void RegisterScreen::showTableRecord()
{
    // rowOf gives -1 when the cursor's record is not among the listed rows.
    const int own = table_ && table_->active() ? model_->rowOf(*table_) : -1;
    if (own >= 0) {
        // syncing_ keeps gridRowChanged from moving the cursor back to the row it already stands
        // on.
        syncing_ = true;
        grid_->setCurrentIndex(model_->index(own, 0));
        syncing_ = false;
        if (entryPanel_ && !editing())
            loadFields();
        updateStates();
    } else {
        selectGridRow(0);  // the table's record is not listed: follow the grid's first row
    }
}

void RegisterScreen::selectGridRow(int row)
{
    // The row is clamped to the last row. Example: with 3 rows, row 5 becomes 2; with none, row
    // becomes -1 and the selection is cleared.
    if (row >= model_->rowCount())
        row = model_->rowCount() - 1;
    syncing_ = true;
    grid_->setCurrentIndex(row >= 0 ? model_->index(row, 0) : QModelIndex());
    syncing_ = false;
    if (row < 0 && entryPanel_ && !editing())
        loadFields();  // nothing listed: the panel shows a blank record
    // The cursor is moved by this direct call, once, after syncing_ is cleared; for row -1 the
    // call returns at once.
    gridRowChanged(row);
    updateStates();
}

void RegisterScreen::gridRowChanged(int row)
{
    // A row change from syncing, from editing or with no open cursor leaves the cursor where it
    // is.
    if (syncing_ || editing() || row < 0 || !table_ || !table_->active())
        return;
    guarded([&] {
        // The cursor moves to the record of the grid row.
        model_->moveTo(row, *table_);
        if (entryPanel_)
            loadFields();
    });
    updateStates();
}

qint64 RegisterScreen::nextNumber(const QString& field, const QStringList& scopeFields,
                                  const QVariantList& scopeValues, qint64 cap) const
{
    // setTable must have run first, since table_ is dereferenced without a check.
    return pcp::nextNumber(table_->store().db(), table_->def(), field, scopeFields, scopeValues, cap);
}

// ---- running actions ---------------------------------------------------------------

bool RegisterScreen::runAtomically(const std::function<bool()>& action)
{
    // Needs setTable as well, for the same reason.
    return actions().runAtomically(table_->store().db(), action);
}

// ---- opening and closing -------------------------------------------------------------

void RegisterScreen::openTables()
{
    if (!table_)
        return;
    table_->open();
    refreshGrid();
    // After the read, the grid's first row is selected, so the cursor starts on the first listed
    // record.
    selectGridRow(0);
}

void RegisterScreen::closeTables()
{
    // The model is emptied before the cursor closes.
    model_->clear();
    if (table_)
        table_->close();
}

void RegisterScreen::openWindow()
{
    showList();
    ScreenWindow::openWindow();
    // Called again after the base opens the window, since opening can change what is enabled.
    updateStates();
    grid_->setFocus();
}

bool RegisterScreen::canClose()
{
    if (!editing())
        return true;
    // Changes are asked about only when there are some; declining keeps the window open.
    if (hasUnsavedChanges() && !confirma(u"Deseja descartar as alterações?"_s))
        return false;
    BotaoCancelarClick();
    return !editing();  // a Cancelar of the screen's own may keep the entry
}

// A screen shown again starts on the list in browse mode.
void RegisterScreen::windowClosed() { showList(); }

}  // namespace pcp
