// The purchase-price calculator of the page "Preços": the net price and the
// margin prices of a row, the factor change over every row, the retail and
// wholesale prices that become the product's lists, and the page in the
// register.
#include "CadastroFixture.h"
#include "CalculadoraPrecos.h"
#include "PrecosProduto.h"
#include "PaginaPrecos.h"
#include "RecordLocks.h"
#include "TableCursor.h"

#include <QTableView>

using namespace pcp;
using namespace pcp::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Fixture whose helpers set the Margens factors, create a product with its price row, add Indices
// entries, drive alteraCampoPreco one field at a time and read Precos and Estproma of branch 1
// back as joined text.
class Calculadora : public CadastroFixture {
protected:
    // Every calculation context uses the fixture's store and branch 1. Only the variant changes,
    // 132 unless given, and the pricing rules checked below differ by it.
    ContextoCalculadora ctx(int variante = 132) { return {store, 1, variante}; }
    // Margens with the given factors; the product and its calculator row.
    void fatores(const std::array<double, 7>& f)
    {
        // Deleting first leaves a single Margens row holding exactly these seven factors, so no
        // earlier row can be read instead.
        exec(u"DELETE FROM Margens"_s);
        QVariantMap m;
        for (int i = 0; i < 7; ++i)
            m.insert(u"Margem%1"_s.arg(i + 1), f[size_t(i)]);
        linha(u"Margens"_s, m);
    }
    // The product is written with brand BOA VISTA, and its Precos row is prepared with the same
    // name and brand, so the row starts in step with Estproma.
    void linhaDe(qint64 codigo, const QString& nome = u"VERNIZ"_s)
    {
        produtoCompleto(codigo, nome, {{u"MARCA"_s, u"BOA VISTA"_s}});
        preparaLinhaPreco(ctx(), codigo, nome, u"BOA VISTA"_s);
    }
    void indice(int codigo, double fator) { linha(u"Indices"_s, {{u"Codigo"_s, codigo}, {u"Indice"_s, fator}}); }
    // The expected strings show columns joined by '|', with a NULL column as an empty field, e.g.
    // "|" for two empty prices.
    QString precos(qint64 codigo, const QString& campos)
    {
        return linhas(u"SELECT %1 FROM Precos WHERE Filial = 1 AND Cod_Reduz = %2"_s.arg(campos).arg(codigo));
    }
    QString doProduto(qint64 codigo, const QString& campos)
    {
        return linhas(u"SELECT %1 FROM Estproma WHERE Filial = 1 AND Cod_Reduz = %2"_s.arg(campos).arg(codigo));
    }
    // Each field goes through its own alteraCampoPreco call in the QVariantMap's key order, which
    // is alphabetical, not the order the test writes them in. The same screen callback, if any, is
    // passed to every call.
    void altera(qint64 codigo, const QVariantMap& campos, int variante = 132, const ProdutoNaTela& tela = {})
    {
        for (auto it = campos.begin(); it != campos.end(); ++it)
            alteraCampoPreco(ctx(variante), codigo, it.key(), it.value(), tela);
    }
};

// ---- net price and margin prices -------------------------------------------------------------

struct CasoLinha {
    const char* nome;
    int variante;
    double fator1;
    QVariantMap compra;
    QString liquidoEMargem1;  // PrecoCompraLiq|Margem1
};

class CalculadoraLinha : public Calculadora, public ::testing::WithParamInterface<CasoLinha> {};

// PrecoCompraLiq must also reach the product as ULTIMOCUST. Margin 2 uses factor 0.75 in every
// case, so it is checked through precoDaMargem against the stored net price rather than a literal.
TEST_P(CalculadoraLinha, RecomputesTheRowAndTheLastCostOfItsProduct)
{
    const CasoLinha& c = GetParam();
    fatores({c.fator1, 0.75, 0, 0, 0, 0, 0});
    linhaDe(10);
    altera(10, c.compra, c.variante);
    // In PercentageOverTheBaseIn86 the factor 30 is a percentage added to the base, so 93.5 plus
    // 30 % gives 121.55. FactorNotSetYetGivesZero keeps the net price 50 with margin 0.
    EXPECT_EQ(precos(10, u"PrecoCompraLiq, Margem1"_s), c.liquidoEMargem1);
    EXPECT_EQ(precos(10, u"PrecoCompraLiq"_s), doProduto(10, u"ULTIMOCUST"_s));
    // margin 2 by the same rule; a factor still 0 gives 0 where it divides
    const Decimal4 base = Decimal4::fromDouble(sql(u"SELECT PrecoCompraLiq FROM Precos"_s).toDouble());
    EXPECT_DOUBLE_EQ(sql(u"SELECT Margem2 FROM Precos"_s).toDouble(),
                     precoDaMargem(c.variante, base, 0.75).toDouble());
    // Margem3's factor is 0 in every case. Under 86 that means the base plus 0 %, so the expected
    // value is the base itself; elsewhere it is 0.
    EXPECT_DOUBLE_EQ(sql(u"SELECT Margem3 FROM Precos"_s).toDouble(), c.variante == 86 ? base.toDouble() : 0.0);
}

