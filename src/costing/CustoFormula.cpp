/*
 * The four-decimal money arithmetic of the formula cost. It rounds doubles to ten-thousandths,
 * computes a component's share, and builds the formula and product prices with the 7 % increase
 * and the branch's factors. It also reads and formats dollar figures.
 */
#include "CustoFormula.h"

#include "Formats.h"
#include "L_Critica.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

Decimal4 d4(double v) { return dezMilesimos(v); }

const Decimal4 kSemIcms = Decimal4::fromRaw(8300);  // 0.83

}  // namespace

Decimal4 dezMilesimos(double valor)
{
    const double e = valor * 10000.0;
    // Fast path: scale by 10000 and round from the floor. Values whose fraction lies within 1e-6
    // of a half, or whose scaled size reaches 1e12, go to fromDouble. Example: 1.23456 scales to
    // 12345.6, the fraction 0.6 is over a half, and the raw value becomes 12346.
    if (std::fabs(e) < 1e12) {
        const double piso = std::floor(e);
        const double fracao = e - piso;
        if (std::fabs(fracao - 0.5) > 1e-6)
            return Decimal4::fromRaw(qint64(fracao > 0.5 ? piso + 1 : piso));
    }
    return Decimal4::fromDouble(valor);
}

Decimal4 valorComponente(double custoDolar, double percentual)
{
    return valorComponente(d4(custoDolar), percentual);  // a money value: four decimals
}

Decimal4 valorComponente(Decimal4 custo, double percentual)
{
    if (custo <= Decimal4() || percentual <= 0)
        return {};
    // The product is rounded to ten-thousandths before the division by 100. Example: a cost of
    // 2.5000 at 12.5 % gives 31.2500, then 0.3125.
    const Decimal4 produto = d4(custo.toDouble() * percentual);
    return produto / Decimal4::fromInt(100);
}

Decimal4 semIcms(Decimal4 valor) { return valor * kSemIcms; }

CustoFormulaReais custoFormula(Decimal4 total, double dolar, const Fatores& fatores)
{
    CustoFormulaReais c;
    c.total = total;
    // Dollar × T is rounded to four decimals, raised 7 %, then rounded to two. Factor prices keep
    // four decimals here, but only two in custoProduto.
    c.reais = d4(Arredonda(2, d4(dolar * total.toDouble()).toDouble() * 1.07));
    for (size_t i = 0; i < fatores.size(); ++i)
        c.precos[i] = d4(Arredonda(4, fatores[i] * c.reais.toDouble()));
    return c;
}

CustoProdutoReais custoProduto(double lista6, double dolar, const Fatores& fatores)
{
    CustoProdutoReais c;
    c.reais = d4(Arredonda(2, d4(dolar * d4(lista6).toDouble()).toDouble() * 1.07));
    for (size_t i = 0; i < fatores.size(); ++i)
        c.precos[i] = d4(Arredonda(2, fatores[i] * c.reais.toDouble()));
    return c;
}

Decimal4 custoEmReais(Decimal4 custoDolar, double dolar) { return d4(custoDolar.toDouble() * dolar); }

double leValorDolar(const QString& texto)
{
    const double valor = toNumber(texto);
    if (valor <= 0)
        throw ConversionError(u"O valor do dolar deve ser maior que zero"_s);
    // the most the query's "Dolar" box holds (###,##0.0000)
    if (valor > 999999.9999)
        throw ConversionError(u"O valor do dolar deve ser no máximo 999.999,9999"_s);
    return valor;
}

QString formataCusto(int largura, Decimal4 valor)
{
    return formatText(u"%"_s + QString::number(largura) + u".4n"_s, {valor.toDouble()});
}

}  // namespace pcp
