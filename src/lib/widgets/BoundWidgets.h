#pragma once
// More widgets bound to one field of the screen's cursor: a check box for a
// boolean, a multi-line text for a memo, and a fixed list of choices whose
// shown text may differ from the value stored (a client shown by its name
// and kept by its code, "REPRESENTANTE" kept as the field's 10 characters).
#include "FieldEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

namespace pcp {

class FieldCheck : public QCheckBox, public BoundField {
    Q_OBJECT
public:
    FieldCheck(const QString& field, const QString& caption, QWidget* parent = nullptr);

    QString fieldName() const override { return field_; }
    QWidget* widget() override { return this; }
    FieldAccess access() const override { return FieldAccess::Editable; }
    void load(const TableCursor& cursor) override;
    void store(TableCursor& cursor) const override;
    bool changed() const override { return isChecked() != loaded_; }
    bool loadedChecked() const { return loaded_; }

private:
    QString field_;
    bool loaded_ = false;
};

// Enter stays in the text (a new line), as in every multi-line text.
class FieldMemo : public QPlainTextEdit, public BoundField {
    Q_OBJECT
public:
    explicit FieldMemo(const QString& field, QWidget* parent = nullptr);

    QString fieldName() const override { return field_; }
    QWidget* widget() override { return this; }
    FieldAccess access() const override { return FieldAccess::Editable; }
    void load(const TableCursor& cursor) override;
    void store(TableCursor& cursor) const override;
    bool changed() const override { return toPlainText() != loaded_; }

private:
    QString field_;
    QString loaded_;
};

struct Choice {
    QVariant value;  // stored
    QString text;    // shown
};

// A list that cannot be typed into: the stored value of the chosen item; a
// value that is not among the choices shows a blank list and stays as it is.
class ChoiceCombo : public QComboBox, public BoundField {
    Q_OBJECT
public:
    explicit ChoiceCombo(const QString& field, FieldAccess access = FieldAccess::Editable, QWidget* parent = nullptr);

    // Replaces the choices, keeping the chosen value when it is still offered.
    void setChoices(const QList<Choice>& choices);
    QVariant chosen() const;
    void choose(const QVariant& value);

    QString fieldName() const override { return field_; }
    QWidget* widget() override { return this; }
    FieldAccess access() const override { return access_; }
    void load(const TableCursor& cursor) override;
    void store(TableCursor& cursor) const override;
    bool changed() const override;
    bool showsText() const override { return currentIndex() >= 0 && !currentText().trimmed().isEmpty(); }

private:
    QString field_;
    FieldAccess access_;
    QVariant loaded_;
};

}  // namespace pcp
