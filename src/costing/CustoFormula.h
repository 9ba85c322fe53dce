#pragma once
// The arithmetic of the formula cost: a component's value in dollars, the
// formula's cost in local money with the branch's five price factors, and
// the same conversion for a single product. Money values carry four
// decimals; a product of two of them is taken to the nearest
// ten-thousandth before it is used further. The ×1.07 raises the cost by
// the 7 % the cost staff add; ×0.83 is each figure without ICMS.
#include "Decimal4.h"

#include <QString>
#include <array>

namespace pcp {

// Pcpcfg.Fator1 ... Fator5 of the branch.
using Fatores = std::array<double, 5>;

// The dollar cost × share / 100 of one component; 0 when the cost or the
// share is not positive (the query then says "Custo zerado no componente
// numero: "). Shares are taken as they stand: a formula whose shares do not
// add up to 100 is not normalised.
Decimal4 valorComponente(double custoDolar, double percentual);
// The same from a cost already taken to four decimals.
Decimal4 valorComponente(Decimal4 custoDolar, double percentual);

// A value to the nearest ten-thousandth as Decimal4::fromDouble takes it
// (read to 15 significant digits, half away from zero), without its digit
// reading unless the value lies near a half: the roll-up calls it for every
// component of the branch.
Decimal4 dezMilesimos(double valor);

// A figure without ICMS: × 0.83, to the ten-thousandth.
Decimal4 semIcms(Decimal4 valor);

// The formula line of the query from the sum T of its components' values.
struct CustoFormulaReais {
    Decimal4 total;                     // T, dollars per unit of the formula
    Decimal4 reais;                     // Arredonda(2, (dollar × T) × 1.07)
    std::array<Decimal4, 5> precos{};   // Arredonda(4, Fator i × R)
};
CustoFormulaReais custoFormula(Decimal4 total, double dolar, const Fatores& fatores);

// The product line: its LISTA6 in local money and its factor prices, both
// with 2 decimals.
struct CustoProdutoReais {
    Decimal4 reais;                     // Arredonda(2, (dollar × LISTA6) × 1.07)
    std::array<Decimal4, 5> precos{};   // Arredonda(2, Fator i × C)
};
CustoProdutoReais custoProduto(double lista6, double dolar, const Fatores& fatores);

// A dollar cost in local money as the roll-up stores it: dollar cost × the
// dollar value, to the ten-thousandth, without the 7 %.
Decimal4 custoEmReais(Decimal4 custoDolar, double dolar);

// Reads a dollar value typed by the user ("5,52", "5.52"). Letters, a
// negative value, zero or more than 999.999,9999 throw ConversionError with
// the text to show.
double leValorDolar(const QString& texto);

// Formats a value as the query shows it ("%12.4n", "%10.4n"): Brazilian
// separators, right-aligned to the width.
QString formataCusto(int largura, Decimal4 valor);

}  // namespace pcp
