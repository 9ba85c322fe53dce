#include "DistribuicaoProduto.h"

#include "Sessao.h"

namespace pcp {

ContextoDistribuicao ContextoDistribuicao::daSessao()
{
    const Sessao& s = sessao();
    ContextoDistribuicao c;
    c.fatModNf = s.FatModNf;
    c.produtoUnico = s.ProdutoUnico;
    c.lojaEmpresa = s.LojaEmpresa;
    c.diretorioCentral = s.DiretorioCentral;
    c.diretorioEmpresa = s.DiretorioEmpresa;
    for (const EmpresaLista& e : s.ListaEmpresas)
        c.empresas.append({e.loja.toInt(), e.pasta});
    return c;
}

ResultadoDistribuicao distribuiProduto(Store&, const ContextoDistribuicao&, int, qint64, bool,
                                       const AndamentoDistribuicao&)
{
    return {};  // replaced by the distribution's implementation
}

}  // namespace pcp