// 100 less 10 % is 90, less 5 is 85, plus 10 % is 93.5. Over 0.8 that gives 116.875, stored as
// 116.87, so the margin price is cut to two places. In the second case 200 raised 5 % is 210, plus
// 2 and 3 is 215, plus 10 % is 236.5, and over 0.5 that is 473. Each case's nome becomes the
// test-name suffix, so it must stay a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Casos, CalculadoraLinha,
    ::testing::Values(
        CasoLinha{"DiscountsAndFirstSurchargeDivided", 132, 0.8,
                  {{u"PrecoCompra"_s, 100}, {u"DescPer"_s, 10}, {u"DescVlr"_s, 5}, {u"AcrePer"_s, 10}},
                  u"93.5|116.87"_s},
        CasoLinha{"EverySurchargeInItsOrder", 277, 0.5,
                  {{u"PrecoCompra"_s, 200}, {u"AcrePer2"_s, 5}, {u"AcreVlr1"_s, 2}, {u"AcreVlr2"_s, 3},
                   {u"AcrePer3"_s, 10}},
                  u"236.5|473"_s},
        CasoLinha{"PercentageOverTheBaseIn86", 86, 30,
                  {{u"PrecoCompra"_s, 100}, {u"DescPer"_s, 10}, {u"DescVlr"_s, 5}, {u"AcrePer"_s, 10}},
                  u"93.5|121.55"_s},
        CasoLinha{"FactorNotSetYetGivesZero", 132, 0, {{u"PrecoCompra"_s, 50}}, u"50|0"_s}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Calculadora, TheProductOnTheRegistersScreenGetsItsValuesThereNotInItsRow)
{
    fatores({0.8, 0, 0, 0, 0, 0, 0});
    linhaDe(10);
    QVariantMap naTela;
    const ProdutoNaTela tela{10, [&](const QString& campo, const QVariant& v) { naTela.insert(campo, v); }};
    altera(10, {{u"PrecoCompra"_s, 100}, {u"PrecoVarejo"_s, 19.999}}, 132, tela);
    EXPECT_EQ(naTela.value(u"ULTIMOCUST"_s).toDouble(), 100);
    EXPECT_EQ(naTela.value(u"LISTA1"_s).toDouble(), 19.99);
    EXPECT_EQ(doProduto(10, u"ULTIMOCUST, LISTA1"_s), u"|"_s);
    EXPECT_EQ(precos(10, u"PrecoCompraLiq, Margem1, PrecoVarejo"_s), u"100|125|19.999"_s);
}

TEST_F(Calculadora, AProductAnotherWorkstationHoldsWritesNothing)
{
    fatores({0.8, 0, 0, 0, 0, 0, 0});
    linhaDe(10);
    altera(10, {{u"PrecoCompra"_s, 40}});
    // The lock on the Estproma key {1, 10} is taken through separate(), so its holder differs from
    // the one alteraCampoPreco uses, and the write must fail with RecordLocked.
    RecordLock trava = store->locks().separate()->tryLock(u"Estproma"_s, {1, 10});
    ASSERT_TRUE(trava.held());
    try {
        altera(10, {{u"PrecoCompra"_s, 100}});
        ADD_FAILURE() << "the locked product was written";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbErrorKind::RecordLocked);
    }
    // Nothing from the refused change lands. The row keeps 40 with margin 40 / 0.8 = 50, and
    // ULTIMOCUST keeps 40.
    EXPECT_EQ(precos(10, u"PrecoCompra, PrecoCompraLiq, Margem1"_s), u"40|40|50"_s);
    EXPECT_EQ(doProduto(10, u"ULTIMOCUST"_s), u"40"_s);
}

