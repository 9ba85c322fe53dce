// The rolled-up cost of nested formulas: priced bottom-up from the three
// tables, cycles reported and left unpriced, and the local-money cost
// written into the made products.
#include "ConsCustoFixture.h"
#include "CustoRolado.h"
#include "RecordLocks.h"
#include "TDMConsCusto.h"

namespace pcp::test {
namespace {

class CustoRoladoTest : public ConsCustoFixture {
protected:
    CustoRolado calcula() { return CustoRolado::calcula(store->db(), 1); }
    static double d(Decimal4 v) { return v.toDouble(); }
};

// The hand computation: ST 1 = 50 % × 2 + 50 % × 4 = 3.0000; ST 2 = 80 % ×
// 3.0000 + 20 % × 4 = 3.2000; ST 3 = 90 % × 3.2000 + 10 % × 2 = 3.0800.
TEST_F(CustoRoladoTest, PricesThreeLevelsBottomUp)
{
    tresNiveis();
    const CustoRolado r = calcula();
    ASSERT_EQ(r.formulas().size(), 3);
    const struct {
        QString formula;
        qint64 produto;
        double custo;
        int profundidade;
    } esperado[] = {{u"ST 1"_s, 20, 3.0, 1}, {u"ST 2"_s, 21, 3.2, 2}, {u"ST 3"_s, 22, 3.08, 3}};
    for (const auto& e : esperado) {
        const FormulaRolada* f = r.formula(e.formula);
        ASSERT_TRUE(f) << e.formula.toStdString();
        EXPECT_EQ(f->produto, e.produto);
        EXPECT_EQ(d(f->custoDolar), e.custo) << e.formula.toStdString();
        EXPECT_EQ(f->profundidade, e.profundidade) << e.formula.toStdString();
        EXPECT_EQ(f->semCusto, 0);
        EXPECT_FALSE(f->emCiclo);
    }
    EXPECT_TRUE(r.ciclos().isEmpty());
    EXPECT_EQ(r.custoDoComponente(20), 3.0);   // its formula's, not the stale 9.99
    EXPECT_EQ(r.custoDoComponente(10), 2.0);   // not made: its LISTA6
    EXPECT_EQ(r.custoDoComponente(999), 0.0);  // unknown product
    const QList<std::pair<qint64, Decimal4>> feitos = r.produtosFeitos();
    ASSERT_EQ(feitos.size(), 3);
    EXPECT_EQ(feitos[2].first, 22);
    EXPECT_EQ(d(feitos[2].second), 3.08);
}

// The query shows the stale figure and the rolled-up one side by side.
TEST_F(CustoRoladoTest, TheQueryShowsTheRolledUpCostBesideTheStaleOne)
{
    tresNiveis();
    dolar(3.0);
    TDMConsCusto dm(store, 1);
    ASSERT_TRUE(dm.abre());
    script.expect(u"Custo zerado no componente numero: 1"_s);  // the tinted base has no LISTA6
    const FormulaConsCusto f = dm.leFormula(u"ST 3"_s, true);
    checkScript();
    ASSERT_EQ(f.componentes.size(), 2);
    EXPECT_EQ(f.componentes[0].custoDolar, 0.0);
    EXPECT_EQ(f.componentes[0].custoRolado, 3.2);
    EXPECT_EQ(d(f.componentes[0].valorRolado), 2.88);
    EXPECT_EQ(d(f.total), 0.2);
    EXPECT_EQ(d(f.totalRolado), 3.08);
    EXPECT_EQ(d(dm.custoDaFormula(f.totalRolado).reais), 9.89);  // 9.24 × 1.07 = 9.8868
    // chosen from the search list: no message
    EXPECT_EQ(d(dm.leFormula(u"ST 3"_s, false).total), 0.2);
}

TEST_F(CustoRoladoTest, ReportsACycleAndPricesTheRest)
{
    tresNiveis();
    produto(30, u"MASSA A"_s, 1.5, u"ST 4"_s);
    produto(31, u"MASSA B"_s, 2.5, u"ST 5"_s);
    produto(32, u"RETRABALHO"_s, 7.0, u"ST 7"_s);
    produto(33, u"TINTA FINAL"_s, 0.0);
    formula(u"ST 4"_s, 30, {{31, 50}, {10, 50}});
    formula(u"ST 5"_s, 31, {{30, 40}, {11, 60}});
    formula(u"ST 6"_s, 33, {{30, 50}, {20, 50}});  // uses a product of the cycle
    formula(u"ST 7"_s, 32, {{32, 10}, {10, 90}});  // names its own product
    formula(u"ST 8"_s, 33, {});                     // no components
    const CustoRolado r = calcula();
    ASSERT_EQ(r.ciclos().size(), 2);
    EXPECT_EQ(r.ciclos()[0], (QStringList{u"ST 4"_s, u"ST 5"_s}));
    EXPECT_EQ(r.ciclos()[1], QStringList{u"ST 7"_s});
    for (const QString& c : {u"ST 4"_s, u"ST 5"_s, u"ST 7"_s}) {
        EXPECT_TRUE(r.formula(c)->emCiclo) << c.toStdString();
        EXPECT_EQ(r.formula(c)->profundidade, 0);
    }
    // the product of the cycle keeps its LISTA6: 50 % × 1.5 + 50 % × 3.0 (ST 1)
    EXPECT_FALSE(r.formula(u"ST 6"_s)->emCiclo);
    EXPECT_EQ(d(r.formula(u"ST 6"_s)->custoDolar), 2.25);
    EXPECT_EQ(r.formula(u"ST 6"_s)->profundidade, 2);
    EXPECT_EQ(d(r.formula(u"ST 3"_s)->custoDolar), 3.08);
    EXPECT_EQ(d(r.formula(u"ST 8"_s)->custoDolar), 0);
    EXPECT_EQ(r.custoDoComponente(30), 1.5);
    for (const auto& feito : r.produtosFeitos())
        EXPECT_LT(feito.first, 30);  // nothing of a cycle is written
}

// A made product whose formula is missing, or empty, keeps its LISTA6; a
// component without cost is counted.
TEST_F(CustoRoladoTest, KeepsTheListPriceWhenTheFormulaCannotPriceIt)
{
    produto(10, u"RESINA"_s, 2.0);
    produto(11, u"SEM CUSTO"_s, QVariant());
    produto(20, u"BASE"_s, 5.0, u"ST 99"_s);  // no such formula
    produto(21, u"OUTRA BASE"_s, 6.0, u"ST 2"_s);
    formula(u"ST 2"_s, 21, {});
    formula(u"ST 1"_s, 22, {{20, 50}, {21, 25}, {11, 20}, {10, 0}});
    const FormulaRolada* f = calcula().formula(u"ST 1"_s);
    EXPECT_EQ(d(f->custoDolar), 4.0);  // 2.5 + 1.5
    EXPECT_EQ(f->semCusto, 2);
    EXPECT_EQ(f->profundidade, 1);
}

TEST_F(CustoRoladoTest, WritesTheMadeProductsCostInLocalMoney)
{
    tresNiveis();
    exec(u"UPDATE Estproma SET CustoIntermediario = 1.5"_s);
    // another workstation holds the colour in edit: its pending change is left alone
    auto outra = store->locks().separate();
    RecordLock trava = outra->tryLock(u"Estproma"_s, {1, 22});
    ASSERT_TRUE(trava.held());
    const GravacaoCustoRolado g = gravaCustoIntermediario(*store, 1, calcula(), 2.93);
    EXPECT_EQ(g.gravados, 2);
    EXPECT_EQ(g.bloqueados, QList<qint64>{22});
    EXPECT_EQ(colunaJunta(store->db(), u"SELECT CustoIntermediario FROM Estproma ORDER BY Cod_Reduz"_s),
              u"1.5 1.5 8.79 9.376 1.5"_s);  // 3.0 × 2.93, 3.2 × 2.93; raw materials and the held colour untouched
    EXPECT_TRUE(outra->tryLock(u"Estproma"_s, {1, 20}).held());  // released after the commit
}

}  // namespace
}  // namespace pcp::test
