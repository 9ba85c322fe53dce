#pragma once
// The list of components by name beside a component's code box: the branch's
// products outside group 077, by name. Choosing a name puts its code in the
// box; a code typed or shown in the box chooses its name (none when the code
// is not offered).
#include "Store.h"

#include <QComboBox>

namespace pcp {

class FieldEdit;

class ComponentePorNome : public QComboBox {
    Q_OBJECT
public:
    ComponentePorNome(FieldEdit* codigo, const QString& name, QWidget* parent = nullptr);

    // Reads the branch's products again.
    void carrega(Database& db, int filial);
    // Chooses the name of the code the box holds now.
    void acompanhaCodigo();

signals:
    // A name was chosen and its code put in the box.
    void escolhido();

private:
    FieldEdit* codigo_;
};

}  // namespace pcp