TEST_F(Calculadora, ARowWithoutItsProductKeepsItsPrices)
{
    fatores({0.8, 0, 0, 0, 0, 0, 0});
    linhaDe(10);
    // With the Estproma row deleted there is no product to update, yet the price row is still
    // recalculated and stored.
    exec(u"DELETE FROM Estproma"_s);
    altera(10, {{u"PrecoCompra"_s, 100}, {u"PrecoVarejo"_s, 12}});
    EXPECT_EQ(precos(10, u"PrecoCompraLiq, Margem1, PrecoVarejo"_s), u"100|125|12"_s);
}

// ---- retail, wholesale and index ---------------------------------------------------------------

struct CasoVarejo {
    const char* nome;
    QVariantMap antes;    // typed first
    QString campo;        // then this one
    QVariant valor;
    QString erro;         // the refusal, empty when accepted
    QString linha;        // PrecoVarejo|PrecoAtacado|IndiceAtacado
    QString listas;       // LISTA1|LISTA2 of the product
};

class CalculadoraVarejo : public Calculadora, public ::testing::WithParamInterface<CasoVarejo> {};

TEST_P(CalculadoraVarejo, SetsTheListsOfTheProduct)
{
    const CasoVarejo& c = GetParam();
    indice(1, 0.9);
    indice(2, 1.1);
    linhaDe(20);
    altera(20, c.antes);
    QString erro;
    try {
        // Only this last call is caught; a refusal from the antes calls would escape and fail the
        // test.
        alteraCampoPreco(ctx(), 20, c.campo, c.valor);
    } catch (const DbError& e) {
        erro = e.message();
    }
    // "*" accepts any non-empty message. Any other value, the empty one included, must match
    // exactly.
    if (c.erro == u"*"_s)
        EXPECT_FALSE(erro.isEmpty());  // the table layer's own refusal
    else
        EXPECT_EQ(erro, c.erro);
    EXPECT_EQ(precos(20, u"PrecoVarejo, PrecoAtacado, IndiceAtacado"_s), c.linha);
    EXPECT_EQ(doProduto(20, u"LISTA1, LISTA2"_s), c.listas);
}

// Retail 19.999 stays in the row, but LISTA1 gets it cut to 19.99. With index 1, the wholesale
// 19.999 × 0.9 = 17.9991 is rounded to 18, and with index 2, 19.999 × 1.1 = 21.9989 gives 22. A
// typed wholesale of 15.678 becomes LISTA2 15.67. Without an index, a typed wholesale of 7.5 is
// left alone when retail changes. Index 99 has no Indices row, so the earlier 10 × 0.9 = 9 stays.
INSTANTIATE_TEST_SUITE_P(
    Casos, CalculadoraVarejo,
    ::testing::Values(
        CasoVarejo{"RetailCutAndWholesaleFromTheIndex", {{u"IndiceAtacado"_s, 1}}, u"PrecoVarejo"_s, 19.999, {},
                   u"19.999|18|1"_s, u"19.99|18"_s},
        CasoVarejo{"RetailWithoutIndexLeavesWholesale", {{u"PrecoAtacado"_s, 7.5}}, u"PrecoVarejo"_s, 19.999, {},
                   u"19.999|7.5|"_s, u"19.99|7.5"_s},
        CasoVarejo{"WholesaleTypedIsCut", {}, u"PrecoAtacado"_s, 15.678, {}, u"|15.678|"_s, u"|15.67"_s},
        CasoVarejo{"IndexChosenRoundsTheWholesale", {{u"PrecoVarejo"_s, 19.999}}, u"IndiceAtacado"_s, 2, {},
                   u"19.999|22|2"_s, u"19.99|22"_s},
        CasoVarejo{"UnknownIndexChangesNothing",
                   {{u"PrecoVarejo"_s, 10}, {u"IndiceAtacado"_s, 1}},
                   u"IndiceAtacado"_s,
                   99,
                   u"Índice não cadastrado!"_s,
                   u"10|9|1"_s,
                   u"10|9"_s},
        CasoVarejo{"NotANumberChangesNothing", {{u"PrecoVarejo"_s, 10}}, u"PrecoVarejo"_s, u"dez"_s, u"*"_s,
                   u"10||"_s, u"10|"_s}),
    [](const auto& info) { return std::string(info.param.nome); });

