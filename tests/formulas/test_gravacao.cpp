// The save of a formula (density rule, a version at every save) and the
// numbering of new formulas with the give-back of a cancelled number.
#include "FormulaFixture.h"

#include "DbError.h"
#include "TDMFormula.h"

#include <gtest/gtest.h>

using namespace pcp;
using namespace pcp::test;

namespace {

// Tests of saving and numbering formulas on the fixture's store. gravaFormula returns the version
// number it stored and fills a zero Densidade from the components. recalculaFormula sets the
// UltimoCusto that the next version copies, and TDMFormula::grava saves a pending edit.
// novaFormula and cancelaNovaFormula draw and give back codes through Pcpcfg.UltimaFormula. The
// density cases run as a parameterized suite, and two stores on the same data check that drawn
// numbers never repeat.
class Gravacao : public FormulaFixture {};

// One density case: the typed density, the component and amount pairs, and the Densidade expected
// after the save. nome becomes the instantiated test's name.
struct CasoDensidade {
    const char* nome;
    double digitada;
    QList<std::pair<qint64, double>> componentes;
    double esperada;
};

class DensidadeTest : public FormulaFixture, public ::testing::WithParamInterface<CasoDensidade> {};

TEST_P(DensidadeTest, TypedDensityIsKeptZeroIsComputed)
{
    const CasoDensidade& c = GetParam();
    formula(c.componentes, c.digitada);
    gravaFormula(db(), 1, kCodigo, 3.0, QDate(2026, 5, 4));
    EXPECT_DOUBLE_EQ(campo(u"SELECT Densidade FROM Formula"_s).toDouble(), c.esperada);
}

// Equal parts of components 10 and 11 give 1.1. The case name says that 12's zero density lowers
// the result, so it is weighed in rather than skipped, and the result is 0.6. With no components
// there is nothing to compute from, so a typed 1.7 stays.
INSTANTIATE_TEST_SUITE_P(Formula, DensidadeTest,
                         ::testing::Values(CasoDensidade{"Typed", 2.5, {{10, 1}, {11, 1}}, 2.5},
                                           CasoDensidade{"Computed", 0, {{10, 1}, {11, 1}}, 1.1},
                                           CasoDensidade{"ZeroDensityLowersIt", 0, {{10, 1}, {12, 1}}, 0.6},
                                           CasoDensidade{"NoComponentsKeepsIt", 1.7, {}, 1.7}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Gravacao, EverySaveStoresANewVersionWithItsComponents)
{
    formula({{10, 1}, {11, 1}, {12, 1}});
    EXPECT_EQ(gravaFormula(db(), 1, kCodigo, 3.0, QDate(2026, 5, 4)), 1);
    EXPECT_EQ(gravaFormula(db(), 1, kCodigo, 3.0, QDate(2026, 5, 5)), 2);
    for (int v : {1, 2}) {
        // Three equal parts cannot each be 33.3333, so the last one takes the rounding remainder:
        // 33.3333 + 33.3333 + 33.3334 = 100.
        EXPECT_EQ(coluna(u"Percentual"_s, v), (QList<double>{33.3333, 33.3333, 33.3334})) << v;
        EXPECT_EQ(coluna(u"Componente"_s, v), (QList<double>{10, 11, 12})) << v;
        EXPECT_EQ(coluna(u"CustoItem"_s, v), coluna(u"CustoItem"_s)) << v;
    }
    auto st = db().prepare(u"SELECT Versao, Data, CustoTotal, Observacao FROM FormulaVersao ORDER BY Versao"_s);
    ASSERT_TRUE(st.next());
    // Version 1 keeps the date passed to its own save, stored as ISO text.
    EXPECT_EQ(st.textValue(1), u"2026-05-04"_s);
    // the formula's cost as the recalculation of the save left it, not the other modules' UltimoCust
    EXPECT_DOUBLE_EQ(st.doubleValue(2), campo(u"SELECT UltimoCusto FROM Formula"_s).toDouble());
    EXPECT_GT(st.doubleValue(2), 0);
    EXPECT_EQ(st.textValue(3), u"base branca"_s);
    // numbers continue from the highest even after one in the middle is gone
    db().prepare(u"DELETE FROM FormulaVersao WHERE Versao = 1"_s).run();
    EXPECT_EQ(gravaFormula(db(), 1, kCodigo, 3.0, QDate(2026, 5, 6)), 3);
}

// With a typed density the save recalculates nothing: the version takes the
// cost of the last recalculation, and a new one after the costs changed.
TEST_F(Gravacao, AVersionCarriesTheCostOfTheLastRecalculation)
{
    // The typed density is nonzero, so the save recalculates nothing. The first cost therefore
    // comes only from the explicit recalculaFormula.
    formula({{10, 1}, {11, 1}}, 1.1);
    recalculaFormula(db(), 1, kCodigo, 3.0, ModoRecalculo::Q);
    const double custo = campo(u"SELECT UltimoCusto FROM Formula"_s).toDouble();
    ASSERT_GT(custo, 0);
    gravaFormula(db(), 1, kCodigo, 3.0, QDate(2026, 5, 4));
    recalculaFormula(db(), 1, kCodigo, 6.0, ModoRecalculo::Q);  // the dollar doubled
    gravaFormula(db(), 1, kCodigo, 6.0, QDate(2026, 5, 5));
    auto st = db().prepare(u"SELECT CustoTotal FROM FormulaVersao ORDER BY Versao"_s);
    // Doubling the rate from 3.0 to 6.0 doubles the cost. Version 1 must keep the cost at 3.0 and
    // version 2 must carry 2 * custo, both within 1e-3.
    for (const double esperado : {custo, 2 * custo}) {
        ASSERT_TRUE(st.next());
        EXPECT_NEAR(st.doubleValue(0), esperado, 1e-3);
    }
}

TEST_F(Gravacao, ModuleSavesThePendingEditWithTheVersion)
{
    formula({{10, 1}, {11, 1}});
    TDMFormula dm(store);
    dm.openAll();
    ASSERT_TRUE(dm.Formula.findKey({1, kCodigo}));
    // The edit is left pending and not posted. The recalculated density and the version's
    // Observacao below show that grava saves it.
    dm.Formula.edit();
    dm.Formula.setValue(u"Densidade"_s, 0.0);
    dm.Formula.setValue(u"Observacao"_s, u"tom mais claro"_s);
    EXPECT_EQ(dm.grava(3.0, QDate(2026, 5, 4)), 1);
    // The density set to 0 is replaced on the dataset itself by the computed 1.1, the same value
    // as the Computed density case.
    EXPECT_DOUBLE_EQ(dm.Formula.value(u"Densidade"_s).toDouble(), 1.1);
    EXPECT_EQ(campo(u"SELECT Observacao FROM FormulaVersao"_s).toString(), u"tom mais claro"_s);
    EXPECT_EQ(coluna(u"Percentual"_s, 1), (QList<double>{50, 50}));
}

TEST_F(Gravacao, DollarRateIsTheFixedDayOrMissing)
{
    // The fixture's VALORES row gives 3.0. Once its DATA is another day, taxaDolar returns no
    // value instead of an older rate.
    EXPECT_EQ(taxaDolar(db()), 3.0);
    db().prepare(u"UPDATE VALORES SET DATA = '2003-12-13'"_s).run();
    EXPECT_FALSE(taxaDolar(db()).has_value());
}

// Reads the numbering counter that the draws and the cancels update.
int ultima(Database& db) { return db.prepare(u"SELECT UltimaFormula FROM Pcpcfg"_s).scalar().toInt(); }

TEST_F(Gravacao, ConsecutiveNumbersAndTheTwoCancelOrders)
{
    const QDate hoje(2026, 5, 4);
    // The counter starts at 120, so the first two draws for Matriz give ST 121 and ST 122.
    const auto a = novaFormula(*store, 1, u"Matriz"_s, hoje);
    const auto b = novaFormula(*store, 1, u"Matriz"_s, hoje);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, u"ST 121"_s);
    EXPECT_EQ(*b, u"ST 122"_s);
    auto st = db().prepare(u"SELECT DATACAD, PrecoEspecial, Amostra, CodResp FROM Formula WHERE Formula = ?"_s);
    st.bindList({*a});
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.textValue(0), u"2026-05-04"_s);
    EXPECT_EQ(st.textValue(1), u"N"_s);
    EXPECT_EQ(st.intValue(2), 1);
    EXPECT_EQ(st.intValue(3), 117);
    // Releases the open read before the cancels below write to the same tables.
    st.reset();

