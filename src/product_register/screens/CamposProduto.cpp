/*
 * Widgets that the product pages bind to the product cursor or to a code box. FieldTextCheck loads
 * and stores one text field through BoundField, and it writes only when the tick has changed since
 * the load. ListaDeCodigos keeps a combo and a QLineEdit showing the same code in both directions.
 * It reads its items again from a callback before each drop-down.
 */
#include "CamposProduto.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace pcp {

FieldTextCheck::FieldTextCheck(const QString& field, const QString& caption, const QString& ligado,
                               const QString& desligado, QWidget* parent)
    : QCheckBox(caption, parent), field_(field), ligado_(ligado), desligado_(desligado)
{
    // The object name is the field name, so scenarios and layouts find the box by its field.
    setObjectName(field);
}

void FieldTextCheck::load(const TableCursor& cursor)
{
    // The comparison is trimmed and ignores case: with ligado "R", a field holding " r" shows
    // ticked. Anything else, empty included, shows unticked. loaded_ keeps the state for
    // changed().
    loaded_ = cursor.value(field_).toString().trimmed().compare(ligado_, Qt::CaseInsensitive) == 0;
    setChecked(loaded_);
}

void FieldTextCheck::store(TableCursor& cursor) const
{
    // An untouched box writes nothing, so a field holding a value that is neither ligado nor
    // desligado keeps that value.
    if (changed())
        cursor.setValue(field_, isChecked() ? ligado_ : desligado_);
}

ListaDeCodigos::ListaDeCodigos(const QString& name, QLineEdit* caixa, QWidget* parent)
    : QComboBox(parent), caixa_(caixa)
{
    setObjectName(name);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(18);
    // activated fires only on a user's choice. Setting the box's text then triggers mostraCodigo,
    // which selects the same item again.
    connect(this, &QComboBox::activated, this, [this](int i) {
        caixa_->setText(itemData(i).toString());
        emit codigoEscolhido();
    });
    connect(caixa_, &QLineEdit::textChanged, this, [this] { mostraCodigo(); });
}

void ListaDeCodigos::rele()
{
    if (!rele_)
        return;
    // The blocker keeps clear and addItem from emitting the combo's signals while the list is
    // rebuilt.
    const QSignalBlocker bloqueio(this);
    clear();
    for (const auto& [codigo, descricao] : rele_())
        addItem(descricao, codigo);
    mostraCodigo();
}

void ListaDeCodigos::mostraCodigo()
{
    const QSignalBlocker bloqueio(this);
    const QString codigo = caixa_->text().trimmed();
    int achado = -1;
    // The loop stops at the first item whose trimmed code matches. An empty code leaves achado at
    // -1, so no item shows.
    for (int i = 0; i < count() && achado < 0 && !codigo.isEmpty(); ++i)
        if (itemData(i).toString().trimmed() == codigo)
            achado = i;
    setCurrentIndex(achado);
}

void ListaDeCodigos::showPopup()
{
    // Reading the items first makes the drop-down include rows added since the list was last
    // filled.
    rele();
    QComboBox::showPopup();
}

QLineEdit* caixaCalculada(const QString& nome)
{
    auto* e = new QLineEdit;
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(130);
    return e;
}

}  // namespace pcp
