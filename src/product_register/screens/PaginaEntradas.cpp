#include "PaginaEntradas.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

PaginaEntradas::PaginaEntradas(RegistroDoProduto& registro, QWidget* parent)
    : PaginaProduto(registro, u"Entradas"_s, parent)
{
}

}  // namespace pcp