    // the first cancelled after the second was drawn keeps the counter
    linha(u"Formulai"_s, {{u"Filial"_s, 1}, {u"Formula"_s, *a}, {u"OrdComp"_s, 1}, {u"Componente"_s, 10}});
    // a is not the last number drawn (122 is), so the counter stays at 122, and a's component row
    // is removed with it.
    cancelaNovaFormula(*store, 1, *a);
    EXPECT_EQ(ultima(db()), 122);
    EXPECT_EQ(campo(u"SELECT COUNT(*) FROM Formulai"_s).toInt(), 0);
    // the last one drawn gives its number back
    cancelaNovaFormula(*store, 1, *b);
    EXPECT_EQ(ultima(db()), 121);
    EXPECT_EQ(campo(u"SELECT COUNT(*) FROM Formula"_s).toInt(), 0);
}

TEST_F(Gravacao, ExistingCodeConsumesTheNumberAndBranchPrefix)
{
    // QV 121 already exists, so the draw fails with that message but still uses up 121, and the
    // next draw gives QV 122. This branch name gives the prefix QV where Matriz gives ST.
    linha(u"Formula"_s, {{u"Filial"_s, 1}, {u"Formula"_s, u"QV 121"_s}});
    script.expect(u"Formula já existe"_s);
    EXPECT_FALSE(novaFormula(*store, 1, u"Tintas Quorvela Sul"_s, QDate(2026, 5, 4)).has_value());
    checkScript();
    EXPECT_EQ(ultima(db()), 121);
    EXPECT_EQ(novaFormula(*store, 1, u"Tintas Quorvela Sul"_s, QDate(2026, 5, 4)), u"QV 122"_s);
}

