#pragma once
// Typing into a cell of a CursorTableModel grid: the editor is a FieldEdit of
// the column's field, so a cell takes numbers, dates and texts as the screen's
// boxes do ("1.234,56"). A text the field cannot take shows its message and
// writes nothing.
#include <QStyledItemDelegate>

namespace pcp {

class FieldCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The editor's component name, for scripts: "edCelula".
    static constexpr const char16_t* kEditorName = u"edCelula";

    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace pcp
