/*
 * Keeps a combo box of product names in step with a component code box. carrega fills it with the
 * branch's products outside group 077, sorted by name. Choosing a name writes that product's code
 * into the box and emits escolhido. When editing of the code finishes, acompanhaCodigo selects the
 * matching name.
 */
#include "ComponentePorNome.h"

#include "FieldEdit.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

ComponentePorNome::ComponentePorNome(FieldEdit* codigo, const QString& name, QWidget* parent)
    : QComboBox(parent), codigo_(codigo)
{
    setObjectName(name);
    setMinimumContentsLength(30);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // activated is emitted only when the user makes a choice, not by setCurrentIndex, so
    // acompanhaCodigo choosing a name does not write the code back into the box.
    connect(this, &QComboBox::activated, this, [this] {
        codigo_->setText(currentData().toString());
        emit escolhido();
    });
    connect(codigo_, &QLineEdit::editingFinished, this, &ComponentePorNome::acompanhaCodigo);
}

void ComponentePorNome::carrega(Database& db, int filial)
{
    clear();
    Statement st = db.prepare(u"SELECT Cod_Reduz, NOME1 FROM Estproma WHERE Filial = ? AND Nivel2 <> '077'"
                              u" ORDER BY NOME1, Cod_Reduz"_s);
    st.bindList({filial});
    while (st.next())
        addItem(st.textValue(1), st.value(0).toLongLong());
    // After a reload no name is selected until a code or a choice selects one.
    setCurrentIndex(-1);
}

void ComponentePorNome::acompanhaCodigo()
{
    bool ok = false;
    const qint64 codigo = codigo_->fieldText().trimmed().toLongLong(&ok);
    // A code that does not parse, or one that is not in the list, clears the selection (findData
    // also gives -1 when nothing matches).
    setCurrentIndex(ok ? findData(codigo) : -1);
}

}  // namespace pcp
