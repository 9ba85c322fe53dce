// The arithmetic of the cost query: component values, the formula line
// with its factor prices, the product line, the typed dollar value and the
// query's number formats.
#include "CustoFormula.h"
#include "Formats.h"

#include <gtest/gtest.h>

namespace pcp::test {
namespace {

using namespace Qt::Literals::StringLiterals;

double d(Decimal4 v) { return v.toDouble(); }

// 60 % at 2.5000 and 40 % at 1.0000 dollars, dollar value 3.0000, Fator1 1.5.
TEST(CustoFormula, PricesTheFormulaInLocalMoneyWithItsFactors)
{
    const Decimal4 v1 = valorComponente(2.5, 60), v2 = valorComponente(1.0, 40);
    EXPECT_EQ(d(v1), 1.5);
    EXPECT_EQ(d(v2), 0.4);
    const CustoFormulaReais c = custoFormula(v1 + v2, 3.0, {1.5, 2.0, 0, 0, 0});
    EXPECT_EQ(d(c.total), 1.9);
    EXPECT_EQ(d(c.reais), 6.10);  // Arredonda(2, 5.7000 × 1.07 = 6.099)
    EXPECT_EQ(d(semIcms(c.reais)), 5.063);
    EXPECT_EQ(d(c.precos[0]), 9.15);
    EXPECT_EQ(d(c.precos[1]), 12.2);
    EXPECT_EQ(d(c.precos[2]), 0);
    EXPECT_EQ(d(semIcms(c.total)), 1.577);
    EXPECT_EQ(formataCusto(10, c.reais), u"    6,1000"_s);
    EXPECT_EQ(formataCusto(10, semIcms(c.reais)), u"    5,0630"_s);
    EXPECT_EQ(formataCusto(10, c.precos[0]), u"    9,1500"_s);
    EXPECT_EQ(formataCusto(12, Decimal4::fromDouble(12345.6789)), u" 12.345,6789"_s);
}

// Shares that do not add up to 100 are taken as they stand.
TEST(CustoFormula, DoesNotNormaliseTheShares)
{
    const Decimal4 t = valorComponente(2.0, 50) + valorComponente(2.0, 30);
    EXPECT_EQ(d(t), 1.6);  // not 2.0
    EXPECT_EQ(d(custoFormula(t, 2.0, {}).reais), 3.42);  // 3.2 × 1.07 = 3.424
}

TEST(CustoFormula, ComponentValueRoundsEachProductToTheTenThousandth)
{
    const struct {
        const char* nome;
        double custo, percentual, valor;
    } casos[] = {
        {"no cost", 0, 50, 0},
        {"blank share", 2.5, 0, 0},
        {"negative cost", -1, 50, 0},
        {"negative share", 1, -50, 0},
        // the cost is a money value: 1.23456 is 1.2346; 1.2346 × 33.3333 = 41.1533 (to the
        // ten-thousandth), / 100 = 0.4115
        {"cost with more decimals", 1.23456, 33.3333, 0.4115},
        // 0.0001 × 50 / 100 = 0.00005: half up
        {"half a ten-thousandth", 0.0001, 50, 0.0001},
    };
    for (const auto& c : casos)
        EXPECT_EQ(d(valorComponente(c.custo, c.percentual)), c.valor) << c.nome;
}

// The product line keeps 2 decimals in its factor prices, half up.
TEST(CustoFormula, PricesTheProductWithTwoDecimals)
{
    const CustoProdutoReais p = custoProduto(2.5, 3.0, {1.5, 0.333, 0, 0, 0});
    EXPECT_EQ(d(p.reais), 8.03);       // 7.5 × 1.07 = 8.025
    EXPECT_EQ(d(p.precos[0]), 12.05);  // 12.045
    EXPECT_EQ(d(p.precos[1]), 2.67);   // 2.67399
}

TEST(CustoFormula, RollUpMoneyIsTheDollarCostTimesTheValue)
{
    EXPECT_EQ(d(custoEmReais(Decimal4::fromDouble(3.08), 5.52)), 17.0016);
    EXPECT_EQ(d(custoEmReais(Decimal4::fromDouble(1.2345), 2.93)), 3.6171);  // 3.617085
}

TEST(CustoFormula, ReadsATypedDollarValue)
{
    EXPECT_EQ(leValorDolar(u"5,52"_s), 5.52);
    EXPECT_EQ(leValorDolar(u"5.52"_s), 5.52);
    EXPECT_EQ(leValorDolar(u"999.999,9999"_s), 999999.9999);
    const struct {
        QString texto, mensagem;
    } recusas[] = {
        {u"abc"_s, u"'abc' não é um número válido"_s},
        {u"-3"_s, u"O valor do dolar deve ser maior que zero"_s},
        {u"0"_s, u"O valor do dolar deve ser maior que zero"_s},
        {u"1000000"_s, u"O valor do dolar deve ser no máximo 999.999,9999"_s},
    };
    for (const auto& r : recusas) {
        try {
            leValorDolar(r.texto);
            ADD_FAILURE() << "accepted " << r.texto.toStdString();
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.message(), r.mensagem);
        }
    }
}

// The roll-up's quick rounding gives what Decimal4 gives, ties included.
TEST(CustoFormula, QuickRoundingAgreesWithDecimal4)
{
    QList<double> valores = {0.00005, 1.23455, 2.675, -2.675, 0.12345, 1e11 + 0.00005, 5.7 * 1.07, 3.0 * 2.93,
                             1.2346 * 33.3333, 0.1 + 0.2, -0.00005, 41.15325};
    for (int i = 0; i < 20000; ++i)
        valores << (i - 10000) * 0.000037 + i * 1e-9 << i * 0.00005 << i * 1.0001 / 3;
    for (double v : valores)
        EXPECT_EQ(dezMilesimos(v).raw(), Decimal4::fromDouble(v).raw()) << v;
}

}  // namespace
}  // namespace pcp::test
