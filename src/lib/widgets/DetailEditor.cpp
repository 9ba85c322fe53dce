/*
 * Builds the detail editor's widgets and runs the life of its panel: a grid over a
 * CursorTableModel, a form panel, and a ButtonRow whose five buttons call incluir, alterar,
 * excluir, gravar and cancelar. mode_ is the state every step shares. open() sets it only after
 * onBegin and onOpen succeed, finish() clears it, and updateStates() derives every enabled and
 * visible flag from it, from usable_ and from whether there is a current row. Screen hooks run
 * inside actions_.guarded. After a save, delete or cancel, the rows are read again through
 * refresh(), which keeps the row number within the new count.
 */
#include "DetailEditor.h"

#include "ButtonRow.h"
#include "Messages.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

DetailEditor::DetailEditor(const QString& suffix, QWidget* parent)
    : QWidget(parent), deleteQuestion_(u"Confirma exclusao do registro"_s)
{
    setObjectName(u"detalhe"_s + suffix);
    model_ = new CursorTableModel(this);
    grid_ = new QTableView;
    grid_->setObjectName(u"gr"_s + suffix);
    setUpGrid(*grid_, *model_);
    // States are updated before the signal, so a rowChanged handler already sees Alterar and
    // Excluir enabled for the new row.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                updateStates();
                emit rowChanged(current.row());
            });
    // A model reset from refresh, clear or a new query may drop the current index without a
    // currentRowChanged, so the states are derived again here.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { updateStates(); });

    panel_ = new QWidget;
    panel_->setObjectName(u"painel"_s + suffix);
    form_ = new QFormLayout(panel_);
    form_->setContentsMargins(0, 0, 0, 0);
    form_->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);

    buttons_ = new ButtonRow;
    btIncluir_ = buttons_->add(u"btIncluir"_s + suffix, u"Incluir"_s);
    btAlterar_ = buttons_->add(u"btAlterar"_s + suffix, u"Alterar"_s);
    btExcluir_ = buttons_->add(u"btExcluir"_s + suffix, u"Excluir"_s);
    btGravar_ = buttons_->add(u"btGravar"_s + suffix, u"Gravar"_s);
    btCancelar_ = buttons_->add(u"btCancelar"_s + suffix, u"Cancelar"_s);
    connect(btIncluir_, &QPushButton::clicked, this, &DetailEditor::incluir);
    connect(btAlterar_, &QPushButton::clicked, this, &DetailEditor::alterar);
    connect(btExcluir_, &QPushButton::clicked, this, &DetailEditor::excluir);
    connect(btGravar_, &QPushButton::clicked, this, &DetailEditor::gravar);
    connect(btCancelar_, &QPushButton::clicked, this, &DetailEditor::cancelar);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    gridRow_ = new QHBoxLayout;
    gridRow_->addWidget(grid_, 1);
    layout->addLayout(gridRow_, 1);
    auto* below = new QHBoxLayout;
    below->addWidget(panel_);
    below->addStretch(1);
    layout->addLayout(below);
    layout->addLayout(buttons_);
    // usable_ starts false, so Incluir, Alterar and Excluir stay disabled until setUsable(true).
    updateStates();
}

DetailEditor::~DetailEditor() = default;

void DetailEditor::setColumns(const QList<GridColumn>& columns)
{
    model_->setColumns(columns);
    // setUpGrid runs again so the view takes the new columns' widths and titles.
    setUpGrid(*grid_, *model_);
}

void DetailEditor::setQuery(std::shared_ptr<Store> store, const QString& sql, const QVariantList& params,
                            const TableDef& layout)
{
    model_->setQuery(std::move(store), sql, params, layout);
    // With no rows the current index stays invalid and currentRow() is -1.
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 0));
    updateStates();
}

void DetailEditor::refresh()
{
    // The row number is taken before the model resets. For example, on row 7 with 5 rows left,
    // qBound(0, 7, 4) selects row 4. With no current row (-1), row 0 is selected.
    const int row = currentRow();
    model_->refresh();
    const int last = model_->rowCount() - 1;
    if (last >= 0)
        grid_->setCurrentIndex(model_->index(qBound(0, row, last), 0));
    updateStates();
    emit rowChanged(currentRow());  // the row may be another, or hold other values
}

void DetailEditor::clear()
{
    model_->clear();
    updateStates();
}

int DetailEditor::currentRow() const
{
    const QModelIndex i = grid_->currentIndex();
    return i.isValid() ? i.row() : -1;
}

QVariant DetailEditor::value(const QString& field) const
{
    const int row = currentRow();
    return row >= 0 ? model_->value(row, field) : QVariant();
}

FieldEdit* DetailEditor::addField(const QString& label, const FieldDef& def, const QString& name, QWidget* beside)
{
    auto* edit = new FieldEdit(def);
    edit->setObjectName(name);
    auto* caption = new QLabel(label);
    caption->setBuddy(edit);
    if (beside) {
        auto* row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(beside);
        form_->addRow(caption, row);
    } else {
        form_->addRow(caption, edit);
    }
    actions_.nameField(def.name, label);
    // The edit and then the widget beside it join the Tab chain after the previous panel widget.
    chain(edit);
    if (beside)
        chain(beside);
    fields_ << edit;
    updateStates();
    return edit;
}

void DetailEditor::addBesideGrid(QWidget* widget)
{
    gridRow_->addWidget(widget);
}

void DetailEditor::addRow(const QString& label, QWidget* widget)
{
    auto* caption = new QLabel(label);
    caption->setBuddy(widget);
    form_->addRow(caption, widget);
    chain(widget);
    updateStates();
}