// usaPrecoDaMargem copies one margin column into retail or wholesale. Column 2 is 93.5 / 0.75 =
// 124.666, cut to 124.66, and index 1 makes the wholesale 124.66 × 0.9 = 112.194, i.e. 112.19.
// Taking column 1 for wholesale afterwards changes only the wholesale; retail keeps 124.66.
TEST_F(Calculadora, F11AndF12TakeTheMarginPriceOfTheColumn)
{
    fatores({0.8, 0.75, 0, 0, 0, 0, 0});
    indice(1, 0.9);
    linhaDe(30);
    altera(30, {{u"PrecoCompra"_s, 93.5}, {u"IndiceAtacado"_s, 1}});
    usaPrecoDaMargem(ctx(), 30, 2, PrecoDaMargem::Varejo);  // 124.66 at 0.75
    EXPECT_EQ(precos(30, u"PrecoVarejo, PrecoAtacado"_s), u"124.66|112.19"_s);
    EXPECT_EQ(doProduto(30, u"LISTA1, LISTA2"_s), u"124.66|112.19"_s);
    usaPrecoDaMargem(ctx(), 30, 1, PrecoDaMargem::Atacado);  // 116.87 at 0.8
    EXPECT_EQ(precos(30, u"PrecoVarejo, PrecoAtacado"_s), u"124.66|116.87"_s);
    EXPECT_EQ(doProduto(30, u"LISTA1, LISTA2"_s), u"124.66|116.87"_s);
}

// In each variant the index coded with the variant number is 0.5 and retail is 30, so the
// wholesale is 15. Client prices follow lists 1 and 2 in 86 and 239 and stay 1 in 132. The client
// on list 3 always keeps 1.
TEST_F(Calculadora, ClientPricesFollowTheListsIn86And239Only)
{
    for (int variante : {86, 239, 132}) {
        SCOPED_TRACE(variante);
        // The tables are emptied on each pass so rows from the previous variant cannot be matched.
        exec(u"DELETE FROM PRECOCLI"_s);
        exec(u"DELETE FROM Precos"_s);
        exec(u"DELETE FROM Estproma"_s);
        indice(variante, 0.5);
        linhaDe(40);
        for (auto [cliente, lista] : {std::pair(1, u"1"_s), std::pair(2, u"2"_s), std::pair(3, u"3"_s)})
            linha(u"PRECOCLI"_s, {{u"FILIAL"_s, 1}, {u"COD_CLIFOR"_s, cliente}, {u"COD_REDUZ"_s, 40},
                                  {u"LISTA"_s, lista}, {u"PRECO"_s, 1}});
        altera(40, {{u"IndiceAtacado"_s, variante}, {u"PrecoVarejo"_s, 30}}, variante);
        EXPECT_EQ(linhas(u"SELECT PRECO FROM PRECOCLI ORDER BY COD_CLIFOR"_s),
                  variante == 132 ? u"1 1 1"_s : u"30 15 1"_s);
    }
}

// ---- factors -------------------------------------------------------------------------------------

TEST_F(Calculadora, AFactorChangeGivesEveryRowThePriceItsRecalculationGives)
{
    // Four rows are priced under one set of factors, then factor 3 is changed to 0.7. The returned
    // count is the number of rows actually rewritten.
    for (int variante : {132, 86}) {
        SCOPED_TRACE(variante);
        exec(u"DELETE FROM Precos"_s);
        exec(u"DELETE FROM Estproma"_s);
        fatores({0.8, 0.75, 0.9, 0.65, 0.6, 0.55, 0.5});
        // Under 86, 0.07 gives margin 3 of 0.07063 with the old 0.9 and 0.07049 with the new 0.7,
        // and both are cut to 0.07. That is the row left unwritten.
        const double compras[] = {100, 33.33, 0.07, 1234.56};
        for (int i = 0; i < 4; ++i) {
            linhaDe(50 + i);
            altera(50 + i, {{u"PrecoCompra"_s, compras[i]}}, variante);
        }
        // The other margins are captured so the test can prove that the factor change touches only
        // Margem3.
        const QString outras = linhas(u"SELECT Margem1, Margem2, Margem4 FROM Precos ORDER BY Cod_Reduz"_s);
        // 0.7 in binary noise; in 86 the cheapest row stays at 0.07 (rows left as they were are not written)
        EXPECT_EQ(alteraFatorMargem(ctx(variante), 3, 0.7 / 0.1 / 10), variante == 132 ? 4 : 3);
        const QString depois = linhas(u"SELECT Margem3 FROM Precos ORDER BY Cod_Reduz"_s);
        // a row recalculated now shows what the factor change wrote
        for (int i = 0; i < 4; ++i)
            altera(50 + i, {{u"PrecoCompra"_s, compras[i]}}, variante);
        EXPECT_EQ(linhas(u"SELECT Margem3 FROM Precos ORDER BY Cod_Reduz"_s), depois);
        EXPECT_EQ(linhas(u"SELECT Margem1, Margem2, Margem4 FROM Precos ORDER BY Cod_Reduz"_s), outras);
        // Under 132, margin 3 is the cost over 0.7, cut: 33.33 / 0.7 = 47.614 becomes 47.61. Under
        // 86 it is the cost plus 0.7 %: 1234.56 × 1.007 = 1243.20 becomes 1243.2.
        EXPECT_EQ(depois, variante == 132 ? u"142.85 47.61 0.1 1763.65"_s : u"100.7 33.56 0.07 1243.2"_s);
        // the same factor again writes nothing
        EXPECT_EQ(alteraFatorMargem(ctx(variante), 3, 0.7 / 0.1 / 10), 0);
    }
}

