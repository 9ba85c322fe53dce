#include "PaginaPrecos.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

PaginaPrecos::PaginaPrecos(RegistroDoProduto& registro, QWidget* parent)
    : PaginaProduto(registro, u"Preços"_s, parent)
{
}

}  // namespace pcp