TEST_F(Gravacao, NoParametersRowWritesNothing)
{
    // Branch 2 has no parameters row, so novaFormula throws and writes no Formula row.
    EXPECT_THROW(novaFormula(*store, 2, u"Filial 2"_s, QDate(2026, 5, 4)), DbError);
    EXPECT_EQ(campo(u"SELECT COUNT(*) FROM Formula"_s).toInt(), 0);
}

TEST_F(Gravacao, TwoWorkstationsNeverDrawTheSameNumber)
{
    auto outra = abre();
    TDMFormula dmOutra(outra);
    // This module read the parameters before any draw. Its copy of the counter goes stale as the
    // two stores draw in turn.
    dmOutra.openAll();  // the other workstation read the parameters before any draw
    QStringList codigos;
    for (int i = 0; i < 10; ++i)
        for (Store* s : {store.get(), outra.get()})
            codigos << novaFormula(*s, 1, u"Matriz"_s, QDate(2026, 5, 4)).value_or(QString());
    codigos.removeDuplicates();
    // Ten rounds on two stores give 20 distinct, non-empty codes. The counter, read through the
    // other store, ends at 120 + 20 = 140.
    EXPECT_EQ(codigos.size(), 20);
    EXPECT_FALSE(codigos.contains(QString()));
    EXPECT_EQ(ultima(outra->db()), 140);
}

}  // namespace