// Zero is refused under 132 and a negative factor under 277, each with its own message. Neither
// the Margens row nor the stored margin 100 / 0.8 = 125 changes.
TEST_F(Calculadora, ARefusedFactorKeepsTheOldOneAndThePrices)
{
    struct Caso {
        int variante;
        double fator;
        QString erro;
    };
    for (const Caso& c : {Caso{132, 0, u"Fator de margem não pode ser zero"_s},
                          Caso{277, -0.5, u"Fator de margem não pode ser negativo"_s}}) {
        SCOPED_TRACE(c.variante);
        exec(u"DELETE FROM Precos"_s);
        exec(u"DELETE FROM Estproma"_s);
        fatores({0.8, 0, 0, 0, 0, 0, 0});
        linhaDe(60);
        altera(60, {{u"PrecoCompra"_s, 100}}, c.variante);
        try {
            alteraFatorMargem(ctx(c.variante), 1, c.fator);
            ADD_FAILURE() << "factor accepted";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), c.erro);
        }
        EXPECT_EQ(linhas(u"SELECT Margem1 FROM Margens"_s), u"0.8"_s);
        EXPECT_EQ(precos(60, u"Margem1"_s), u"125"_s);
    }
    // a 0 % margin over the base is a price
    EXPECT_EQ(alteraFatorMargem(ctx(86), 1, 0), 1);
    // Under 86 the one row is rewritten with the cost itself, 100.
    EXPECT_EQ(precos(60, u"Margem1"_s), u"100"_s);
}

// Two garanteMargens calls leave one row whose factors are all NULL, and fatoresMargem reports
// them as seven zeros.
TEST_F(Calculadora, TheMarginsRowIsMadeOnceAndStartsEmpty)
{
    exec(u"DELETE FROM Margens"_s);
    garanteMargens(db());
    garanteMargens(db());
    EXPECT_EQ(linhas(u"SELECT count(*), count(Margem1) FROM Margens"_s), u"1|0"_s);
    EXPECT_EQ(fatoresMargem(db()), (std::array<double, 7>{}));
    // a factor typed into the empty row is kept there
    alteraFatorMargem(ctx(), 4, 1.25);
    EXPECT_EQ(linhas(u"SELECT count(*), max(Margem4) FROM Margens"_s), u"1|1.25"_s);
}

// ---- rows ----------------------------------------------------------------------------------------

TEST_F(Calculadora, TheRowFollowsTheProductsNameAndBrandAndGoesWithANewProductGivenUp)
{
    // No produtoCompleto here; preparaLinhaPreco alone creates the Precos row.
    preparaLinhaPreco(ctx(), 70, u"VERNIZ MARITIMO"_s, u"BOA VISTA"_s);
    altera(70, {{u"PrecoCompra"_s, 10}});
    // Preparing the same code again updates the row in place. A 60-character name is stored as its
    // first 45, the brand is replaced, and PrecoCompra 10 survives.
    preparaLinhaPreco(ctx(), 70, QString(60, u'X'), u"OUTRA"_s);
    EXPECT_EQ(precos(70, u"Descricao, Marca, PrecoCompra"_s), QString(45, u'X') + u"|OUTRA|10"_s);
    preparaLinhaPreco(ctx(), 71, u"SELADORA"_s, {});
    // Only code 70 is removed; the row for 71, prepared with an empty brand, stays.
    excluiLinhaPreco(ctx(), 70);
    EXPECT_EQ(linhas(u"SELECT Cod_Reduz FROM Precos"_s), u"71"_s);
}

