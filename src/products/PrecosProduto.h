#pragma once
// The register's price rules: the lists derived from list 1 and the branch's
// percentages, the markups over the last cost, the purchase-price calculator
// with its seven margins, and the unit figures of the receipts page. Pure
// functions over plain values; the pages read the fields, call these and
// write back what changed.
//
// Money is computed with four decimals (Decimal4); percentages and factors are
// plain doubles. "Rounded" is Arredonda; a value rounded to 2 decimals is
// rounded once, from its exact value. "Cut" drops the digits after the second
// decimal of the four-decimal value, without rounding.
#include "Decimal4.h"
#include "RegrasPrecos.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace pcp {

// ---- rounding and cutting ----------------------------------------------------------

// valor rounded by Arredonda to `casas` decimals (0 to 4), as money.
Decimal4 arredondaPreco(int casas, double valor);
// valor without the digits after the second decimal (12.3499 gives 12.34,
// -1.239 gives -1.23).
Decimal4 cortaDuasCasas(Decimal4 valor);

// ---- markups ---------------------------------------------------------------------------

// The price at markup m over a cost: cost + m × cost / 100, to 4 decimals.
Decimal4 precoMarkup(Decimal4 custo, Decimal4 markup);
// The percentage by which preco exceeds base: ((preco / base) - 1) × 100 to 4
// decimals; 0 when either value is 0 (8 and 10 give 25).
Decimal4 percentualMarkup(Decimal4 base, Decimal4 preco);

// The product's fields the price rules of the pages "Lista de Preço" and
// "Estatísticos" read and write. Money fields with 4 decimals; an empty field
// is 0.
struct CamposPreco {
    Decimal4 ULTIMOCUST{};
    Decimal4 CustoIntermediario{};
    Decimal4 CT{};         // "Pr.KG"
    double Densidade = 0;  // "Fator preço"
    Decimal4 LISTA1{}, LISTA2{}, LISTA3{}, LISTA4{}, LISTA5{}, LISTA6{}, LISTA7{};

    bool operator==(const CamposPreco&) const = default;
};

// The branch's PERCENT_L2 ... PERCENT_L6, in that order.
using PercentuaisListas = std::array<double, 5>;

enum class EventoPreco {
    SaiLista1,          // leaving "Lista 1" of "Lista de Preço": derived lists, then SaiPrecoVenda
    SaiUltimoCusto,     // "Ultimo Custo" (ULTIMOCUST)
    SaiMarkup,          // "Mark up" (LISTA6)
    SaiCusto,           // "Custo" (Pr_cus_zun): as SaiMarkup
    SaiPrecoVenda,      // "Preço venda" (LISTA1 of "Estatísticos")
    SaiMarkup2,         // "Mark Up 2" (LISTA7)
    SaiPrecoVenda2,     // "Preço Venda 2" (LISTA2)
    EntraEstatisticos,  // showing "Estatísticos" while changing
    SaiPrecoKg,         // "Pr.KG" (CT)
    SaiFatorPreco,      // "Fator preço" (Densidade): as SaiPrecoKg
    Gravacao,           // the product's save, before its post
};

// The fields after the event in installation fatModNf; the caller runs it
// only while inserting or changing. Installations without a rule for the
// event (RegrasPrecos.h) get the fields back unchanged.
//  - lists 2 to 6 from list 1: LISTA1 + p × LISTA1 / 100 to 4 decimals for each
//    branch percentage p that is not 0 (0 leaves the list); cut where
//    listasDerivadasCortadas.
//  - casasLista1DoMarkup: LISTA1 := markup price of LISTA6 over ULTIMOCUST;
//    temSegundoMarkup: LISTA2 from LISTA7 likewise, and LISTA7 from LISTA2.
//  - lista1DoMarkupSemBaixa: LISTA1 := the markup price unless that is lower
//    than LISTA1 (the price never goes down); LISTA2 := LISTA1 × 0.95,
//    LISTA3 := LISTA1 × 1.25, LISTA4 := LISTA3 × 0.95; the four rounded to 2
//    decimals.
//  - markupDoPrecoVenda: LISTA6 := the percentage LISTA1 is over the cost.
//  - lista2DoPrecoKg: LISTA2 := Densidade × CT rounded to 2 decimals, when
//    Densidade is not 0.
CamposPreco aplicaEventoPreco(int fatModNf, EventoPreco evento, CamposPreco campos,
                              const PercentuaisListas& percentuais = {});

