/*
 * Compares the LISTA6 of each formula-made product with the cost the roll-up computes from the
 * branch's current data, and builds the closing texts of the correction run. confereLista6 reads
 * the data once and rolls it up. It then counts the products checked and those outside a tolerance
 * that grows with the formula's number of components. The texts report the correction counts,
 * those divergences and the records skipped.
 */
#include "ConferenciaLista6.h"

#include "CorrecaoFormulas.h"
#include "CustoRolado.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

ConferenciaLista6 confereLista6(Database& db, int filial)
{
    const DadosCustoRolado dados = leDadosCustoRolado(db, filial);
    const CustoRolado custos(dados);
    QHash<QString, qsizetype> componentes;
    // Component count per formula code, used to size each product's tolerance.
    for (const DadosCustoRolado::Formula& f : dados.formulas)
        componentes.insert(f.codigo, f.componentes.size());
    ConferenciaLista6 c;
    for (const auto& [produto, custo] : custos.produtosFeitos()) {
        if (custo.isZero())
            continue;
        const DadosCustoRolado::Produto p = dados.produtos.value(produto);
        ++c.conferidos;
        // An unknown formula counts as one component. Example: 12 components give 0.0012 plus
        // 1e-9, so a LISTA6 of 10.0010 against a cost of 10.0000 still passes.
        const double tolerancia = 0.0001 * double(componentes.value(p.formula, 1)) + 1e-9;
        if (std::fabs(p.lista6 - custo.toDouble()) > tolerancia)
            ++c.divergentes;
    }
    return c;
}

ConferenciaLista6 confereLista6(Database& db, int filial, const ResultadoCorrecao& r)
{
    // When the run did not write LISTA6, the result is all zeros and no query is made.
    return r.gravouLista6 ? confereLista6(db, filial) : ConferenciaLista6{};
}

namespace {
// The singular wording is used only when n is 1; zero takes the plural.
QString plural(qint64 n, const QString& um, const QString& varios)
{
    return u"%1 %2"_s.arg(n).arg(n == 1 ? um : varios);
}
}  // namespace

QString textoFimCorrecao(const ResultadoCorrecao& r, const ConferenciaLista6& c)
{
    QStringList linhas{u"Correção concluída: %1, %2 com o preço da lista 6 atualizado, %3 com o custo da fórmula."_s.arg(
        plural(r.formulas, u"fórmula corrigida"_s, u"fórmulas corrigidas"_s),
        plural(r.precos, u"produto"_s, u"produtos"_s), plural(r.produtos, u"produto"_s, u"produtos"_s))};
    if (c.divergentes > 0)
        linhas << u"%1 do custo rolado das fórmulas: execute a correção de novo."_s.arg(
            plural(c.divergentes, u"produto ainda difere"_s, u"produtos ainda diferem"_s));
    // Skipped records are listed by name, separated by commas.
    if (!r.pulados.isEmpty())
        linhas << u"Em uso em outra estação, não corrigidos: "_s + r.pulados.join(u", "_s) + u"."_s;
    return linhas.join(u'\n');
}

QString resumoCorrecao(const ResultadoCorrecao& r, const ConferenciaLista6& c)
{
    QStringList partes{plural(r.formulas, u"fórmula"_s, u"fórmulas"_s)};
    if (c.divergentes > 0)
        partes << plural(c.divergentes, u"produto a corrigir de novo"_s, u"produtos a corrigir de novo"_s);
    if (!r.pulados.isEmpty())
        partes << plural(r.pulados.size(), u"registro em uso"_s, u"registros em uso"_s);
    return partes.join(u", "_s);
}

}  // namespace pcp