// The typed text is matched as a prefix without regard to case. "verniz 100_" finds nothing
// although VERNIZ 100X exists, so '_' matches only itself.
TEST_F(Calculadora, SearchBoxesFindTheFirstRowByPrefixIgnoringCase)
{
    preparaLinhaPreco(ctx(), 5, u"VERNIZ 100%"_s, u"ZETA"_s);
    preparaLinhaPreco(ctx(), 9, u"VERNIZ 100X"_s, u"ALFA"_s);
    preparaLinhaPreco(ctx(), 7, u"TINTA"_s, u"alfa"_s);
    EXPECT_EQ(linhaDaDescricao(db(), 1, u"verniz 100%"_s), 5);
    EXPECT_EQ(linhaDaDescricao(db(), 1, u"verniz 100_"_s), std::nullopt);
    EXPECT_EQ(linhaDaDescricao(db(), 1, u"VERN"_s), 5);
    EXPECT_EQ(linhaDaMarca(db(), 1, u"alf"_s), 9);  // "ALFA" sorts before "alfa"
    EXPECT_EQ(linhaDaMarca(db(), 1, u"B"_s), std::nullopt);
    // The search returns the first row whose code is not below the one typed, so 6 lands on 7.
    // Branch 2 has no rows.
    EXPECT_EQ(linhaDoCodigo(db(), 1, 6), 7);
    EXPECT_EQ(linhaDoCodigo(db(), 2, 1), std::nullopt);
}

}  // namespace

// ---- the page in the register --------------------------------------------------------------------

