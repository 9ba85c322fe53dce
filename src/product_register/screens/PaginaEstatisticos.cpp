#include "PaginaEstatisticos.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

PaginaEstatisticos::PaginaEstatisticos(RegistroDoProduto& registro, QWidget* parent)
    : PaginaProduto(registro, u"Estatísticos"_s, parent)
{
}

}  // namespace pcp
