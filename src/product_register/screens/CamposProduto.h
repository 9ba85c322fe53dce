#pragma once
// Controls of the product register's pages: a tick box on a one-letter text
// field ("R" when ticked), a list that reads its items again each time it
// drops down, and a box for a figure the register computes.
#include "FieldEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <functional>

namespace pcp {

// A tick box bound to a string field: ticked stores `ligado`, unticked
// `desligado`; it shows ticked exactly when the field holds `ligado`.
class FieldTextCheck : public QCheckBox, public BoundField {
    Q_OBJECT
public:
    FieldTextCheck(const QString& field, const QString& caption, const QString& ligado, const QString& desligado,
                   QWidget* parent = nullptr);
    QString fieldName() const override { return field_; }
    QWidget* widget() override { return this; }
    FieldAccess access() const override { return FieldAccess::Editable; }
    void load(const TableCursor& cursor) override;
    void store(TableCursor& cursor) const override;
    bool changed() const override { return isChecked() != loaded_; }

private:
    QString field_;
    QString ligado_;
    QString desligado_;
    bool loaded_ = false;
};

// A list of (code, description) items beside a code box: choosing an item
// writes its code into the box, and typing a code in the box shows its item.
// `relê` runs before each drop-down, so the list shows rows added meanwhile.
class ListaDeCodigos : public QComboBox {
    Q_OBJECT
public:
    ListaDeCodigos(const QString& name, QLineEdit* caixa, QWidget* parent = nullptr);
    void setRele(std::function<QList<QPair<QString, QString>>()> rele) { rele_ = std::move(rele); }
    // Reads the items again and shows the box's code.
    void rele();
    // Shows the item of the box's code (none when the code is not listed).
    void mostraCodigo();
    void showPopup() override;

signals:
    void codigoEscolhido();

private:
    QLineEdit* caixa_;
    std::function<QList<QPair<QString, QString>>()> rele_;
};

// A read-only box, right-aligned, outside the Tab order, for a figure the
// register computes (the month's physical stock).
QLineEdit* caixaCalculada(const QString& nome);

}  // namespace pcp
