/*
 * Each widget remembers the value it loaded from the cursor, and store writes back only when
 * changed() reports a difference from that value. A record the user did not touch therefore leaves
 * its fields in the cursor alone.
 */
#include "BoundWidgets.h"

namespace pcp {

FieldCheck::FieldCheck(const QString& field, const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent), field_(field)
{
    setObjectName(field);
}

void FieldCheck::load(const TableCursor& cursor)
{
    // The field's value is read through QVariant::toBool.
    loaded_ = cursor.value(field_).toBool();
    setChecked(loaded_);
}

void FieldCheck::store(TableCursor& cursor) const
{
    if (changed())
        cursor.setValue(field_, isChecked());
}

FieldMemo::FieldMemo(const QString& field, QWidget* parent) : QPlainTextEdit(parent), field_(field)
{
    setObjectName(field);
    setTabChangesFocus(true);
}

void FieldMemo::load(const TableCursor& cursor)
{
    loaded_ = cursor.value(field_).toString();
    setPlainText(loaded_);
}

void FieldMemo::store(TableCursor& cursor) const
{
    if (changed())
        cursor.setValue(field_, toPlainText());
}

ChoiceCombo::ChoiceCombo(const QString& field, FieldAccess access, QWidget* parent)
    : QComboBox(parent), field_(field), access_(access)
{
    setObjectName(field);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void ChoiceCombo::setChoices(const QList<Choice>& choices)
{
    // clear() resets the current index, so the chosen value is saved first and chosen again after
    // the new items are added.
    const QVariant keep = chosen();
    clear();
    for (const Choice& c : choices)
        addItem(c.text, c.value);
    choose(keep);
}

QVariant ChoiceCombo::chosen() const { return currentIndex() >= 0 ? currentData() : QVariant(); }

void ChoiceCombo::choose(const QVariant& value)
{
    int found = -1;
    // A null value, or one matching no item's data, leaves found at -1, which shows a blank list.
    for (int i = 0; !value.isNull() && i < count() && found < 0; ++i)
        if (itemData(i) == value)
            found = i;
    setCurrentIndex(found);
}

void ChoiceCombo::load(const TableCursor& cursor)
{
    loaded_ = cursor.value(field_);
    // A stored value that is not among the choices shows blank, and changed() then reports no
    // change, so store leaves it as it was.
    choose(loaded_);
}

void ChoiceCombo::store(TableCursor& cursor) const
{
    if (changed())
        cursor.setValue(field_, chosen());
}

bool ChoiceCombo::changed() const
{
    // a stored value that is not offered shows blank and is left alone
    return currentIndex() >= 0 && chosen() != loaded_;
}

}  // namespace pcp
