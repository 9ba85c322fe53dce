#include "PaginaPesquisa.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

PaginaPesquisa::PaginaPesquisa(RegistroDoProduto& registro, QWidget* parent)
    : PaginaProduto(registro, u"Pesquisa"_s, parent)
{
}

}  // namespace pcp
