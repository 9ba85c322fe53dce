#include "ConferenciaLista6.h"

#include "CustoRolado.h"

#include <cmath>

namespace pcp {

ConferenciaLista6 confereLista6(Database& db, int filial)
{
    const DadosCustoRolado dados = leDadosCustoRolado(db, filial);
    const CustoRolado custos(dados);
    QHash<QString, qsizetype> componentes;
    for (const DadosCustoRolado::Formula& f : dados.formulas)
        componentes.insert(f.codigo, f.componentes.size());
    ConferenciaLista6 c;
    for (const auto& [produto, custo] : custos.produtosFeitos()) {
        if (custo.isZero())
            continue;
        const DadosCustoRolado::Produto p = dados.produtos.value(produto);
        ++c.conferidos;
        const double tolerancia = 0.0001 * double(componentes.value(p.formula, 1)) + 1e-9;
        if (std::fabs(p.lista6 - custo.toDouble()) > tolerancia)
            ++c.divergentes;
    }
    return c;
}

}  // namespace pcp