namespace {

class PaginaPrecosTela : public Calculadora {
protected:
    void SetUp() override
    {
        Calculadora::SetUp();
        // The page takes its variant from the session, so every page test starts at 132 unless it
        // sets another.
        sessao().FatModNf = 132;
    }
};

// The brand is changed on the main page first, and the Preços page already shows it along with the
// description and supplier reference. Column 4 is the purchase price and column 5 the percentage
// discount, typed with a decimal comma. 100 less 10 % is base 90; the 0.8 column reads "20 %" with
// 112.50. F12 on column 13 sets retail from that margin, and index 1 makes the wholesale 112.5 ×
// 0.9 = 101.25.
TEST_F(PaginaPrecosTela, TypingInTheGridPricesTheRowAndPutsTheListOnTheRegistersScreen)
{
    produtoCompleto(10, u"VERNIZ"_s, {{u"MARCA"_s, u"BOA VISTA"_s}, {u"RefFornec"_s, u"VB-10"_s}});
    produtoCompleto(11, u"VERNIZ SELADOR"_s);
    indice(1, 0.9);
    preparaLinhaPreco(ctx(), 11, u"VERNIZ SELADOR"_s, {});
    run(uR"S(
        abre TFoCadProduto
        clica Alterar
        preenche MARCA "BOA VISTA LTDA"
        clica "Preços"
        confere-estado grPrecos focado
        confere-linhas grPrecos 2
        confere edDescricaoLinha "VERNIZ"
        confere edMarcaLinha "BOA VISTA LTDA"
        confere edRefFornec "VB-10"
        preenche edMargem1 "0,8"
        tecla Enter
        seleciona grPrecos 1 4
        tecla F2
        preenche edCelula "100"
        tecla Enter
        seleciona grPrecos 1 5
        tecla F2
        preenche edCelula "10"
        tecla Enter
        confere-sql "select DescPer from Precos where Cod_Reduz = 10" "10"
        confere-celula grPrecos 1 "$ Base" "90,00"
        confere-celula grPrecos 1 "20 %" "112,50"
        preenche cbIndices "1 - 0,9000"
        seleciona grPrecos 1 13
        tecla F12
        tecla Enter
        confere-estado grPrecos focado
        confere-celula grPrecos 1 "$ Varejo" "112,50"
        confere-celula grPrecos 1 "$ Atacado" "101,25"
        confere-celula grPrecos 1 "Índice" "1"
        clica btGravarPrecos
        confere LISTA1 "112,5000"
        clica BotaoGravar
    )S"_s);
    // Only after BotaoGravar do the lists, the cost and the edited brand reach Estproma. Product
    // 11's row was never edited, so its lists stay empty.
    EXPECT_EQ(doProduto(10, u"LISTA1, LISTA2, ULTIMOCUST, MARCA"_s), u"112.5|101.25|90|BOA VISTA LTDA"_s);
    EXPECT_EQ(doProduto(11, u"LISTA1, ULTIMOCUST"_s), u"|"_s);
    // The factor typed in edMargem1 was stored in Margens.
    EXPECT_EQ(linhas(u"SELECT Margem1 FROM Margens"_s), u"0.8"_s);
}

// Under 86 with factor 30, cost 100 gives 130 and F12 puts it into retail. The client price stays
// 1 until the product is saved. Then only the list-1 client is rewritten, because LISTA2 keeps 45.
TEST_F(PaginaPrecosTela, TheSaveRewritesTheClientPricesOfTheListsTheEntryChangedIn86)
{
    sessao().FatModNf = 86;
    produtoCompleto(10, u"VERNIZ"_s, {{u"LISTA1"_s, 50}, {u"LISTA2"_s, 45}});
    fatores({30, 0, 0, 0, 0, 0, 0});
    for (auto [cliente, lista] : {std::pair(1, u"1"_s), std::pair(2, u"2"_s)})
        linha(u"PRECOCLI"_s, {{u"FILIAL"_s, 1}, {u"COD_CLIFOR"_s, cliente}, {u"COD_REDUZ"_s, 10}, {u"LISTA"_s, lista},
                              {u"PRECO"_s, 1}});
    run(uR"S(
        abre TFoCadProduto
        clica Alterar
        clica "Preços"
        seleciona grPrecos 1 4
        tecla F2
        preenche edCelula "100"
        tecla Enter
        seleciona grPrecos 1 13
        tecla F12
        confere-sql "select PRECO from PRECOCLI where COD_CLIFOR = 1" "1"
        clica BotaoGravar
    )S"_s);
    EXPECT_EQ(doProduto(10, u"LISTA1, LISTA2, ULTIMOCUST"_s), u"130|45|100"_s);
    EXPECT_EQ(linhas(u"SELECT PRECO FROM PRECOCLI ORDER BY COD_CLIFOR"_s), u"130 1"_s);
}

// Cancelling a product that is being included removes the Precos row the page prepared, while
// Margens still holds one row.
TEST_F(PaginaPrecosTela, ANewProductGivenUpTakesItsRowAlong)
{
    run(uR"S(
        abre TFoCadProduto
        entrada "Incluir Novo" responde "500"
        clica Incluir
        preenche NOME1 "VERNIZ NOVO"
        clica "Preços"
        confere edDescricaoLinha "VERNIZ NOVO"
        clica BotaoCancelar
    )S"_s);
    EXPECT_EQ(linhas(u"SELECT count(*) FROM Precos"_s), u"0"_s);
    EXPECT_EQ(linhas(u"SELECT count(*) FROM Margens"_s), u"1"_s);
}

// The bad cell text is reported with its field name, and nothing is stored, neither in Precos nor
// as ULTIMOCUST.
TEST_F(PaginaPrecosTela, ACellThatIsNotANumberIsRefusedAndWritesNothing)
{
    produtoCompleto(10, u"VERNIZ"_s);
    run(uR"S(
        abre TFoCadProduto
        clica Alterar
        clica "Preços"
        seleciona grPrecos 1 4
        tecla F2
        preenche edCelula "12a"
        mensagem "'12a' não é um número válido (campo PrecoCompra)" icone erro
        tecla Enter
        confere-celula grPrecos 1 "$ Compra" ""
        clica BotaoCancelar
    )S"_s);
    EXPECT_EQ(precos(10, u"PrecoCompra, PrecoCompraLiq"_s), u"|"_s);
    EXPECT_EQ(doProduto(10, u"ULTIMOCUST"_s), u""_s);
}

// In consult mode no price row is prepared, and the margin box and lower panel are disabled.
TEST_F(PaginaPrecosTela, ConsultingShowsTheRowsWithoutLettingThemChange)
{
    produtoCompleto(10, u"VERNIZ"_s);
    run(uR"S(
        abre TFoCadProduto
        clica Consultar
        clica "Preços"
        confere-linhas grPrecos 0
        confere-estado gbMargens desabilitado
        confere-estado pnInferior desabilitado
        clica BotaoCancelar
    )S"_s);
    EXPECT_EQ(linhas(u"SELECT count(*) FROM Precos"_s), u"0"_s);
}

// After the refusal the box shows the stored factor again, and Margens keeps 0.8.
TEST_F(PaginaPrecosTela, ARefusedFactorShowsWhyAndTheOldOneReturns)
{
    produtoCompleto(10, u"VERNIZ"_s);
    fatores({0.8, 0, 0, 0, 0, 0, 0});
    run(uR"S(
        abre TFoCadProduto
        clica Alterar
        clica "Preços"
        confere edMargem1 "0,8000"
        preenche edMargem1 "0"
        mensagem "Fator de margem não pode ser zero" icone erro
        tecla Enter
        confere edMargem1 "0,8000"
        clica BotaoCancelar
    )S"_s);
    EXPECT_EQ(linhas(u"SELECT Margem1 FROM Margens"_s), u"0.8"_s);
}

}  // namespace

