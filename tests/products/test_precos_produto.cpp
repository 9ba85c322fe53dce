// The register's price rules: derived lists, markups, the purchase-price
// calculator's margins, wholesale and retail prices, and the receipts' unit
// figures. Rounding against cutting is checked at x.xx5 and just below it.
#include "PrecosProduto.h"

#include <gtest/gtest.h>

#include <vector>

namespace pcp::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Short converters, so the case tables can hold plain doubles and the results can be compared with
// them.
Decimal4 D(double v) { return Decimal4::fromDouble(v); }
double d(Decimal4 v) { return v.toDouble(); }

// ---- rounding and cutting ---------------------------------------------------------------

TEST(PrecoArredondamento, RoundsHalfUpAndCutsDown)
{
    // arredondaPreco rounds half up and cortaDuasCasas drops digits. For example, 116.875 rounds
    // to 116.88 and cuts to 116.87, 19.999 rounds to 20.00 and cuts to 19.99, and 0.005 rounds to
    // 0.01 but cuts to 0.
    struct Caso {
        double valor, arredondado, cortado;
    } casos[] = {
        {116.875, 116.88, 116.87},
        {11.235, 11.24, 11.23},
        {11.2349, 11.23, 11.23},
        {19.999, 20.00, 19.99},
        {0.005, 0.01, 0.00},
        {12.0, 12.0, 12.0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(d(arredondaPreco(2, c.valor)), c.arredondado) << c.valor;
        EXPECT_EQ(d(cortaDuasCasas(D(c.valor))), c.cortado) << c.valor;
    }
    // Six decimals reach Arredonda unrounded: x.xx4999 stays below the half.
    EXPECT_EQ(d(arredondaPreco(2, 11.234999)), 11.23);
    EXPECT_EQ(d(cortaDuasCasas(D(-1.239))), -1.23);  // dropping digits, toward zero
}

// ---- markup percentage ----------------------------------------------------------------------

TEST(PrecoPercentualMarkup, PercentageOverTheBaseAndZeroWhenEitherIsZero)
{
    // The markup is the price over the base in percent, kept to four decimals. From 8 to 10 it is
    // 25, from 3 to 4 it is 33.3333, and from 10 to 8 it is −20. A zero base or a zero price gives
    // 0 rather than a division.
    struct Caso {
        double base, preco, percentual;
    } casos[] = {
        {8, 10, 25}, {8, 12, 50}, {3, 4, 33.3333}, {10, 8, -20}, {0, 10, 0}, {10, 0, 0}, {0, 0, 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(d(percentualMarkup(D(c.base), D(c.preco))), c.percentual) << c.base << " " << c.preco;
    // precoMarkup goes the other way: a base of 8 with a 25 % markup gives a price of 10.
    EXPECT_EQ(d(precoMarkup(D(8), D(25))), 10);
    EXPECT_EQ(d(precoMarkup(D(10), D(12.3499))), 11.235);  // 11.23499 to four decimals
}

// ---- derived lists ------------------------------------------------------------------------

TEST(PrecoListasDerivadas, AddTheBranchPercentagesToListOne)
{
    // The current values of lists 2 to 6 are 1 to 5. A percentage of 0 keeps the current value.
    // Otherwise the list is list 1 plus its percentage: 12.50 plus 10 % gives 13.75. Variant 47
    // cuts the result to two decimals, so 11.2345 becomes 11.23 and 11.235 also becomes 11.23.
    const std::array<Decimal4, 5> atuais = {D(1), D(2), D(3), D(4), D(5)};
    struct Caso {
        const char* nome;
        int variante;
        double lista1;
        PercentuaisListas p;
        std::array<double, 5> esperado;
    } casos[] = {
        {"percentage 0 leaves the list", 1, 12.50, {10, 0, 0, 0, 0}, {13.75, 2, 3, 4, 5}},
        {"every list", 1, 10, {10, 20, -10, 100, 0.5}, {11, 12, 9, 20, 10.05}},
        {"four decimals", 1, 10, {12.345, 0, 0, 0, 0}, {11.2345, 2, 3, 4, 5}},
        {"variant 47 cuts", 47, 10, {12.345, 0, 0, 0, 0}, {11.23, 2, 3, 4, 5}},
        {"variant 47 cuts x.xx5", 47, 10, {12.35, 0, 0, 0, 0}, {11.23, 2, 3, 4, 5}},
        // Rounded to four decimals first (11.23996 is 11.2400), then cut.
        {"variant 47 cuts after rounding to 4", 47, 10, {12.3996, 0, 0, 0, 0}, {11.24, 2, 3, 4, 5}},
        {"variant 47 leaves a 0 list", 47, 10, {0, 0, 0, 0, 0}, {1, 2, 3, 4, 5}},
    };
    for (const auto& c : casos) {
        const auto l = listasDerivadas(c.variante, D(c.lista1), c.p, atuais);
        for (size_t i = 0; i < l.size(); ++i)
            EXPECT_EQ(d(l[i]), c.esperado[i]) << c.nome << ", LISTA" << i + 2;
    }
}

// ---- markup events ------------------------------------------------------------------------------

std::string texto(const CamposPreco& c)
{
    return u"U=%1 CI=%2 CT=%3 Dens=%4 L1=%5 L2=%6 L3=%7 L4=%8 L5=%9 L6=%10 L7=%11"_s
        .arg(d(c.ULTIMOCUST))
        .arg(d(c.CustoIntermediario))
        .arg(d(c.CT))
        .arg(c.Densidade)
        .arg(d(c.LISTA1))
        .arg(d(c.LISTA2))
        .arg(d(c.LISTA3))
        .arg(d(c.LISTA4))
        .arg(d(c.LISTA5))
        .arg(d(c.LISTA6))
        .arg(d(c.LISTA7))
        .toStdString();
}

using Mudanca = std::pair<Decimal4 CamposPreco::*, double>;

// A case names a variant and an event, gives the input fields, and lists the changed fields as
// member-pointer and value pairs. The list percentages default to all zero.
struct CasoEvento {
    const char* nome;
    int variante;
    EventoPreco evento;
    CamposPreco entrada;
    std::vector<Mudanca> mudancas;  // every other field must stay as it was
    PercentuaisListas percentuais{};
};

// Gives gtest the case name to print for each parameter, instead of the raw struct bytes.
void PrintTo(const CasoEvento& c, std::ostream* os) { *os << c.nome; }

class PrecoEventos : public ::testing::TestWithParam<CasoEvento> {};

// The expected fields are the input with only the listed changes applied. The whole text dumps are
// compared, so a field changed by mistake also fails the test.
TEST_P(PrecoEventos, ChangeOnlyTheirFields)
{
    const CasoEvento& c = GetParam();
    CamposPreco esperado = c.entrada;
    for (const auto& [campo, valor] : c.mudancas)
        esperado.*campo = D(valor);
    EXPECT_EQ(texto(aplicaEventoPreco(c.variante, c.evento, c.entrada, c.percentuais)), texto(esperado));
}

using E = EventoPreco;
using C = CamposPreco;
// Shorthands for the lists that the cases change. List 5 is never expected to change, so it has
// none.
constexpr auto L1 = &C::LISTA1, L2 = &C::LISTA2, L3 = &C::LISTA3, L4 = &C::LISTA4, L6 = &C::LISTA6, L7 = &C::LISTA7;

// A product whose lists all hold something, so a list written by mistake shows.
C produto(double u, double l1, double l6, double l7 = 0)
{
    // Lists 2 to 5 hold the fixed values 2 to 5, while the intermediate cost, CT and density start
    // at zero.
    return {.ULTIMOCUST = D(u), .CustoIntermediario = D(0), .CT = D(0), .Densidade = 0, .LISTA1 = D(l1),
            .LISTA2 = D(2), .LISTA3 = D(3), .LISTA4 = D(4), .LISTA5 = D(5), .LISTA6 = D(l6), .LISTA7 = D(l7)};
}

// Worked example for variant 160: a last cost of 8 with the markup in list 6 at 25 gives list 1 =
// 10, and list 7 at 50 gives list 2 = 12. For variant 81, cost 10 plus 20 % gives 12, but list 1
// stays at 15, list 2 = 15 × 0.95 = 14.25, list 3 = 15 × 1.25 = 18.75 and list 4 = 17.81. For
// variant 121, CT 3.5 × density 1.2 gives list 2 = 4.20, and 2.05 × 0.5 = 1.025 gives 1.03.
INSTANTIATE_TEST_SUITE_P(
    PrecoMarkup, PrecoEventos,
    ::testing::Values(
        CasoEvento{"160 last cost sets lists 1 and 2", 160, E::SaiUltimoCusto, produto(8, 1, 25, 50), {{L1, 10}, {L2, 12}}},
        CasoEvento{"160 markup sets list 1 only", 160, E::SaiMarkup, produto(8, 1, 25, 50), {{L1, 10}}},
        CasoEvento{"160 sale price sets the markup", 160, E::SaiPrecoVenda, produto(8, 12, 25), {{L6, 50}}},
        CasoEvento{"160 markup 2", 160, E::SaiMarkup2, produto(8, 1, 25, 50), {{L2, 12}}},
        CasoEvento{"160 sale price 2", 160, E::SaiPrecoVenda2, [] { C c = produto(8, 1, 25); c.LISTA2 = D(10); return c; }(), {{L7, 25}}},
        CasoEvento{"171 keeps four decimals", 171, E::SaiUltimoCusto, produto(10, 1, 12.3499, 50), {{L1, 11.235}}},
        CasoEvento{"170 rounds x.xx5 up", 170, E::SaiUltimoCusto, produto(10, 1, 12.35), {{L1, 11.24}}},
        // 11.23499 is rounded once: through 11.2350 it would become 11.24.
        CasoEvento{"170 rounds just below x.xx5 down", 170, E::SaiUltimoCusto, produto(10, 1, 12.3499), {{L1, 11.23}}},
        CasoEvento{"175 cost box", 175, E::SaiCusto, produto(9.9999, 1, 12.35), {{L1, 11.23}}},
        CasoEvento{"170 markup rounded to 2", 170, E::SaiPrecoVenda, produto(3, 4, 0), {{L6, 33.33}}},
        // 12.344999 % is rounded once: through 12.3450 it would become 12.35.
        CasoEvento{"175 markup just below the half", 175, E::SaiPrecoVenda, produto(10000, 11234.4999, 0), {{L6, 12.34}}},
        CasoEvento{"170 markup with no cost is 0", 170, E::SaiPrecoVenda, produto(0, 12, 40), {{L6, 0}}},
        CasoEvento{"150 markup over the intermediate cost", 150, E::SaiPrecoVenda,
                   [] { C c = produto(99, 10, 7); c.CustoIntermediario = D(8); return c; }(), {{L6, 25}}},
        CasoEvento{"150 on showing Estatísticos", 150, E::EntraEstatisticos,
                   [] { C c = produto(99, 3, 7); c.CustoIntermediario = D(2); return c; }(), {{L6, 50}}},
        CasoEvento{"150 on save, no intermediate cost", 150, E::Gravacao, produto(99, 10, 7), {{L6, 0}}},
        CasoEvento{"81 price never goes down", 81, E::SaiUltimoCusto, produto(10, 15, 20),
                   {{L1, 15}, {L2, 14.25}, {L3, 18.75}, {L4, 17.81}}},
        CasoEvento{"81 price goes up", 81, E::SaiMarkup, produto(10, 11, 20), {{L1, 12}, {L2, 11.40}, {L3, 15}, {L4, 14.25}}},
        // List 3 is 12.495125: list 4 is 11.87036875, 11.87 (from 12.50 it would be 11.88).
        CasoEvento{"81 list 4 from the unrounded list 3", 81, E::SaiCusto, produto(0, 9.9961, 0),
                   {{L1, 10}, {L2, 9.50}, {L3, 12.50}, {L4, 11.87}}},
        CasoEvento{"121 price per kg", 121, E::SaiPrecoKg,
                   [] { C c = produto(0, 1, 0); c.CT = D(3.5); c.Densidade = 1.2; return c; }(), {{L2, 4.20}}},
        CasoEvento{"121 factor rounds x.xx5 up", 121, E::SaiFatorPreco,
                   [] { C c = produto(0, 1, 0); c.CT = D(2.05); c.Densidade = 0.5; return c; }(), {{L2, 1.03}}},
        CasoEvento{"121 factor 0 leaves list 2", 121, E::SaiFatorPreco,
                   [] { C c = produto(0, 1, 0); c.CT = D(3.5); return c; }(), {}},
        CasoEvento{"variant without markup rules", 1, E::SaiUltimoCusto, produto(8, 1, 25, 50), {}},
        CasoEvento{"171 has no sale-price rule", 171, E::SaiPrecoVenda, produto(8, 12, 25), {}},
        CasoEvento{"160 does not round", 160, E::SaiPrecoVenda, produto(3, 4, 0), {{L6, 33.3333}}},
        CasoEvento{"121 ignores the last cost", 121, E::SaiUltimoCusto, produto(8, 1, 25, 50), {}},
        CasoEvento{"list 1 derives and then sets the markup", 160, E::SaiLista1, produto(8, 12, 0),
                   {{L2, 13.2}, {L6, 50}}, {10, 0, 0, 0, 0}},
        CasoEvento{"list 1 derives list 6 where no markup rule follows", 1, E::SaiLista1, produto(8, 10, 0),
                   {{L2, 11}, {L6, 15}}, {10, 0, 0, 0, 50}}));

// ---- save warning and client prices ------------------------------------------------------------

TEST(PrecoAvisos, ZeroMarkupWarnsInItsVariantsOnly)
{
    // The zero-markup warning is given only by variants 160, 170, 175 and 81, and only for a
    // markup of exactly 0. Even 0.0001 counts as set.
    for (const int v : {160, 170, 175, 81}) {
        EXPECT_EQ(avisoMarkupZerado(v, D(0)), u"Mark Up zerado, verifique preço de venda!"_s) << v;
        EXPECT_TRUE(avisoMarkupZerado(v, D(0.0001)).isEmpty()) << v;
    }
    for (const int v : {150, 171, 1})
        EXPECT_TRUE(avisoMarkupZerado(v, D(0)).isEmpty()) << v;
}

// Client prices are updated for variants 86 and 239 but not for 132. Only lists 1 to 6 are
// compared, so the change to list 7 is never reported, and identical fields give an empty list.
TEST(PrecoClientes, ListsOneToSixThatChanged)
{
    EXPECT_TRUE(atualizaPrecosClientes(86));
    EXPECT_TRUE(atualizaPrecosClientes(239));
    EXPECT_FALSE(atualizaPrecosClientes(132));
    const C antes = produto(10, 15, 20, 1);
    C depois = aplicaEventoPreco(81, E::SaiUltimoCusto, antes);  // list 1 stays, 2 to 4 move
    depois.LISTA7 = D(99);  // list 7 has no client price
    EXPECT_EQ(listasAlteradas(antes, depois), (QList<int>{2, 3, 4}));
    EXPECT_TRUE(listasAlteradas(antes, antes).isEmpty());
}

// ---- purchase-price calculator --------------------------------------------------------------

TEST(PrecoCalculadora, NetPurchasePriceAppliesDiscountsAndSurchargesInOrder)
{
    // Worked example: 100 minus 10 % is 90, minus 5 is 85, plus 10 % is 93.5. The percentage
    // discount comes before the amount discount, so 50 becomes 25 and then 20.
    struct Caso {
        const char* nome;
        CompraPreco compra;
        double base;
    } casos[] = {
        {"discounts then surcharge 1", {.PrecoCompra = D(100), .DescPer = 10, .DescVlr = D(5), .AcrePer = 10}, 93.5},
        // 200 +10 % = 220, +10 % = 242, +5 +2 = 249, +10 % = 273.9: surcharge 3 comes after the amounts.
        {"surcharge 3 last",
         {.PrecoCompra = D(200), .AcrePer = 10, .AcrePer2 = 10, .AcrePer3 = 10, .AcreVlr1 = D(5), .AcreVlr2 = D(2)}, 273.9},
        {"percent discount before the amount", {.PrecoCompra = D(50), .DescPer = 50, .DescVlr = D(5)}, 20},
        {"four decimals", {.PrecoCompra = D(10), .DescPer = 3.33333}, 9.6667},
        {"nothing bought", {}, 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(d(precoCompraLiquido(c.compra)), c.base) << c.nome;
}

TEST(PrecoCalculadora, MarginPricesReadTheFactorAsTheVariantDoes)
{
    struct Caso {
        const char* nome;
        int variante;
        double base, fator, preco;
    } casos[] = {
        {"divides and cuts x.xx5", 132, 93.5, 0.8, 116.87},
        {"277 divides too", 277, 93.5, 0.8, 116.87},
        {"no cent lost to binary noise", 132, 0.7, 0.1, 7.00},
        {"cut below the half", 132, 10, 0.3, 33.33},
        {"a factor not set gives no price", 132, 93.5, 0, 0},
        {"86 adds the percentage", 86, 100, 20, 120},
        {"239 cuts x.xx5", 239, 93.5, 25, 116.87},
        {"86 factor 0 is the base", 86, 93.5, 0, 93.5},
    };
    for (const auto& c : casos)
        EXPECT_EQ(d(precoDaMargem(c.variante, D(c.base), c.fator)), c.preco) << c.nome;

    // The seven margins apply the same rule one factor at a time. For example, 100 / 0.7 =
    // 142.857… is cut to 142.85.
    const auto m = precosDasMargens(132, D(100), {0.8, 0.75, 0.7, 0.65, 0.6, 0.55, 0.5});
    const double esperado[] = {125, 133.33, 142.85, 153.84, 166.66, 181.81, 200};
    for (size_t i = 0; i < m.size(); ++i)
        EXPECT_EQ(d(m[i]), esperado[i]) << "margin " << i + 1;
}

// An empty string means the factor is accepted. The dividing variants refuse zero and negative
// factors, while the percentage variants accept any value.
TEST(PrecoCalculadora, RefusesAFactorThatCannotDivide)
{
    struct Caso {
        int variante;
        double fator;
        QString recusa;
    } casos[] = {
        {132, 0, u"Fator de margem não pode ser zero"_s},
        {277, 0, u"Fator de margem não pode ser zero"_s},
        {132, -0.8, u"Fator de margem não pode ser negativo"_s},
        {132, 0.8, {}},
        {277, 1.5, {}},
        {86, 0, {}},    // a percentage of 0: the price is the base
        {239, -10, {}}, // a percentage under the base
    };
    for (const auto& c : casos)
        EXPECT_EQ(recusaFatorMargem(c.variante, c.fator), c.recusa) << c.variante << " " << c.fator;
}

TEST(PrecoCalculadora, RetailAndWholesalePricesSetTheLists)
{
    // 19.999 cut to 19.99; 0.9 × 19.999 = 17.9991 rounded to 18.00.
    AlteracaoVarejo a = aoAlterarVarejo(D(19.999), 0.9);
    EXPECT_EQ(d(a.LISTA1), 19.99);
    ASSERT_TRUE(a.PrecoAtacado && a.LISTA2);
    EXPECT_EQ(d(*a.PrecoAtacado), 18.00);
    EXPECT_EQ(d(*a.LISTA2), 18.00);

    // 0.5 × 10.05 = 5.025: the wholesale price rounds x.xx5 up.
    a = aoAlterarVarejo(D(10.05), 0.5);
    EXPECT_EQ(d(a.LISTA1), 10.05);
    EXPECT_EQ(d(*a.PrecoAtacado), 5.03);
    EXPECT_EQ(d(*a.LISTA2), 5.03);

    a = aoAlterarVarejo(D(19.999), std::nullopt);  // index not in Indices
    EXPECT_EQ(d(a.LISTA1), 19.99);
    EXPECT_FALSE(a.PrecoAtacado);
    EXPECT_FALSE(a.LISTA2);

    // listaDoPreco cuts to two decimals, so 12.3459 becomes 12.34. With no index there is no
    // wholesale price, and an index of 1.1 on a price of 10 gives 11.
    EXPECT_EQ(d(listaDoPreco(D(12.3459))), 12.34);
    EXPECT_EQ(precoAtacadoDoIndice(std::nullopt, D(10)), std::nullopt);
    EXPECT_EQ(d(*precoAtacadoDoIndice(1.1, D(10))), 11);
    EXPECT_EQ(QString::fromUtf16(kIndiceNaoCadastrado), u"Índice não cadastrado!"_s);
}

// ---- receipts ------------------------------------------------------------------------------------

TEST(PrecoEntradas, UnitCostAndPriceOfAReceipt)
{
    // The unit cost is the cost divided by the quantity. The unit price is the three tax bases
    // summed and divided by the quantity: (20 + 5 + 5) / 10 = 3. Both are kept to four decimals,
    // so 10 / 3 gives 3.3333. A negative total or a zero quantity gives 0.
    struct Caso {
        const char* nome;
        double custo, bt, bi, bo, quantidade, custoUnit, precoUnit;
    } casos[] = {
        {"both figures", 30, 20, 5, 5, 10, 3, 3},
        {"four decimals", 10, 10, 0, 0, 3, 3.3333, 3.3333},
        {"no cost, no tax bases", 0, 0, 0, 0, 10, 0, 0},
        {"negative values give 0", -30, -20, 5, 5, 10, 0, 0},
        {"quantity 0 gives 0, never a division by zero", 30, 20, 5, 5, 0, 0, 0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(d(custoUnitarioEntrada(c.custo, c.quantidade)), c.custoUnit) << c.nome;
        EXPECT_EQ(d(precoUnitarioEntrada(c.bt, c.bi, c.bo, c.quantidade)), c.precoUnit) << c.nome;
    }
}

}  // namespace
}  // namespace pcp::test