// The lists 2 to 6 derived from lista1 (the first rule above) over their
// current values.
std::array<Decimal4, 5> listasDerivadas(int fatModNf, Decimal4 lista1, const PercentuaisListas& percentuais,
                                        std::array<Decimal4, 5> atuais);

// The save's warning where avisaMarkupZerado and LISTA6 is 0 (the save goes
// on); empty otherwise.
inline constexpr const char16_t* kMarkupZerado = u"Mark Up zerado, verifique preço de venda!";
QString avisoMarkupZerado(int fatModNf, Decimal4 lista6);

// ---- client prices ---------------------------------------------------------------------

// The numbers (1 to 6) of the lists among LISTA1 ... LISTA6 whose value differs.
QList<int> listasAlteradas(const CamposPreco& antes, const CamposPreco& depois);

// ---- purchase-price calculator ("Preços") -------------------------------------------------

// The purchase side of a Precos row.
struct CompraPreco {
    Decimal4 PrecoCompra{};
    double DescPer = 0;
    Decimal4 DescVlr{};
    double AcrePer = 0, AcrePer2 = 0, AcrePer3 = 0;
    Decimal4 AcreVlr1{}, AcreVlr2{};
};
// PrecoCompraLiq ("$ Base"): the purchase price less the discount percent and
// amount, plus surcharges 1 and 2 (percent), the two surcharge amounts and
// surcharge 3 (percent), in that order, to 4 decimals.
Decimal4 precoCompraLiquido(const CompraPreco& compra);

// A margin price: the base by the factor as the installation reads it
// (precoMargemPercentual), cut to 2 decimals. A divisor of 0 (a factor not set yet) gives 0.
Decimal4 precoDaMargem(int fatModNf, Decimal4 base, double fator);
std::array<Decimal4, 7> precosDasMargens(int fatModNf, Decimal4 base, const std::array<double, 7>& fatores);

// Why a factor typed in " Margens " is refused (the old one stays): 0 or a
// negative number where the factor divides. Empty when accepted.
inline constexpr const char16_t* kFatorMargemZero = u"Fator de margem não pode ser zero";
inline constexpr const char16_t* kFatorMargemNegativo = u"Fator de margem não pode ser negativo";
QString recusaFatorMargem(int fatModNf, double fator);

// The list a wholesale or retail price sets (LISTA2 from PrecoAtacado, LISTA1
// from PrecoVarejo): the price cut to 2 decimals.
Decimal4 listaDoPreco(Decimal4 preco);
// The wholesale price of an index: indice × precoVarejo rounded to 2 decimals;
// nothing when the index is not in Indices.
inline constexpr const char16_t* kIndiceNaoCadastrado = u"Índice não cadastrado!";
std::optional<Decimal4> precoAtacadoDoIndice(std::optional<double> indice, Decimal4 precoVarejo);

// What a change of PrecoVarejo sets: LISTA1, and with a known index the
// wholesale price and the LISTA2 it sets in turn.
struct AlteracaoVarejo {
    Decimal4 LISTA1;
    std::optional<Decimal4> PrecoAtacado;
    std::optional<Decimal4> LISTA2;
};
AlteracaoVarejo aoAlterarVarejo(Decimal4 precoVarejo, std::optional<double> indice);

// ---- receipts ("Entradas") -----------------------------------------------------------------

// "Custo": Vlr_Custo / Quantidade when Vlr_Custo is above 0, else 0.
Decimal4 custoUnitarioEntrada(double vlrCusto, double quantidade);
// "Preço": (BT_ICMS + BI_ICMS + BO_ICMS) / Quantidade when that sum is above 0,
// else 0. Both are 0 for a quantity of 0.
Decimal4 precoUnitarioEntrada(double btIcms, double biIcms, double boIcms, double quantidade);

}  // namespace pcp
