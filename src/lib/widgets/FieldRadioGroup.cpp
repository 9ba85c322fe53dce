/*
 * Binds a QGroupBox of radio buttons to one field. Each button's id in the QButtonGroup is its
 * index in choices_, which lets chosen() map checkedId() back to a choice's value. load() keeps
 * the cursor's value in loaded_, and changed() and store() compare the checked choice against it.
 */
#include "FieldRadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

FieldRadioGroup::FieldRadioGroup(const QString& field, const QString& title, const QList<Choice>& choices,
                                 FieldAccess access, QWidget* parent)
    : QGroupBox(title, parent), field_(field), access_(access), choices_(choices), buttons_(new QButtonGroup(this))
{
    setObjectName(field);
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < choices_.size(); ++i) {
        auto* b = new QRadioButton(choices_[i].text, this);
        b->setObjectName(u"%1_%2"_s.arg(field).arg(i + 1));
        buttons_->addButton(b, i);
        layout->addWidget(b);
    }
}

QVariant FieldRadioGroup::chosen() const
{
    const int i = buttons_->checkedId();
    // checkedId() is -1 when no button is checked, and that gives a null value.
    return i >= 0 && i < choices_.size() ? choices_[i].value : QVariant();
}

void FieldRadioGroup::choose(const QVariant& value)
{
    // unchecking the last checked button needs the group's exclusivity off
    buttons_->setExclusive(false);
    for (int i = 0; i < choices_.size(); ++i)
        buttons_->button(i)->setChecked(!value.isNull() && choices_[i].value == value);
    buttons_->setExclusive(true);
}

void FieldRadioGroup::load(const TableCursor& cursor)
{
    loaded_ = cursor.value(field_);
    choose(loaded_);
}

void FieldRadioGroup::store(TableCursor& cursor) const
{
    if (changed())
        cursor.setValue(field_, chosen());
}

bool FieldRadioGroup::changed() const
{
    const QVariant c = chosen();
    // No checked button never counts as a change, so store() cannot clear the field, and a stored
    // value the list does not offer stays as it is.
    return !c.isNull() && c != loaded_;
}

}  // namespace pcp
