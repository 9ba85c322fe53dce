#include "PaginaRegiaoFiscal.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

PaginaRegiaoFiscal::PaginaRegiaoFiscal(RegistroDoProduto& registro, QWidget* parent)
    : PaginaProduto(registro, u"Região Fiscal"_s, parent)
{
}

}  // namespace pcp
