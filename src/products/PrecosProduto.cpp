/*
 * Price computations for a product: list prices are derived from cost and markup (LISTA6), and the
 * markup is worked back from the sale price, each result rounded through Arredonda to the decimals
 * asked. aplicaEventoPreco is the entry for the price screen: it takes the field just left, or the
 * showing of "Estatísticos" or a save, recomputes the dependent fields on a copy of CamposPreco
 * and returns it. The fatModNf predicates switch each rule on or off per installation. The
 * remaining functions cover margin prices, the net purchase price, retail and wholesale lists, and
 * entry unit costs.
 */
#include "PrecosProduto.h"

#include "L_Critica.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The cost plus markup percent of it, unrounded; cost 10 with markup 50 gives 15.
double markupExato(Decimal4 custo, Decimal4 markup)
{
    const double u = custo.toDouble();
    return u + markup.toDouble() * u / 100;
}

// The exact percentage; 0 when either value is 0.
double percentualExato(Decimal4 base, Decimal4 preco)
{
    if (base.isZero() || preco.isZero())
        return 0;
    // Base 10 with price 15 gives (1.5 - 1) * 100 = 50.
    return (preco.toDouble() / base.toDouble() - 1) * 100;
}

// List 1 never goes down; lists 2 to 4 follow it.
void listasSemBaixa(CamposPreco& c)
{
    const double novo = markupExato(c.ULTIMOCUST, c.LISTA6);
    // New 15 against a list 1 of 20 keeps 20, giving list 2 at 19, list 3 at 25 and list 4 at
    // 23.75.
    const double l1 = novo < c.LISTA1.toDouble() ? c.LISTA1.toDouble() : novo;
    const double l3 = l1 * 1.25;
    c.LISTA1 = arredondaPreco(2, l1);
    c.LISTA2 = arredondaPreco(2, l1 * 0.95);
    c.LISTA3 = arredondaPreco(2, l3);
    c.LISTA4 = arredondaPreco(2, l3 * 0.95);
}

void custoMudou(int fatModNf, CamposPreco& c, bool ultimoCusto)
{
    // The steps run in order, so listasSemBaixa, where enabled, overrides the list 1 set just
    // before.
    if (const std::optional<int> casas = casasLista1DoMarkup(fatModNf))
        c.LISTA1 = arredondaPreco(*casas, markupExato(c.ULTIMOCUST, c.LISTA6));
    if (ultimoCusto && temSegundoMarkup(fatModNf))
        c.LISTA2 = precoMarkup(c.ULTIMOCUST, c.LISTA7);
    if (lista1DoMarkupSemBaixa(fatModNf))
        listasSemBaixa(c);
}

// LISTA6 from the sale price, where the installation recomputes it; `aoMostrar`:
// on showing "Estatísticos" or saving rather than on typing a price.
void precoVendaMudou(int fatModNf, CamposPreco& c, bool aoMostrar = false)
{
    const std::optional<MarkupDoPreco> m = markupDoPrecoVenda(fatModNf);
    if (!m || (aoMostrar && !m->aoMostrarEGravar))
        return;
    // The installation decides whether the markup is measured over the intermediate cost or the
    // last cost.
    const Decimal4 custo = m->custo == CustoDoMarkup::CustoIntermediario ? c.CustoIntermediario : c.ULTIMOCUST;
    c.LISTA6 = arredondaPreco(m->casas, percentualExato(custo, c.LISTA1));
}

}  // namespace

Decimal4 arredondaPreco(int casas, double valor)
{
    return Decimal4::fromDouble(Arredonda(casas, valor));
}

Decimal4 cortaDuasCasas(Decimal4 valor)
{
    // A value of 12.3456 becomes 12.3400 and -1.2399 becomes -1.2300.
    return Decimal4::fromRaw(valor.raw() / 100 * 100);  // integer division drops toward zero
}