// Puts a widget of the panel last in the Tab order before "Gravar" and "Cancelar".
void DetailEditor::chain(QWidget* widget)
{
    if (lastInOrder_)
        QWidget::setTabOrder(lastInOrder_, widget);
    // Each new widget is placed just before Gravar. After three fields the order is field 1, field
    // 2, field 3, Gravar, Cancelar.
    QWidget::setTabOrder(widget, btGravar_);
    QWidget::setTabOrder(btGravar_, btCancelar_);
    lastInOrder_ = widget;
}

QPushButton* DetailEditor::addButton(const QString& name, const QString& caption)
{
    QPushButton* b = buttons_->add(name, caption);
    updateStates();
    return b;
}

void DetailEditor::setUsable(bool on)
{
    usable_ = on;
    updateStates();
}

void DetailEditor::updateStates()
{
    const bool open = panelOpen();
    const bool row = currentRow() >= 0;
    grid_->setEnabled(!open);
    panel_->setEnabled(open);
    panel_->setVisible(open || !hideClosedPanel_);
    btIncluir_->setEnabled(usable_ && !open);
    btAlterar_->setEnabled(usable_ && !open && row);
    btExcluir_->setEnabled(usable_ && !open && row);
    btGravar_->setEnabled(open);
    btCancelar_->setEnabled(open);
    // buttons a screen added follow the list's three
    for (int i = 0; i < buttons_->count(); ++i) {
        auto* b = qobject_cast<QPushButton*>(buttons_->itemAt(i)->widget());
        if (b && b != btIncluir_ && b != btAlterar_ && b != btExcluir_ && b != btGravar_ && b != btCancelar_)
            b->setEnabled(!open && row);
    }
}

void DetailEditor::open(const QString& mode, QWidget* focus)
{
    bool begun = true;
    // With no onBegin the panel may open. When the hook returns false or the guarded call fails,
    // mode_ is untouched and nothing is cleared.
    if (onBegin && !actions_.guarded([&] { begun = onBegin(mode); }))
        begun = false;
    if (!begun)
        return;
    // mode_ is set before onOpen, so the hook sees mode() and panelOpen() already true.
    mode_ = mode;
    // Fields are blanked first, so any field onOpen does not fill shows nothing rather than the
    // previous row.
    for (FieldEdit* f : fields_)
        f->showValue(QVariant());
    if (!actions_.guarded([&] {
            if (onOpen)
                onOpen(mode);
        })) {
        // A failed onOpen undoes mode_, so the panel stays closed and panelChanged is never
        // emitted.
        mode_.clear();
        updateStates();
        return;
    }
    updateStates();
    emit panelChanged(true);
    if (!focus && !fields_.isEmpty())
        focus = fields_.first();
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

void DetailEditor::finish()
{
    mode_.clear();
    updateStates();
    emit panelChanged(false);
    // Focus returns to the grid only after updateStates has enabled it again.
    grid_->setFocus();
}

void DetailEditor::incluir()
{
    if (!usable_ || panelOpen())
        return;
    if (!onInsert) {
        open(u"I"_s);
        return;
    }
    QVariantMap novo;
    // An empty map or a failed hook means nothing was posted, so no refresh happens.
    if (!actions_.guarded([&] { novo = onInsert(); }) || novo.isEmpty())
        return;
    refresh();
    // For example, if onInsert returns {codigo: 12}, the first row whose codigo equals 12 opens as
    // "A" on insertFocus_, or on the first field when that is null. When no row matches, the panel
    // stays closed.
    if (locate(novo))
        open(u"A"_s, insertFocus_);
}

bool DetailEditor::locate(const QVariantMap& values)
{
    // The rows are scanned in order through model_->value, comparing QVariants, so the types
    // onInsert returns must compare equal to the model's. An empty map matches row 0.
    for (int row = 0; row < model_->rowCount(); ++row) {
        bool found = true;
        for (auto it = values.constBegin(); it != values.constEnd() && found; ++it)
            found = model_->value(row, it.key()) == it.value();
        if (found) {
            grid_->setCurrentIndex(model_->index(row, 0));
            return true;
        }
    }
    return false;
}

void DetailEditor::setPanelHiddenWhenClosed(bool on)
{
    hideClosedPanel_ = on;
    updateStates();
}

void DetailEditor::alterar()
{
    if (usable_ && !panelOpen() && currentRow() >= 0)
        open(u"A"_s);
}

void DetailEditor::excluir()
{
    if (!usable_ || panelOpen() || currentRow() < 0)
        return;
    actions_.guarded([&] {
        // A No answer deletes nothing, but the rows are still read again below.
        if (!confirma(deleteQuestion_))
            return;
        if (onDelete)
            onDelete();
    });
    refresh();
}

void DetailEditor::gravar()
{
    if (!panelOpen())
        return;
    bool saved = false;
    // When no onSave is set, the save counts as done.
    actions_.guarded([&] { saved = !onSave || onSave(mode_); });
    if (!saved)
        return;  // the panel stays open on what was refused
    // The mode is read before finish() clears it.
    const bool added = mode_ == u"I"_s;
    finish();
    refresh();
    if (added && model_->rowCount() > 0)  // a new row comes last
        grid_->setCurrentIndex(model_->index(model_->rowCount() - 1, 0));
}

void DetailEditor::cancelar()
{
    if (!panelOpen())
        return;
    closePanel();
}

void DetailEditor::closePanel()
{
    if (!panelOpen())
        return;
    // finish() runs even when onCancel fails, so the panel always closes.
    actions_.guarded([&] {
        if (onCancel)
            onCancel();
    });
    finish();
    refresh();
}

}  // namespace pcp
