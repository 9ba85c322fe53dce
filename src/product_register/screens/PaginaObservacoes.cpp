#include "PaginaObservacoes.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

PaginaObservacoes::PaginaObservacoes(RegistroDoProduto& registro, QWidget* parent)
    : PaginaProduto(registro, u"Observações"_s, parent)
{
}

}  // namespace pcp
