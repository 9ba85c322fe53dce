#include "FieldCellDelegate.h"

#include "CursorTableModel.h"
#include "FieldEdit.h"
#include "Messages.h"

#include <QKeyEvent>

namespace pcp {

namespace {

const FieldDef* campoDe(const QModelIndex& index)
{
    const auto* model = qobject_cast<const CursorTableModel*>(index.model());
    return model ? model->columnField(index.column()) : nullptr;
}

}  // namespace

QWidget* FieldCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    const FieldDef* field = campoDe(index);
    if (!field)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* editor = new FieldEdit(*field, parent);
    editor->setObjectName(QString::fromUtf16(kEditorName));
    editor->setFrame(false);
    return editor;
}

void FieldCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<FieldEdit*>(editor)) {
        // a key that opened the editor is already in it: keep what was typed
        if (!edit->text().isEmpty() && edit->isModified())
            return;
        edit->showValue(index.data(CursorTableModel::ValueRole));
        edit->selectAll();
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void FieldCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* edit = qobject_cast<FieldEdit*>(editor);
    if (!edit) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    if (!edit->changed())
        return;
    QVariant value;
    try {
        value = edit->value();
    } catch (const DbError& e) {
        mostraErro(e.message());
        return;
    }
    model->setData(index, value, Qt::EditRole);
}

bool FieldCellDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // Enter writes the cell at once (Qt's own delegate writes it later, from
    // the event queue), so what follows the key sees the row written
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        auto* editor = qobject_cast<FieldEdit*>(watched);
        if (editor && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & ~Qt::KeypadModifier)) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

void FieldCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    // the closed editor lives on until its deletion: only the open one answers to the name
    editor->setObjectName(QString());
    QStyledItemDelegate::destroyEditor(editor, index);
}

}  // namespace pcp