Decimal4 precoMarkup(Decimal4 custo, Decimal4 markup)
{
    return arredondaPreco(4, markupExato(custo, markup));
}

Decimal4 percentualMarkup(Decimal4 base, Decimal4 preco)
{
    return arredondaPreco(4, percentualExato(base, preco));
}

std::array<Decimal4, 5> listasDerivadas(int fatModNf, Decimal4 lista1, const PercentuaisListas& percentuais,
                                        std::array<Decimal4, 5> atuais)
{
    const double l1 = lista1.toDouble();
    // Slot i pairs percentuais[i] with LISTA2 to LISTA6 in order; a zero percentage keeps that
    // list's current value. List 1 at 100 with 10 gives 110.
    for (size_t i = 0; i < atuais.size(); ++i) {
        const double p = percentuais[i];
        if (p == 0)
            continue;
        atuais[i] = arredondaPreco(4, l1 + p * l1 / 100);
        if (listasDerivadasCortadas(fatModNf))
            atuais[i] = cortaDuasCasas(atuais[i]);
    }
    return atuais;
}

CamposPreco aplicaEventoPreco(int fatModNf, EventoPreco evento, CamposPreco c, const PercentuaisListas& percentuais)
{
    switch (evento) {
    case EventoPreco::SaiLista1: {
        const auto l = listasDerivadas(fatModNf, c.LISTA1, percentuais, {c.LISTA2, c.LISTA3, c.LISTA4, c.LISTA5, c.LISTA6});
        // LISTA6 may be set from its percentage here and then replaced by precoVendaMudou, since a
        // new list 1 changes the markup.
        c.LISTA2 = l[0], c.LISTA3 = l[1], c.LISTA4 = l[2], c.LISTA5 = l[3], c.LISTA6 = l[4];
        precoVendaMudou(fatModNf, c);
        break;
    }
    case EventoPreco::SaiUltimoCusto:
        custoMudou(fatModNf, c, true);
        break;
    case EventoPreco::SaiMarkup:
    case EventoPreco::SaiCusto:
        custoMudou(fatModNf, c, false);
        break;
    case EventoPreco::SaiPrecoVenda:
        precoVendaMudou(fatModNf, c);
        break;
    case EventoPreco::SaiMarkup2:
        if (temSegundoMarkup(fatModNf))
            c.LISTA2 = precoMarkup(c.ULTIMOCUST, c.LISTA7);
        break;
    case EventoPreco::SaiPrecoVenda2:
        if (temSegundoMarkup(fatModNf))
            c.LISTA7 = percentualMarkup(c.ULTIMOCUST, c.LISTA2);
        break;
    case EventoPreco::EntraEstatisticos:
    case EventoPreco::Gravacao:
        precoVendaMudou(fatModNf, c, true);
        break;
    case EventoPreco::SaiPrecoKg:
    case EventoPreco::SaiFatorPreco:
        // With a zero density LISTA2 is left untouched.
        if (lista2DoPrecoKg(fatModNf) && c.Densidade != 0)
            c.LISTA2 = arredondaPreco(2, c.Densidade * c.CT.toDouble());
        break;
    }
    return c;
}

QString avisoMarkupZerado(int fatModNf, Decimal4 lista6)
{
    return avisaMarkupZerado(fatModNf) && lista6.isZero() ? QString::fromUtf16(kMarkupZerado) : QString();
}

QList<int> listasAlteradas(const CamposPreco& antes, const CamposPreco& depois)
{
    // Only lists 1 to 6 are compared, and each is reported by its 1-based number, so a change in
    // LISTA3 yields 3.
    const std::array<Decimal4 CamposPreco::*, 6> listas = {&CamposPreco::LISTA1, &CamposPreco::LISTA2,
                                                            &CamposPreco::LISTA3, &CamposPreco::LISTA4,
                                                            &CamposPreco::LISTA5, &CamposPreco::LISTA6};
    QList<int> alteradas;
    for (size_t i = 0; i < listas.size(); ++i) {
        if (antes.*listas[i] != depois.*listas[i])
            alteradas << int(i + 1);
    }
    return alteradas;
}

