// The installation-code rules of the prices, each checked over every code
// against the codes the price events have always followed: a code slipped
// into (or out of) a table shows here by name.
#include "RegrasPrecos.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace pcp::test {
namespace {

TEST(RegrasPrecos, EachRuleHoldsForItsCodesOnly)
{
    const struct {
        const char* nome;
        std::function<bool(int)> regra;
        std::set<int> codigos;
    } regras[] = {
        {"listasDerivadasCortadas", listasDerivadasCortadas, {47}},
        {"lista1DoMarkupSemBaixa", lista1DoMarkupSemBaixa, {81}},
        {"temSegundoMarkup", temSegundoMarkup, {160}},
        {"lista2DoPrecoKg", lista2DoPrecoKg, {121}},
        {"avisaMarkupZerado", avisaMarkupZerado, {81, 160, 170, 175}},
        {"atualizaPrecosClientes", atualizaPrecosClientes, {86, 239}},
        {"precoMargemPercentual", precoMargemPercentual, {86, 239}},
    };
    for (int fat = 0; fat <= 400; ++fat) {
        for (const auto& r : regras)
            EXPECT_EQ(r.regra(fat), r.codigos.count(fat) > 0) << r.nome << ", code " << fat;
        const std::optional<int> casas = casasLista1DoMarkup(fat);
        EXPECT_EQ(casas, fat == 170 || fat == 175 ? std::optional(2)
                         : fat == 160 || fat == 171 ? std::optional(4)
                                                    : std::nullopt)
            << fat;
        const std::optional<MarkupDoPreco> m = markupDoPrecoVenda(fat);
        ASSERT_EQ(m.has_value(), fat == 150 || fat == 160 || fat == 170 || fat == 175) << fat;
        if (m) {
            EXPECT_EQ(m->custo, fat == 150 ? CustoDoMarkup::CustoIntermediario : CustoDoMarkup::UltimoCusto) << fat;
            EXPECT_EQ(m->casas, fat == 170 || fat == 175 ? 2 : 4) << fat;
            EXPECT_EQ(m->aoMostrarEGravar, fat == 150) << fat;
        }
    }
}

}  // namespace
}  // namespace pcp::test
