// saldosFisicos: the physical balances of a whole warehouse, read without
// writing, give what the engine writes for each product (its sizes summed).
#include "EstoqueFixture.h"
#include "L_Estoque.h"
#include "SaldosFisicos.h"

namespace pcp::test {
namespace {

// Gives these tests their own suite name over the shared stock fixture.
class SaldosFisicosTest : public EstoqueFixture {};

TEST_F(SaldosFisicosTest, GiveTheEnginesBalanceOfEveryProductOfTheWarehouse)
{
    saldo(u"200412"_s, 10);
    // Product 101 has a balance in size "P" and one without a size; both are summed to compare
    // with the single value read for the product.
    saldo(u"200412"_s, 4, 0, 0, 101, u"P"_s);
    saldo(u"200412"_s, 2, 0, 0, 101);
    // This 900 differs from the first row by its last argument and must reach neither total, as
    // the 15.25 below shows.
    saldo(u"200412"_s, 900, 0, 0, 100, {}, 2);
    // Notes 5, 6 and 9 are left out of both totals.
    grava({{.nota = 1, .data = u"2005-01-02"_s, .hist = kEntrada, .qtd = 7.5, .complemento = u"O"_s},
           {.nota = 2, .data = u"2005-01-03"_s, .hist = kSaida, .qtd = 3.25, .complemento = u"D"_s},
           {.nota = 3, .data = u"2005-01-04"_s, .hist = kSoQuantidade, .qtd = 1},
           {.nota = 4, .data = u"2005-01-05"_s, .hist = kNeutro, .qtd = 50},
           {.nota = 5, .data = u"2005-01-06"_s, .hist = kSaida, .qtd = 2, .naoAtualiza = true},
           {.nota = 6, .data = u"2005-01-07"_s, .hist = kEntrada, .qtd = 5, .dep = 2},
           {.nota = 7, .data = u"2005-01-08"_s, .hist = kSaida, .qtd = 1.5, .tam = u"P"_s, .cod = 101},
           {.nota = 8, .data = u"2005-01-09"_s, .hist = kEntrada, .qtd = 3, .cod = 101},
           {.nota = 9, .data = u"2004-12-30"_s, .hist = kEntrada, .qtd = 8}});
    // 144 counts only the complements "O" and "D"
    for (const int fat : {0, 144}) {
        // The code is set on the shared context before each read, so one fixture checks both rule
        // sets.
        contexto.fatModNf = fat;
        const auto lidos = saldosFisicos(db(), contexto, *Mes::deAnoMes(u"200501"_s), 1);
        const double engine100 = saldoFisico(u"200501"_s, 100).fisico;
        const double engine101 = saldoFisico(u"200501"_s, 101, u"P"_s).fisico + saldoFisico(u"200501"_s, 101).fisico;
        ASSERT_TRUE(lidos.contains(100) && lidos.contains(101)) << fat;
        EXPECT_DOUBLE_EQ(lidos.at(100).toDouble(), engine100) << fat;
        EXPECT_DOUBLE_EQ(lidos.at(101).toDouble(), engine101) << fat;
        // For code 0: 10 + 7.5 − 3.25 + 1 = 15.25. Code 144 drops note 3, which has no "O" or "D"
        // complement, giving 14.25.
        EXPECT_DOUBLE_EQ(engine100, fat == 144 ? 14.25 : 15.25);
    }
}

}  // namespace
}  // namespace pcp::test
