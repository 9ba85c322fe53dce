// The rebuild of the lot balances: entry quantity minus every consumption,
// whatever the stored balance said.
#include "LoteFixture.h"
#include "SaldoLotes.h"

namespace pcp::test {
namespace {

class SaldoLotes : public LoteFixture {};

TEST_F(SaldoLotes, SaldoRefeitoEEntradaMenosConsumos)
{
    // lot 10 of 2500 (stored balance wrong) consumed by 1.0 + 1.5 of two
    // service orders, lot 11 of 4.12346 never touched (stored 0), lot 12
    // consumed by an item that no longer exists, lot 13 of branch 2
    const ItemLote a = entrada(10, 101, 2500, 7);
    consumo(a, 900, 1, 101, 1.0);
    consumo(a, 901, 1, 101, 1.5, 8);
    entrada(11, 102, 4.12346, 0);
    const ItemLote c = entrada(12, 103, 5, 5);
    GravadorLotes(db(), 1).consumo(c, {7, 902, 3, u"2026-12-01"_s, 1}, 103);
    const ItemLote d = entrada(13, 101, 9, 0, 2);
    consumo(d, 900, 1, 101, 2.0, 7, 2);
    db().flush();

    const ResultadoSaldoLotes r = recalculaSaldoLotes(db(), 1);
    EXPECT_EQ(r.lotes, 3);
    EXPECT_EQ(r.lotesAlterados, 2);
    EXPECT_EQ(linhas(u"SELECT Filial, ONum_Nota, Cod_Reduz, Saldo FROM Benef WHERE DNum_Nota IS NULL "
                     "ORDER BY Filial, ONum_Nota"_s),
              u"1|10|101|2497.5 1|11|102|4.1235 1|12|103|5 2|13|101|0"_s);
    // the consumption rows are left as they are
    EXPECT_EQ(linhas(u"SELECT COUNT(*), COUNT(Saldo) FROM Benef WHERE DNum_Nota IS NOT NULL"_s), u"4|0"_s);

    // again: nothing to change
    EXPECT_EQ(recalculaSaldoLotes(db(), 1).lotesAlterados, 0);
    // the other branch on its own
    EXPECT_EQ(recalculaSaldoLotes(db(), 2).lotesAlterados, 1);
    EXPECT_EQ(linhas(u"SELECT Saldo FROM Benef WHERE Filial = 2 AND DNum_Nota IS NULL"_s), u"7"_s);
}

TEST_F(SaldoLotes, LoteSemItemDeEntradaFicaComoEsta)
{
    // a lot row whose entry item was deleted is not the rebuild's to judge
    GravadorLotes(db(), 1).lote({kFornecedorLote, 77, 1, u"2026-11-01"_s, 1}, 101, 3);
    db().flush();
    const ResultadoSaldoLotes r = recalculaSaldoLotes(db(), 1);
    EXPECT_EQ(r.lotes, 0);
    EXPECT_EQ(linhas(u"SELECT Saldo FROM Benef"_s), u"3"_s);
}

}  // namespace
}  // namespace pcp::test
