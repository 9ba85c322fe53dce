/*
 * Answers each installation-code price rule by looking fatModNf up in one table. Yes-or-no rules
 * test whether the code is listed; rules with a value return the value paired with the codes that
 * list it, or nothing.
 */
#include "RegrasPrecos.h"

#include "CodigosInstalacao.h"

namespace pcp {

namespace {

constexpr CodigosInstalacao kListasDerivadasCortadas{47};
// Codes 170 and 175 round list 1 to 2 decimals, and 160 and 171 round it to 4; other codes get
// nothing.
const ValorPorCodigo<int> kCasasLista1DoMarkup[] = {
    {{170, 175}, 2},
    {{160, 171}, 4},
};
constexpr CodigosInstalacao kLista1SemBaixa{81};
constexpr CodigosInstalacao kSegundoMarkup{160};
// Code 150 measures the markup over the intermediate cost to 4 decimals, also on showing and
// saving; 160, 170 and 175 use the last cost.
const ValorPorCodigo<MarkupDoPreco> kMarkupsDoPreco[] = {
    {{150}, {CustoDoMarkup::CustoIntermediario, 4, true}},
    {{170, 175}, {CustoDoMarkup::UltimoCusto, 2, false}},
    {{160}, {CustoDoMarkup::UltimoCusto, 4, false}},
};
constexpr CodigosInstalacao kLista2DoPrecoKg{121};
constexpr CodigosInstalacao kAvisaMarkupZerado{160, 170, 175, 81};
constexpr CodigosInstalacao kPrecosClientes{86, 239};
constexpr CodigosInstalacao kMargemPercentual{86, 239};

}  // namespace

bool listasDerivadasCortadas(int fat) { return codigoEm(fat, kListasDerivadasCortadas); }
std::optional<int> casasLista1DoMarkup(int fat) { return valorDoCodigo(kCasasLista1DoMarkup, fat); }
bool lista1DoMarkupSemBaixa(int fat) { return codigoEm(fat, kLista1SemBaixa); }
bool temSegundoMarkup(int fat) { return codigoEm(fat, kSegundoMarkup); }
std::optional<MarkupDoPreco> markupDoPrecoVenda(int fat) { return valorDoCodigo(kMarkupsDoPreco, fat); }
bool lista2DoPrecoKg(int fat) { return codigoEm(fat, kLista2DoPrecoKg); }
bool avisaMarkupZerado(int fat) { return codigoEm(fat, kAvisaMarkupZerado); }
bool atualizaPrecosClientes(int fat) { return codigoEm(fat, kPrecosClientes); }
bool precoMargemPercentual(int fat) { return codigoEm(fat, kMargemPercentual); }

}  // namespace pcp
