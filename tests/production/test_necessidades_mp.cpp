// Raw-material requirements of the forecast: the explosion through nested
// formulas, the lines it cannot explode and the projected stock.
#include "NecessidadesFixture.h"

namespace pcp::test {
namespace {

using Necessidades = NecessidadesFixture;

// The horizon of 5 days gives five per-day entries. For every 50 of base made, material 10 takes
// 80%, material 11 takes 20% and material 12 takes 50 per 100 of colour. On day 0, 20 of base is
// made, giving resin 16 and solvent 4. On day 2, 50 is made, giving resin 40 and solvent 10.
// Material 12 gets 50 on each day either way, because the base stock does not reduce it.
TEST_F(Necessidades, ABasePaintUsesItsOwnStockBeforeItIsExploded)
{
    cadeia();
    previsao(1, u"COR"_s, 0, 100);
    previsao(2, u"COR"_s, 2, 100);
    const ResultadoNecessidades r = calcula(5);
    EXPECT_EQ(r.linhas, 2);
    EXPECT_TRUE(r.ciclos.isEmpty());
    EXPECT_EQ(material(r, 20), nullptr) << "a product made by a formula is not a raw material";
    // day 0: base 50, 30 from its stock, 20 made: resin 16, solvent 4; day 2: base 50 made
    struct Caso {
        qint64 cod;
        std::vector<double> porDia;
        double necessario;
    };
    for (const Caso& c : {Caso{10, {16, 0, 40, 0, 0}, 56}, Caso{11, {4, 0, 10, 0, 0}, 14},
                          Caso{12, {50, 0, 50, 0, 0}, 100}}) {
        const NecessidadeMP* m = material(r, c.cod);
        ASSERT_NE(m, nullptr) << c.cod;
        EXPECT_EQ(m->necessidadeDoDia, c.porDia) << c.cod;
        EXPECT_DOUBLE_EQ(m->necessario, c.necessario) << c.cod;
    }
    // each line carries the part it causes: the first only what its base stock did not cover
    const NecessidadeMP* resina = material(r, 10);
    // Resin has one entry per order line. The entries follow the forecast dates, so order 1 on day
    // 0 comes before the day-2 line.
    ASSERT_EQ(resina->linhas.size(), 2u);
    EXPECT_EQ(resina->linhas[0].pedido, 1);
    EXPECT_DOUBLE_EQ(resina->linhas[0].quantidade, 16);
    EXPECT_EQ(resina->linhas[1].inicio, kHoje.addDays(2));
    EXPECT_DOUBLE_EQ(resina->linhas[1].quantidade, 40);
}

// A uses B and B uses A, so both formulas are reported as cycles while the rest is still computed.
// Only resin is a raw material here; the bases are made by formulas.
TEST_F(Necessidades, ACycleIsReportedByFormulaAndTheRestComputed)
{
    produto(10, u"RESINA"_s);
    produto(21, u"BASE A"_s, u"A"_s);
    produto(22, u"BASE B"_s, u"B"_s);
    formula(u"A"_s, {{22, 50}, {10, 50}});
    formula(u"B"_s, {{21, 40}, {10, 60}});
    formula(u"COR"_s, {{21, 100}});
    previsao(1, u"COR"_s, 0, 100);
    const ResultadoNecessidades r = calcula();
    // The test does not rely on the order of the reported cycles, so it sorts them before
    // comparing.
    QStringList ciclos = r.ciclos;
    ciclos.sort();
    EXPECT_EQ(ciclos, (QStringList{u"A"_s, u"B"_s}));
    // colour 100 → A 100 → resin 50 and B 50 → resin 30 (B's 40 % of A is never followed)
    const NecessidadeMP* resina = material(r, 10);
    ASSERT_NE(resina, nullptr);
    EXPECT_DOUBLE_EQ(resina->necessario, 80);
    EXPECT_EQ(r.materiais.size(), 1u);
}

// An empty formula is reported as "item sem fórmula". An unknown formula is reported by its name.
// Both are listed in line order with their quantities. The 100 of colour still gives material 12
// its 50, as in the first test.
TEST_F(Necessidades, LinesWithoutAFormulaAreListedApart)
{
    cadeia();
    previsao(1, u"COR"_s, 1, 100);
    previsao(2, {}, 0, 40);
    previsao(3, u"NAOEXISTE"_s, 3, 25);
    const ResultadoNecessidades r = calcula();
    ASSERT_EQ(r.semFormula.size(), 2u);
    EXPECT_EQ(r.semFormula[0].pedido, 2);
    EXPECT_EQ(r.semFormula[0].motivo, u"item sem fórmula"_s);
    EXPECT_DOUBLE_EQ(r.semFormula[0].quantidade, 40);
    EXPECT_EQ(r.semFormula[1].pedido, 3);
    EXPECT_EQ(r.semFormula[1].motivo, u"fórmula NAOEXISTE não cadastrada"_s);
    EXPECT_DOUBLE_EQ(material(r, 12)->necessario, 50) << "the other lines are still exploded";
}

// Today's stock is taken from warehouse 1 only: 110, not 610. The shortfall is the minimum minus
// the lowest projected stock within the horizon. With a minimum of 40 that is 40 − (−10) = 50.
// With a minimum of 200 over one day it is 200 − 80 = 120. A horizon of 5 days stops before day 5,
// so it shows no shortage.
TEST_F(Necessidades, FirstShortageDayAndShortfallOnTheProjectedStock)
{
    // resin: 100 at the month's opening, +20 and -10 in the month: 110 today;
    // needs 30 (today), 50 (day 3), 40 (day 5): 80 80 80 30 30 -10 ...
    struct Caso {
        const char* nome;
        double minimo;
        int dias;
        std::optional<QDate> primeiraFalta;
        double falta;
    };
    const Caso casos[] = {
        {"below zero on day 5", 0, 10, kHoje.addDays(5), 10},
        {"below the minimum of 40 on day 3", 40, 10, kHoje.addDays(3), 50},
        {"a horizon ending before the shortage shows none", 0, 5, std::nullopt, 0},
        {"a minimum already above today's stock", 200, 1, kHoje, 120},
    };
    produto(10, u"RESINA"_s);
    formula(u"F"_s, {{10, 100}});
    estoque(10, 100);
    estoque(10, 500, 2);  // another warehouse
    movimento(1, 10, 20, 1);
    movimento(2, 10, 10, 51);
    previsao(1, u"F"_s, 0, 30);
    previsao(2, u"F"_s, 3, 50);
    previsao(3, u"F"_s, 5, 40);
    previsao(4, u"F"_s, 12, 99);  // after every horizon of the table
    for (const Caso& c : casos) {
        // The update has no WHERE clause, so every stock row gets the case's minimum. A minimum of
        // 0 leaves minimo empty.
        db().prepare(u"UPDATE Estproma SET QTD_MIN = ?"_s).bindList({c.minimo}).run();
        const ResultadoNecessidades r = calcula(c.dias);
        ASSERT_EQ(r.materiais.size(), 1u) << c.nome;
        const NecessidadeMP& m = r.materiais[0];
        EXPECT_DOUBLE_EQ(m.estoqueHoje, 110) << c.nome;
        EXPECT_EQ(m.primeiraFalta, c.primeiraFalta) << c.nome;
        EXPECT_DOUBLE_EQ(m.falta, c.falta) << c.nome;
        EXPECT_EQ(m.minimo.has_value(), c.minimo > 0) << c.nome;
    }
}

// Each material takes 10% of the colour, so 20 on day 0 gives 2 of each and 40 on day 4 gives 4 of
// each. B goes from 1 to −1 on day 0. A goes from 5 to 3, then to −1 on day 4. C never falls short
// and comes last.
TEST_F(Necessidades, MaterialsAreOrderedByTheirFirstShortage)
{
    produto(10, u"A"_s);
    produto(11, u"B"_s);
    produto(12, u"C"_s);
    formula(u"F"_s, {{10, 10}, {11, 10}, {12, 10}});
    estoque(10, 5);
    estoque(11, 1);
    estoque(12, 100);
    previsao(1, u"F"_s, 0, 20);  // 2 of each today: B short today
    previsao(2, u"F"_s, 4, 40);  // 4 more on day 4: A short then
    const ResultadoNecessidades r = calcula(10);
    std::vector<qint64> ordem;
    for (const NecessidadeMP& m : r.materiais)
        ordem.push_back(m.codigo);
    EXPECT_EQ(ordem, (std::vector<qint64>{11, 10, 12}));
}

// A refusal leaves parametros empty and sets campo to the field at fault: 0 for the horizon, 1 for
// the initial rail, 2 for the final rail and 3 for the deposit. The horizon must be a whole number
// from 1 to 366; an empty horizon is refused too. The deposit must be a number that is registered.
TEST_F(Necessidades, FiltersAreCheckedWithAClearMessage)
{
    linha(u"Deposito"_s, {{u"Filial"_s, 1}, {u"Cod_Deposi"_s, 3}, {u"Desc_Depos"_s, u"FUNDOS"_s}});
    struct Caso {
        QString horizonte, de, ate, deposito;
        int campo;
        QString erro;
    };
    const QString horizonte = u"Horizonte inválido: informe de 1 a 366 dias"_s;
    const Caso casos[] = {
        {u"abc"_s, {}, {}, {}, 0, horizonte},
        {u"0"_s, {}, {}, {}, 0, horizonte},
        {u"367"_s, {}, {}, {}, 0, horizonte},
        {{}, {}, {}, {}, 0, horizonte},
        {u"30"_s, u"x"_s, {}, {}, 1, u"Trilho inicial inválido"_s},
        {u"30"_s, u"5"_s, u"2"_s, {}, 2, u"O trilho final é menor que o inicial"_s},
        {u"30"_s, {}, {}, u"7"_s, 3, u"Depósito 7 não cadastrado"_s},
        {u"30"_s, {}, {}, u"d"_s, 3, u"Depósito inválido"_s},
    };
    for (const Caso& c : casos) {
        const CriticaNecessidades r = criticaNecessidades(db(), 1, kHoje, c.horizonte, c.de, c.ate, c.deposito);
        EXPECT_FALSE(r.parametros) << c.horizonte.toStdString();
        EXPECT_EQ(r.campo, c.campo) << c.horizonte.toStdString();
        EXPECT_EQ(r.erro, c.erro);
    }
    // An empty deposit is accepted. A horizon of 366 ends at today + 365, so today counts as its
    // first day.
    for (const QString& dep : {QString(), u"1"_s, u"3"_s}) {
        const CriticaNecessidades r = criticaNecessidades(db(), 1, kHoje, u"366"_s, u"1"_s, u"1"_s, dep);
        ASSERT_TRUE(r.parametros) << r.erro.toStdString();
        EXPECT_EQ(r.parametros->ultimoDia(), kHoje.addDays(365));
    }
}

}  // namespace
}  // namespace pcp::test
