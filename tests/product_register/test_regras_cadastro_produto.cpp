// The installation-code rules of the product register, each checked over every
// code against the codes the register has always given it: a code slipped
// into (or out of) a table shows here by name.
#include "RegrasCadastroProduto.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace pcp::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Every code from 0 to 400 is checked, so a rule that holds above 400 would go unseen.
constexpr int kMaiorCodigo = 400;

// A rule and the exact set of codes where it must return true.
struct RegraDeCodigos {
    const char* nome;
    std::function<bool(int)> regra;
    std::set<int> codigos;  // where the rule holds
};

// For each code from 0 to 400, expects the rule to be true exactly when the code is in the set, so
// a missing code and an extra one both fail, naming the rule and the code.
void confere(const RegraDeCodigos& r)
{
    for (int fat = 0; fat <= kMaiorCodigo; ++fat)
        EXPECT_EQ(r.regra(fat), r.codigos.count(fat) > 0) << r.nome << ", code " << fat;
}

// Rules with extra arguments are wrapped in lambdas that fix those arguments. "(not)" entries
// negate the rule, so their sets list the codes where it is false, and an empty set means false
// for every code. Example: lista1TravadaNaAlteracao holds for 160 with "ADM", and for 160 and 170
// with "USU".
TEST(RegrasCadastroProduto, EachYesOrNoRuleHoldsForItsCodesOnly)
{
    const RegraDeCodigos regras[] = {
        {"abreSoParaLeitura", abreSoParaLeitura, {8}},
        {"janelaNoCanto", janelaNoCanto, {7}},
        {"listaPrecoBloqueada", listaPrecoBloqueada, {102}},
        {"fisicoNaPrincipal", fisicoNaPrincipal, {7}},
        {"tipoVisivel", tipoVisivel, {130}},
        {"unidadeEancomVisivel", unidadeEancomVisivel, {90}},
        {"marcaSegueNivel5", marcaSegueNivel5, {51, 112, 142, 148, 160, 167, 177, 182, 201, 213}},
        {"referenciaCopiaRefFornec", referenciaCopiaRefFornec, {167, 182}},
        {"referenciaDigitavel (not)", [](int f) { return !referenciaDigitavel(f); }, {51}},
        {"observacaoPorFornecedor", observacaoPorFornecedor, {95}},
        {"ncmPedeAcesso", ncmPedeAcesso, {10, 121, 126}},
        {"paginaPesquisaVisivel", paginaPesquisaVisivel, {95}},
        {"temCalculadoraPrecos", temCalculadoraPrecos, {86, 132, 239, 277}},
        {"listaPrecoOcultaNaAlteracao", listaPrecoOcultaNaAlteracao, {177, 193}},
        {"alteracaoPedeAcesso", alteracaoPedeAcesso, {86, 95, 160, 239}},
        {"fisicoDeTodosDepositos", fisicoDeTodosDepositos, {176}},
        {"inclusaoRepeteUltimo (not)", [](int f) { return !inclusaoRepeteUltimo(f); }, {75}},
        {"lista1TravadaNaAlteracao", [](int f) { return lista1TravadaNaAlteracao(f, u"ADM"_s); }, {160}},
        {"lista1TravadaNaAlteracao USU", [](int f) { return lista1TravadaNaAlteracao(f, u"USU"_s); }, {160, 170}},
        {"usuarioSemPrecos USU", [](int f) { return usuarioSemPrecos(f, u"USU"_s); }, {170}},
        {"usuarioSemPrecos SUP", [](int f) { return usuarioSemPrecos(f, u"SUP"_s); }, {}},
        {"lojaDeVarejo 4", [](int f) { return lojaDeVarejo(f, 4); }, {97}},
        {"lojaDeVarejo 1", [](int f) { return lojaDeVarejo(f, 1); }, {}},
        {"exclusaoLiberadaNaEmpresa",
         [](int f) { return exclusaoLiberadaNaEmpresa(f, u"LISTAS DE PRECO"_s); }, {83}},
        {"exclusaoLiberadaNaEmpresa other", [](int f) { return exclusaoLiberadaNaEmpresa(f, u"LISTAS"_s); }, {}},
        {"ferramentaVisivel", [](int f) { return ferramentaVisivel(f, u"Filial Quorvela Sul"_s); }, {95}},
        {"ferramentaVisivel other", [](int f) { return ferramentaVisivel(f, u"Filial Sul"_s); }, {}},
        {"cadastroSoNaMatriz branch", [](int f) { return cadastroSoNaMatriz(f, false, true); }, {51, 124, 167}},
        {"cadastroSoNaMatriz head office", [](int f) { return cadastroSoNaMatriz(f, true, false); }, {51, 167}},
        {"cadastroSoNaMatriz head office ADM", [](int f) { return cadastroSoNaMatriz(f, true, true); }, {}},
    };
    for (const RegraDeCodigos& r : regras)
        confere(r);
}

// Each value rule must give its special value only at the codes listed here and the default
// everywhere else; rotuloLista1 gives "Varejo" only for code 97 with 4, and never with 2.
TEST(RegrasCadastroProduto, RulesThatChooseAValueGiveTheDefaultToEveryOtherCode)
{
    for (int fat = 0; fat <= kMaiorCodigo; ++fat) {
        SCOPED_TRACE(fat);
        EXPECT_EQ(rotuloLocalizacao(fat), fat == 51                ? u"Modelo"_s
                                          : fat == 86 || fat == 239 ? u"Cod. Barras"_s
                                                                    : u"Localização"_s);
        EXPECT_EQ(rotuloComprimento(fat), fat == 224 ? u"Altura"_s : u"Comprimento"_s);
        EXPECT_EQ(rotuloLista1(fat, 4), fat == 97 ? u"Varejo"_s : u"Lista 1"_s);
        EXPECT_EQ(rotuloLista1(fat, 2), u"Lista 1"_s);
        EXPECT_EQ(tamanhoNome1(fat), fat == 8 ? std::optional(35) : std::nullopt);
        // Codes in this set must give SoNaAlteracao, 132 and 277 SoUsuarioComum, and every other
        // code Sempre.
        const std::set<int> soNaAlteracao{51, 112, 53, 135, 8, 167, 177, 182, 201};
        EXPECT_EQ(acessoGravacao(fat), soNaAlteracao.count(fat)    ? AcessoGravacao::SoNaAlteracao
                                       : fat == 132 || fat == 277 ? AcessoGravacao::SoUsuarioComum
                                                                  : AcessoGravacao::Sempre);
    }
}

}  // namespace
}  // namespace pcp::test
