#include "PaginasProduto.h"

#include "PaginaEstatisticos.h"
#include "PaginaListaPreco.h"
#include "PaginaRegiaoFiscal.h"
#include "PaginaTamanho.h"
#include "PaginaObservacoes.h"
#include "PaginaEntradas.h"
#include "PaginaPrecos.h"
#include "PaginaPesquisa.h"

namespace pcp {

QList<PaginaProduto*> criaPaginasDetalhe(RegistroDoProduto& registro, QWidget* pai)
{
    QList<PaginaProduto*> paginas;
    paginas << new PaginaEstatisticos(registro, pai);
    paginas << new PaginaListaPreco(registro, pai);
    paginas << new PaginaRegiaoFiscal(registro, pai);
    paginas << new PaginaTamanho(registro, pai);
    paginas << new PaginaObservacoes(registro, pai);
    paginas << new PaginaEntradas(registro, pai);
    paginas << new PaginaPrecos(registro, pai);
    paginas << new PaginaPesquisa(registro, pai);
    return paginas;
}

}  // namespace pcp