// ---- the page on its own, with the lists locked --------------------------------------------------

namespace {

// RegistroDoProduto implemented over a cursor on the Estproma row {1, codigo}. guarded runs the
// action directly, screen writes are recorded in naTela, and bloqueadas drives listasBloqueadas,
// so PaginaPrecos can be driven on its own.
class RegistroFalso : public RegistroDoProduto {
public:
    // produto_ is built from store_, which is declared before it and so is already set. The cursor
    // is opened and placed on the key here, so codigoProduto and valorNaTela read that row from
    // the start.
    RegistroFalso(std::shared_ptr<Store> store, qint64 codigo) : store_(std::move(store)), produto_(store_, u"Estproma"_s)
    {
        produto_.open();
        produto_.findKey({1, codigo});
    }
    std::shared_ptr<Store> store() const override { return store_; }
    TableCursor& produto() override { return produto_; }
    qint64 codigoProduto() const override { return produto_.asInteger(u"Cod_Reduz"_s); }
    QString modo() const override { return modo_; }
    FieldEdit* campoDoProduto(const QString&, const QString&) override { return nullptr; }
    QVariant valorNaTela(const QString& campo) const override { return produto_.value(campo); }
    void poeNaTela(const QString& campo, const QVariant& valor) override { naTela.insert(campo, valor); }
    bool listasBloqueadas() const override { return bloqueadas; }
    bool detalhesGravaveis() const override { return true; }
    void mostraPrincipal() override {}
    bool guarded(const std::function<void()>& acao) override
    {
        acao();
        return true;
    }
    void posicionaLista(qint64) override {}

    // Public so the test can change the mode and lock state.
    QString modo_ = u"A"_s;
    bool bloqueadas = false;
    QVariantMap naTela;

private:
    std::shared_ptr<Store> store_;
    TableCursor produto_;
};

// For each lock state the page gets aoAbrirRegistro, aoMudarModo and aoMostrar in that order. Grid
// column 3 is the purchase price and column 12 a margin column.
TEST_F(PaginaPrecosTela, LockedPriceListsLeaveTheGridAndFactorsReadOnly)
{
    produtoCompleto(10, u"VERNIZ"_s);
    fatores({0.8, 0, 0, 0, 0, 0, 0});
    for (bool bloqueadas : {false, true}) {
        SCOPED_TRACE(bloqueadas);
        RegistroFalso registro(store, 10);
        registro.bloqueadas = bloqueadas;
        PaginaPrecos pagina(registro);
        pagina.aoAbrirRegistro();
        pagina.aoMudarModo();
        pagina.aoMostrar();
        auto* grade = pagina.findChild<QTableView*>(u"grPrecos"_s);
        ASSERT_TRUE(grade);
        ASSERT_EQ(grade->model()->rowCount(), 1);
        const QModelIndex compra = grade->model()->index(0, 3);
        EXPECT_EQ(grade->editTriggers() == QAbstractItemView::NoEditTriggers, bloqueadas);
        EXPECT_EQ(pagina.findChild<QWidget*>(u"gbMargens"_s)->isEnabled(), !bloqueadas);
        EXPECT_EQ(pagina.findChild<QWidget*>(u"pnInferior"_s)->isEnabled(), !bloqueadas);
        // a write reaching the model all the same is refused
        EXPECT_EQ(grade->model()->setData(compra, 100.0), !bloqueadas);
        // An accepted write sends ULTIMOCUST 100 to the screen through poeNaTela; a refused one
        // sends nothing.
        EXPECT_EQ(registro.naTela.value(u"ULTIMOCUST"_s), bloqueadas ? QVariant() : QVariant(100.0));
        // the margin columns never take a value
        EXPECT_FALSE(grade->model()->flags(grade->model()->index(0, 12)) & Qt::ItemIsEditable);
        // The row is reset and the page closed, so the next pass starts from an unpriced row.
        exec(u"UPDATE Precos SET PrecoCompra = NULL, PrecoCompraLiq = NULL, Margem1 = NULL"_s);
        pagina.aoFecharRegistro();
    }
}

}  // namespace
