#include "PaginaTamanho.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

PaginaTamanho::PaginaTamanho(RegistroDoProduto& registro, QWidget* parent)
    : PaginaProduto(registro, u"Tamanho"_s, parent)
{
}

}  // namespace pcp
