#include "PaginaListaPreco.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

PaginaListaPreco::PaginaListaPreco(RegistroDoProduto& registro, QWidget* parent)
    : PaginaProduto(registro, u"Lista de Preço"_s, parent)
{
}

}  // namespace pcp
