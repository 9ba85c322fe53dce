#pragma once
// The installation-code (FatModNf) rules of the product's prices, each rule
// one table of codes and what they change (RegrasPrecos.cpp). The price
// events that follow them are in PrecosProduto.h.
#include <optional>

namespace pcp {

// Lists 2 to 6 derived from list 1 are cut to 2 decimals instead of kept to 4.
bool listasDerivadasCortadas(int fatModNf);

// LISTA1 is the markup price of LISTA6 over the last cost, rounded to the
// decimals given; nothing where list 1 is typed.
std::optional<int> casasLista1DoMarkup(int fatModNf);
// List 1 follows the markup over the last cost but never goes down, and lists
// 2 to 4 follow list 1.
bool lista1DoMarkupSemBaixa(int fatModNf);
// A second markup (LISTA7) and sale price (LISTA2) over the last cost, each
// following the other.
bool temSegundoMarkup(int fatModNf);

// The markup LISTA6 recomputed from the sale price LISTA1: over which cost, to
// how many decimals, and whether also on showing "Estatísticos" and on saving.
enum class CustoDoMarkup { UltimoCusto, CustoIntermediario };
struct MarkupDoPreco {
    CustoDoMarkup custo;
    int casas;
    bool aoMostrarEGravar;
};
std::optional<MarkupDoPreco> markupDoPrecoVenda(int fatModNf);

// LISTA2 is the price factor (Densidade) times the price per kilo (CT).
bool lista2DoPrecoKg(int fatModNf);
// The save warns of a markup (LISTA6) of 0.
bool avisaMarkupZerado(int fatModNf);

// The invoicing module's client prices of lists 1 to 6 follow the product.
bool atualizaPrecosClientes(int fatModNf);
// The calculator's margin factors are percentages over the base
// (base × (1 + factor / 100)); elsewhere the base is divided by the factor.
bool precoMargemPercentual(int fatModNf);

}  // namespace pcp
