#pragma once
// An option group bound to a field: a titled box of radio buttons, one per
// choice, storing the chosen button's value. A stored value that is not
// offered leaves every button unchecked and is left alone.
#include "BoundWidgets.h"

#include <QGroupBox>

class QButtonGroup;

namespace pcp {

class FieldRadioGroup : public QGroupBox, public BoundField {
    Q_OBJECT
public:
    // The buttons are named `field` + "_" + their position from 1 ("ModeloCalculo_1").
    FieldRadioGroup(const QString& field, const QString& title, const QList<Choice>& choices,
                    FieldAccess access = FieldAccess::Editable, QWidget* parent = nullptr);

    QVariant chosen() const;
    void choose(const QVariant& value);

    QString fieldName() const override { return field_; }
    QWidget* widget() override { return this; }
    FieldAccess access() const override { return access_; }
    void load(const TableCursor& cursor) override;
    void store(TableCursor& cursor) const override;
    bool changed() const override;

private:
    QString field_;
    FieldAccess access_;
    QList<Choice> choices_;
    QButtonGroup* buttons_;
    QVariant loaded_;
};

}  // namespace pcp
