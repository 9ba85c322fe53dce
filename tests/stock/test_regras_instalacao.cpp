// The installation-code rules of the stock engines, each checked at its
// boundary: the month the rule still covers and the month after it.
#include "RegrasInstalacao.h"

#include <gtest/gtest.h>

#include <set>

namespace pcp::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Turns a "yyyyMM" literal into a Mes; the result of Mes::deAnoMes is dereferenced directly, so
// every literal used in these tests has to parse.
Mes mes(const char* anoMes) { return *Mes::deAnoMes(QString::fromLatin1(anoMes)); }

TEST(RegrasInstalacao, TheScreensPeriodLocksEndAtTheirBoundaries)
{
    // Each case holds the codes that share one limit, the last month that still shows the message,
    // the first month that no longer does, and the exact text, whose capitalisation differs
    // between the two groups of codes.
    const struct {
        std::initializer_list<int> codigos;
        const char *ultimoBloqueado, *primeiroLivre;
        QString mensagem;
    } casos[] = {
        {{131}, "200712", "200801", u"Periodo Sem Acesso"_s},
        {{160}, "200801", "200802", u"Periodo Sem Acesso"_s},  // 01/01/2008 itself is on the limit
        {{176}, "200703", "200704", u"Periodo Sem Acesso"_s},
        {{121}, "200412", "200501", u"Periodo Sem Acesso"_s},
        {{126}, "200406", "200407", u"Periodo Sem Acesso"_s},  // before 01/07/2004
        {{112, 177}, "200312", "200401", u"Periodo Sem Acesso"_s},
        {{51}, "200402", "200403", u"Periodo Sem Acesso"_s},
        {{73, 83, 221, 304}, "200011", "200012", u"Periodo sem acesso"_s},
        {{62}, "200104", "200105", u"Periodo sem acesso"_s},
        {{74}, "200211", "200212", u"Periodo sem acesso"_s},
    };
    for (const auto& c : casos) {
        // Several codes share one row, so SCOPED_TRACE tags a failure with the code that caused
        // it.
        for (int fat : c.codigos) {
            SCOPED_TRACE(fat);
            EXPECT_EQ(periodoBloqueadoCustoMedio(fat, mes(c.ultimoBloqueado)), c.mensagem);
            EXPECT_EQ(periodoBloqueadoCustoMedio(fat, mes(c.primeiroLivre)), QString());
            // Code 0 is the control: it has no rule, so it gives an empty message even in a month
            // that the listed codes lock.
            EXPECT_EQ(periodoBloqueadoCustoMedio(0, mes(c.ultimoBloqueado)), QString());
        }
    }
}

TEST(RegrasInstalacao, TheEnginesOwnMonthLocksAndItemRules)
{
    // The engine's own lock returns a flag and a message separately, and most locked months here
    // carry an empty message, so only the flag shows those locks.
    const struct {
        int fat;
        const char *mesAno;
        bool bloqueado;
        QString mensagem;
    } meses[] = {
        {121, "200412", true, u"Periodo indisponível"_s}, {121, "200501", false, {}},
        {74, "200312", true, {}},  {74, "200401", false, {}},
        {131, "200312", true, {}}, {131, "200401", false, {}},
        {0, "190001", false, {}},
    };
    for (const auto& c : meses) {
        SCOPED_TRACE(c.fat);
        const BloqueioMesCusto b = bloqueioMesCustoMedio(c.fat, mes(c.mesAno));
        EXPECT_EQ(b.bloqueado, c.bloqueado) << c.mesAno;
        EXPECT_EQ(b.mensagem, c.mensagem) << c.mesAno;
    }
    // The first item date depends on both engine and code: 131 has one only for SaldoFisico and
    // 101 only for CustoMedio, and the other pairing gives an empty string.
    EXPECT_EQ(primeiraDataDosItens(MotorEstoque::SaldoFisico, 131), u"2003-12-31"_s);
    EXPECT_EQ(primeiraDataDosItens(MotorEstoque::CustoMedio, 131), QString());
    EXPECT_EQ(primeiraDataDosItens(MotorEstoque::CustoMedio, 101), u"2002-03-19"_s);
    EXPECT_EQ(primeiraDataDosItens(MotorEstoque::SaldoFisico, 101), QString());
    for (int fat : {135, 144, 167})
        EXPECT_TRUE(semJanelaDeAndamento(fat)) << fat;
    for (int fat : {73, 83, 221, 304})
        EXPECT_TRUE(avisaSaldoNegativo(fat)) << fat;
    EXPECT_TRUE(soComplementoOD(144));
    // Codes 0, 131 and 160 must set none of the three flags checked above, which tests each flag
    // against codes outside its list.
    for (int fat : {0, 131, 160})
        EXPECT_FALSE(semJanelaDeAndamento(fat) || avisaSaldoNegativo(fat) || soComplementoOD(fat)) << fat;
}

// The ledger and balance rules over every code, against the codes the screens
// have always given them; their effects are checked in test_ficha_estoque and
// test_saldos_produto.
TEST(RegrasInstalacao, LedgerAndBalanceRulesHoldForTheirCodesOnly)
{
    // The codes whose ledger uses the ConsFicha2 model; every other code in the sweep must get
    // Ficha.
    const std::set<int> consFicha2{51, 132, 142, 148, 167, 277};
    // Sweeping 0 to 400 checks both sides of each rule: that it holds for its codes and that no
    // other code in the range triggers it.
    for (int fat = 0; fat <= 400; ++fat) {
        SCOPED_TRACE(fat);
        EXPECT_EQ(modeloFichaEstoque(fat), consFicha2.count(fat) ? ModeloFicha::ConsFicha2 : ModeloFicha::Ficha);
        // Code 8 gets only list 1, codes 10 and 126 get the lettered lists, 113 cost and increase,
        // 191 four lists, and every other code empty lines.
        EXPECT_EQ(linhasPrecoFicha(fat), fat == 8                 ? LinhasPrecoFicha::SoLista1
                                         : fat == 10 || fat == 126 ? LinhasPrecoFicha::ListasComLetra
                                         : fat == 113              ? LinhasPrecoFicha::CustoEAumento
                                         : fat == 191              ? LinhasPrecoFicha::QuatroListas
                                                                   : LinhasPrecoFicha::Vazias);
        EXPECT_EQ(pedidosSoReservas(fat), fat == 10);
        EXPECT_EQ(todasAsLojasVisivel(fat, u"USU"_s), fat == 167 || fat == 207);
        // Visibility also depends on the user level: with "USU" only 167 and 207 see all stores,
        // while "SUP" adds 51.
        EXPECT_EQ(todasAsLojasVisivel(fat, u"SUP"_s), fat == 51 || fat == 167 || fat == 207);
        EXPECT_EQ(lojaPropriaNosSaldos(fat), fat == 51 || fat == 167 || fat == 207);
        // 207 shares the visibility and own-store rules with 51 and 167 but has no fixed store
        // list.
        EXPECT_EQ(lojasFixas(fat).has_value(), fat == 51 || fat == 167);
        // With the Ficha model December 2003 is locked only for 112, 177 and 160, and with
        // ConsFicha2 only for 51, so the lock depends on the model as well as the code.
        const bool bloqueiaFicha = fat == 112 || fat == 177 || fat == 160;
        EXPECT_EQ(periodoBloqueadoFicha(ModeloFicha::Ficha, fat, mes("200312")), bloqueiaFicha);
        EXPECT_EQ(periodoBloqueadoFicha(ModeloFicha::ConsFicha2, fat, mes("200312")), fat == 51);
    }
}

}  // namespace
}  // namespace pcp::test
