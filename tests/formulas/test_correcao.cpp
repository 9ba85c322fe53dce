// The correction run over the formulas (shares, density, list 6 and the
// formula's cost into its product, twice) and the substitution of a
// component in every formula.
#include "FormulaFixture.h"

#include "ConferenciaLista6.h"
#include "CorrecaoFormulas.h"
#include "RecordLocks.h"
#include "SubstituicaoComponente.h"

#include <gtest/gtest.h>

using namespace pcp;
using namespace pcp::test;

namespace {

// Exercises corrigeFormulas, which rewrites shares from quantities, each formula's density, list 6
// from local cost at a given dollar, and the made product's list 6 from the formula's cost, over
// two passes. It also covers dolarDaCorrecao, substituiComponente and the helpers that parse and
// name a component code. The fixture writes formulas and components straight into Formula and
// Formulai for branch 1, makes products with NovoProduto, and reads back Percentual and LISTA6 to
// compare with worked numbers. Locks taken through a separate lock holder stand for another
// workstation, and the AcompanhaCorrecao callbacks decide whether a held record is retried or
// skipped.
class Correcao : public FormulaFixture {
protected:
    // A formula of the branch with its (product, quantity, stored share)
    // components; `produto` makes it and, when `nomeia`, names it.
    void formulaDe(const QString& codigo, qint64 produto, const QList<std::tuple<qint64, double, double>>& itens)
    {
        // Cod_Reduz ties the formula to the product it makes.
        linha(u"Formula"_s, {{u"Filial"_s, 1}, {u"Formula"_s, codigo}, {u"Cod_Reduz"_s, produto}});
        // OrdComp counts from 1 in the order the items are given, and percentuais reads the shares
        // back in that same order.
        int ord = 0;
        for (auto [cod, qtd, perc] : itens)
            linha(u"Formulai"_s, {{u"Filial"_s, 1}, {u"Formula"_s, codigo}, {u"OrdComp"_s, ++ord},
                                  {u"Componente"_s, cod}, {u"QUANTIDADE"_s, qtd}, {u"Percentual"_s, perc}});
    }
    void produtoFeito(qint64 cod, const QString& formula, double lista6 = 0)
    {
        // The product starts at list 6 of lista6 and names formula as the one that makes it.
        // TheProductTakesTheCostOnlyWhenItNamesThatFormula depends on this link.
        NovoProduto(cod).lista6(lista6).formula(formula).grava(*store);
    }
    double lista6(qint64 cod) { return campo(u"SELECT LISTA6 FROM Estproma WHERE Cod_Reduz = ?"_s, {cod}).toDouble(); }
    QList<double> percentuais(const QString& codigo)
    {
        // The query is not filtered by branch, so it reads every branch's rows with this code.
        auto st = db().prepare(u"SELECT Percentual FROM Formulai WHERE Formula = ? ORDER BY OrdComp"_s);
        st.bindList({codigo});
        QList<double> r;
        while (st.next())
            r.append(st.doubleValue(0));
        return r;
    }
    ResultadoCorrecao corrige(OpcoesCorrecao o, const AcompanhaCorrecao& a = {})
    {
        // Always branch 1 at a dollar of 2.00, the rate that every worked price below uses.
        return corrigeFormulas(*store, 1, 2.0, o, a);
    }
    // The first two options are on and the third is off. By the option cases, the first writes
    // list 6 and the second writes the density with its shares.
    static constexpr OpcoesCorrecao kTudo{true, true, false};
};

TEST_F(Correcao, EqualQuantitiesShareOutWithTheResidueOnTheLastAndTheDensityFollows)
{
    formulaDe(u"ST 1"_s, 0, {{10, 1, 0}, {11, 1, 0}, {12, 1, 0}});
    corrige({false, true, false});
    // 100 split three ways is rounded to 4 decimals, giving 33.3333, and the last component takes
    // the residue: 100 - 2 x 33.3333 = 33.3334.
    EXPECT_EQ(percentuais(u"ST 1"_s), (QList<double>{33.3333, 33.3333, 33.3334}));
    // density over every product that has one, the residue left out: 1.2 and 1.0 at 33.3333 %
    EXPECT_NEAR(campo(u"SELECT Densidade FROM Formula"_s).toDouble(), (1.2 + 1.0) * 0.333333, 1e-9);
}

// Which options move which values: prices only with list 6, shares only
// with the density.
struct CasoOpcoes {
    const char* nome;
    OpcoesCorrecao opcoes;
    double lista6Produto;  // the product made by ST 1 after the run
    // The expected shares of ST 1 after the run, in OrdComp order.
    QList<double> percentuais;
};

class OpcoesTest : public Correcao, public ::testing::WithParamInterface<CasoOpcoes> {};

TEST_P(OpcoesTest, EachOptionMovesOnlyItsValues)
{
    const CasoOpcoes& c = GetParam();
    // Product 30 is made by ST 1 and starts at 7.00, so it keeps 7.00 whenever list 6 is not
    // written.
    produtoFeito(30, u"ST 1"_s, 7.0);
    // Product 31 has a local cost and no list 6, so only the list 6 option converts it.
    NovoProduto(31).lista6(0).campo(u"CustoIntermediario"_s, 10.0).grava(*store);
    // shares stored as 50/50 though the quantities say 3 to 1
    formulaDe(u"ST 1"_s, 30, {{10, 3, 50}, {11, 1, 50}});
    corrige(c.opcoes);
    EXPECT_DOUBLE_EQ(lista6(30), c.lista6Produto);
    EXPECT_EQ(percentuais(u"ST 1"_s), c.percentuais);
    EXPECT_DOUBLE_EQ(lista6(31), c.opcoes.gravaLista6 ? 5.0 : 0.0);  // 10.00 local at 2.00 the dollar
    EXPECT_DOUBLE_EQ(lista6(10), 2.0);  // no local cost: its price stays
}

// Quantities 3 and 1 give 75/25. With list 6 alone, both passes use the stored 50/50, and 1.00 +
// 2.00 = 3.00, as in the first pass of the combined case.
INSTANTIATE_TEST_SUITE_P(
    Correcao, OpcoesTest,
    ::testing::Values(
        CasoOpcoes{"Nothing", {false, false, false}, 7.0, {50, 50}},
        CasoOpcoes{"DensityOnlyRewritesSharesNoPriceMoves", {false, true, false}, 7.0, {75, 25}},
        // first pass at the stored 50/50 (1.00 + 2.00), second at 75/25 (1.50 + 1.00)
        CasoOpcoes{"List6AndDensity", {true, true, false}, 2.5, {75, 25}},
        CasoOpcoes{"List6AloneKeepsTheStoredShares", {true, false, false}, 3.0, {50, 50}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Correcao, AComponentWithoutDollarPriceCountsInTheQuantityAndIsReported)
{
    // Product 40 exists but its list 6 is zero.
    NovoProduto(40).lista6(0).grava(*store);
    produtoFeito(30, u"ST 1"_s);
    formulaDe(u"ST 1"_s, 30, {{10, 1, 50}, {40, 1, 50}});
    // once per pass
    script.expect(u"componente com lista 6 zerada: 40"_s);
    script.expect(u"componente com lista 6 zerada: 40"_s);
    corrige({true, true, true});
    // The shares still follow the equal quantities, so a component with no price keeps its half.
    EXPECT_EQ(percentuais(u"ST 1"_s), (QList<double>{50, 50}));
    EXPECT_DOUBLE_EQ(lista6(30), 1.0);  // 2.00 x 50 %, the other adds nothing
}

TEST_F(Correcao, ATwoLevelChainIsPricedAfterTheTwoPassesAndADeeperOneAfterASecondRun)
{
    // numbered so that each formula comes before the one that makes its component
    produtoFeito(20, u"ST 3"_s);  // a base from 10 and 11
    produtoFeito(21, u"ST 2"_s);  // a paint from the base and 10
    produtoFeito(22, u"ST 1"_s);  // a colour from the paint and 12
    formulaDe(u"ST 3"_s, 20, {{10, 1, 50}, {11, 1, 50}});
    formulaDe(u"ST 2"_s, 21, {{20, 1, 50}, {10, 1, 50}});
    formulaDe(u"ST 1"_s, 22, {{21, 1, 50}, {12, 1, 50}});
    // The passes go in formula order ST 1, ST 2, ST 3. Pass one prices only the base, pass two
    // reaches the paint, and the colour would need a third pass.
    corrige(kTudo);
    // The base gets half of 10 at 2.00 plus half of 11 at 4.00, which is 1.00 + 2.00 = 3.00.
    EXPECT_DOUBLE_EQ(lista6(20), 3.0);
    // The paint gets half of the base's 3.00 plus half of 10's 2.00, which is 2.50.
    EXPECT_DOUBLE_EQ(lista6(21), 2.5);  // the base's new price reached it on the second pass
    // the colour still saw the paint at 0 on the second pass
    EXPECT_EQ(confereLista6(db(), 1).divergentes, 1);
    corrige(kTudo);
    // The second run's first pass sees the paint at 2.50, so half of it, 1.25, plus half of 12's
    // price gives 1.75.
    EXPECT_DOUBLE_EQ(lista6(22), 1.75);
    const ConferenciaLista6 c = confereLista6(db(), 1);
    // All three made products are checked, and none differ now.
    EXPECT_EQ(c.conferidos, 3);
    EXPECT_EQ(c.divergentes, 0);
}

TEST_F(Correcao, TheProductTakesTheCostOnlyWhenItNamesThatFormula)
{
    produtoFeito(30, u"ST 9"_s, 7.0);  // made by another formula
    formulaDe(u"ST 1"_s, 30, {{10, 1, 100}});
    corrige(kTudo);
    // ST 1 lists product 30, but 30 names ST 9, so its 7.00 stays.
    EXPECT_DOUBLE_EQ(lista6(30), 7.0);
}

TEST_F(Correcao, ARunKilledBetweenTwoFormulasLeavesEachWholeAndTheNextRunFinishes)
{
    for (const QString& f : {u"ST 1"_s, u"ST 2"_s, u"ST 3"_s})
        formulaDe(f, 0, {{10, 1, 0}, {11, 3, 0}});
    AcompanhaCorrecao morre;
    // The progress callback throws once two formulas are done. The check below accepts each
    // formula either fully corrected or untouched, never part-written.
    morre.formula = [](const QString&, int feitas, int) {
        if (feitas == 2)
            throw std::runtime_error("killed");
    };
    EXPECT_THROW(corrige({false, true, false}, morre), std::runtime_error);
    for (const QString& f : {u"ST 1"_s, u"ST 2"_s, u"ST 3"_s}) {
        const QList<double> p = percentuais(f);
        const double densidade = campo(u"SELECT COALESCE(Densidade, 0) FROM Formula WHERE Formula = ?"_s, {f}).toDouble();
        // Corrected means shares of 25/75 from quantities 1 and 3 together with the density 0.25 x
        // 1.2 + 0.75 x 1.0 = 1.05. Shares with no density would be a half-written formula.
        const bool corrigida = p == QList<double>{25, 75};
        EXPECT_TRUE(corrigida || p == (QList<double>{0, 0})) << f.toStdString();
        EXPECT_DOUBLE_EQ(densidade, corrigida ? 1.05 : 0.0) << f.toStdString();
    }
    // A fresh run with no callback completes all three formulas.
    corrige({false, true, false});
    for (const QString& f : {u"ST 1"_s, u"ST 2"_s, u"ST 3"_s})
        EXPECT_EQ(percentuais(f), (QList<double>{25, 75})) << f.toStdString();
}

TEST_F(Correcao, AFormulaHeldElsewhereIsAskedAboutSkippedAndNeverOverwritten)
{
    produtoFeito(30, u"ST 2"_s, 7.0);
    formulaDe(u"ST 1"_s, 0, {{10, 1, 0}, {11, 1, 0}});
    formulaDe(u"ST 2"_s, 30, {{10, 1, 100}});
    // Both locks come from a separate holder, and the product's key is branch 1 and code 30.
    auto outra = store->locks().separate();
    RecordLock formula = outra->tryLock(u"Formula"_s, {1, u"ST 1"_s});
    RecordLock produto = outra->tryLock(u"Estproma"_s, {1, 30});
    ASSERT_TRUE(formula.held() && produto.held());
    QStringList perguntas;
    AcompanhaCorrecao a;
    // bloqueado receives the held record's label and returns whether to try it again: false skips
    // the record and true retries it.
    a.bloqueado = [&](const QString& registro) {
        perguntas << registro;
        // the product is let go while asked about: trying again gets it
        if (registro.startsWith(u"Produto"_s)) {
            produto.release();
            return true;
        }
        return false;
    };
    const ResultadoCorrecao r = corrige(kTudo, a);
    EXPECT_EQ(r.pulados, QStringList{u"Fórmula ST 1"_s});
    EXPECT_EQ(percentuais(u"ST 1"_s), (QList<double>{0, 0}));
    // Product 30 is priced from ST 2, which is 100 % of 10 at 2.00.
    EXPECT_DOUBLE_EQ(lista6(30), 2.0);
    // ST 1 is asked about once in each of the two passes, and product 30 only once because the
    // retry got it.
    EXPECT_EQ(perguntas, (QStringList{u"Fórmula ST 1"_s, u"Produto 30"_s, u"Fórmula ST 1"_s}));
}

struct CasoDolar {
    const char* nome;
    QList<std::pair<QString, double>> valores;  // VALORES of currency 1 besides none
    // nullopt when no rate of currency 1 is expected.
    std::optional<double> esperado;
    // Whether the rate found is dated before the day asked.
    bool anterior;
};

class DolarTest : public FormulaFixture, public ::testing::WithParamInterface<CasoDolar> {};

TEST_P(DolarTest, NearestOnOrAfterTodayElseTheLatestBefore)
{
    // Clears the fixture's rates, so only the case's rows count.
    db().prepare(u"DELETE FROM VALORES"_s).run();
    for (const auto& [data, valor] : GetParam().valores)
        linha(u"VALORES"_s, {{u"Cod_Moeda"_s, 1}, {u"DATA"_s, data}, {u"VALOR"_s, valor}});
    // A currency-2 row on the very day asked, which must never be chosen.
    linha(u"VALORES"_s, {{u"Cod_Moeda"_s, 2}, {u"DATA"_s, u"2026-05-10"_s}, {u"VALOR"_s, 9.0}});
    const auto d = dolarDaCorrecao(db(), QDate(2026, 5, 10));
    ASSERT_EQ(d.has_value(), GetParam().esperado.has_value());
    if (d) {
        EXPECT_DOUBLE_EQ(d->valor, *GetParam().esperado);
        EXPECT_EQ(d->anterior, GetParam().anterior);
    }
}

// Today picks the exact day over earlier and later ones. NextLater picks the closest later day
// even when earlier ones exist. LatestEarlier falls back to the latest earlier day and is flagged
// anterior.
INSTANTIATE_TEST_SUITE_P(
    Correcao, DolarTest,
    ::testing::Values(CasoDolar{"Today", {{u"2026-05-09"_s, 4.0}, {u"2026-05-10"_s, 5.0}, {u"2026-05-12"_s, 6.0}}, 5.0, false},
                      CasoDolar{"NextLater", {{u"2026-05-09"_s, 4.0}, {u"2026-05-12"_s, 6.0}, {u"2026-06-01"_s, 7.0}}, 6.0, false},
                      CasoDolar{"LatestEarlier", {{u"2026-05-01"_s, 3.0}, {u"2026-05-09"_s, 4.0}}, 4.0, true},
                      CasoDolar{"NoneOfCurrencyOne", {}, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.nome); });

class Substituicao : public Correcao {};

TEST_F(Substituicao, OnlyTheCodeChangesInEveryBranchAndADestinationAlreadyThereMakesTwoRows)
{
    formulaDe(u"ST 1"_s, 0, {{10, 2, 40}, {11, 3, 60}});
    formulaDe(u"ST 2"_s, 0, {{12, 1, 100}});
    // A second branch's ST 1 that also uses component 10, so the replace is seen crossing
    // branches.
    linha(u"Formula"_s, {{u"Filial"_s, 2}, {u"Formula"_s, u"ST 1"_s}});
    linha(u"Formulai"_s, {{u"Filial"_s, 2}, {u"Formula"_s, u"ST 1"_s}, {u"OrdComp"_s, 1}, {u"Componente"_s, 10},
                          {u"QUANTIDADE"_s, 5}, {u"Percentual"_s, 100}});
    // Replacing 10 with 11 leaves branch 1's ST 1 with two rows of 11, and quantities and shares
    // stay as they were.
    const ResultadoSubstituicao r = substituiComponente(*store, 10, 11);
    // The two rows that held 10 sit in two formulas, branch 1's ST 1 and branch 2's ST 1; ST 2 has
    // no 10.
    EXPECT_EQ(r.componentes, 2);
    EXPECT_EQ(r.formulas, 2);
    auto st = db().prepare(u"SELECT Filial, Componente, QUANTIDADE, Percentual FROM Formulai"
                           " WHERE Formula = 'ST 1' ORDER BY Filial, OrdComp"_s);
    QStringList linhas;
    while (st.next())
        linhas << u"%1 %2 %3 %4"_s.arg(st.intValue(0)).arg(st.intValue(1)).arg(st.doubleValue(2)).arg(st.doubleValue(3));
    EXPECT_EQ(linhas, (QStringList{u"1 11 2 40"_s, u"1 11 3 60"_s, u"2 11 5 100"_s}));
}

TEST_F(Substituicao, AFormulaHeldElsewhereIsLeftOnTheOldComponent)
{
    formulaDe(u"ST 1"_s, 0, {{10, 1, 100}});
    formulaDe(u"ST 2"_s, 0, {{10, 1, 100}});
    auto outra = store->locks().separate();
    // ST 2 of branch 1 is held elsewhere, and no callback is given. The skipped formula is
    // reported with its branch.
    RecordLock trava = outra->tryLock(u"Formula"_s, {1, u"ST 2"_s});
    const ResultadoSubstituicao r = substituiComponente(*store, 10, 12);
    EXPECT_EQ(r.pulados, QStringList{u"Fórmula ST 2 (filial 1)"_s});
    EXPECT_EQ(campo(u"SELECT Componente FROM Formulai WHERE Formula = 'ST 1'"_s).toInt(), 12);
    EXPECT_EQ(campo(u"SELECT Componente FROM Formulai WHERE Formula = 'ST 2'"_s).toInt(), 10);
}

TEST(CodigoDeComponente, OnlyAWholeNumberFromOneToTheFieldsLargest)
{
    // Codes are whole numbers from 1 to 2147483647, the 32-bit signed maximum, with surrounding
    // spaces ignored. Zero, negatives, letters, empty text, one past the limit and decimals all
    // give nullopt.
    const std::pair<const char*, std::optional<qint64>> casos[] = {
        {"42", 42}, {" 7 ", 7}, {"2147483647", 2147483647}, {"0", std::nullopt}, {"-5", std::nullopt},
        {"12a", std::nullopt}, {"", std::nullopt}, {"2147483648", std::nullopt}, {"1.5", std::nullopt}};
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(codigoDeComponente(QString::fromLatin1(texto)), esperado) << texto;
}

TEST_F(Substituicao, TheNameIsFoundInAnyBranchByABoundCode)
{
    // Product 77 is made in branch 3, not 1, so the lookup has to search every branch.
    NovoProduto(77, 3).nome(u"PIGMENTO AZUL"_s).grava(*store);
    EXPECT_EQ(nomeDoComponente(db(), 77), std::optional<QString>(u"PIGMENTO AZUL"_s));
    EXPECT_EQ(nomeDoComponente(db(), 78), std::nullopt);
}

}  // namespace