Decimal4 precoCompraLiquido(const CompraPreco& c)
{
    // The order matters, because each percentage applies to the running value: 100 with DescPer 10
    // is 90, DescVlr 5 gives 85, and AcrePer 10 gives 93.5.
    double b = c.PrecoCompra.toDouble();
    b -= b * c.DescPer / 100;
    b -= c.DescVlr.toDouble();
    b += b * c.AcrePer / 100;
    b += b * c.AcrePer2 / 100;
    b += c.AcreVlr1.toDouble();
    b += c.AcreVlr2.toDouble();
    b += b * c.AcrePer3 / 100;
    return arredondaPreco(4, b);
}

Decimal4 precoDaMargem(int fatModNf, Decimal4 base, double fator)
{
    // In percentage mode base 10 with fator 20 gives 12; otherwise the base is divided by the
    // factor, and a zero factor returns the default value.
    if (precoMargemPercentual(fatModNf))
        return cortaDuasCasas(arredondaPreco(4, base.toDouble() * (1 + fator / 100)));
    if (fator == 0)
        return {};
    // Cut from the four-decimal value: 0.7 / 0.1 is 6.9999999999999991 in binary.
    return cortaDuasCasas(arredondaPreco(4, base.toDouble() / fator));
}

std::array<Decimal4, 7> precosDasMargens(int fatModNf, Decimal4 base, const std::array<double, 7>& fatores)
{
    std::array<Decimal4, 7> precos;
    for (size_t i = 0; i < fatores.size(); ++i)
        precos[i] = precoDaMargem(fatModNf, base, fatores[i]);
    return precos;
}

QString recusaFatorMargem(int fatModNf, double fator)
{
    // This follows precoDaMargem: factors are refused only in divisor mode, where zero and
    // negatives are rejected.
    if (precoMargemPercentual(fatModNf))
        return {};
    if (fator == 0)
        return QString::fromUtf16(kFatorMargemZero);
    if (fator < 0)
        return QString::fromUtf16(kFatorMargemNegativo);
    return {};
}

Decimal4 listaDoPreco(Decimal4 preco) { return cortaDuasCasas(preco); }

std::optional<Decimal4> precoAtacadoDoIndice(std::optional<double> indice, Decimal4 precoVarejo)
{
    if (!indice)
        return std::nullopt;
    return arredondaPreco(2, *indice * precoVarejo.toDouble());
}

AlteracaoVarejo aoAlterarVarejo(Decimal4 precoVarejo, std::optional<double> indice)
{
    // LISTA2 is filled only when an index exists; index 0.9 over a retail price of 10 gives a
    // wholesale price and a LISTA2 of 9.00.
    AlteracaoVarejo a{listaDoPreco(precoVarejo), precoAtacadoDoIndice(indice, precoVarejo), std::nullopt};
    if (a.PrecoAtacado)
        a.LISTA2 = listaDoPreco(*a.PrecoAtacado);
    return a;
}

Decimal4 custoUnitarioEntrada(double vlrCusto, double quantidade)
{
    // A cost of zero or below, or a zero quantity, gives the default value instead of a division.
    if (vlrCusto <= 0 || quantidade == 0)
        return {};
    return arredondaPreco(4, vlrCusto / quantidade);
}

Decimal4 precoUnitarioEntrada(double btIcms, double biIcms, double boIcms, double quantidade)
{
    // The three ICMS bases are summed before dividing; a sum of zero or below, or a zero quantity,
    // gives the default value.
    const double soma = btIcms + biIcms + boIcms;
    if (soma <= 0 || quantidade == 0)
        return {};
    return arredondaPreco(4, soma / quantidade);
}

}  // namespace pcp
