#pragma once
// After the correction run: how many products made by a formula still carry
// a LISTA6 that differs from their formula's rolled-up dollar cost. The
// correction reaches two levels of formulas made from formulas; a deeper
// chain needs another run, and this count says so.
#include <QString>

namespace pcp {

class Database;

struct ConferenciaLista6 {
    int conferidos = 0;   // products with a priced formula and a cost that is not 0
    int divergentes = 0;  // of those, LISTA6 away from the rolled-up cost
};

// The tolerance is 0.0001 per component of the product's formula: the
// correction rounds each component, the roll-up rounds its products. A
// formula whose rolled-up cost is 0 is left out (the run writes nothing then).
ConferenciaLista6 confereLista6(Database& db, int filial);

struct ResultadoCorrecao;

// After a run: the check when the run wrote the LISTA6 prices, nothing to
// check otherwise (the prices are then as they were before it).
ConferenciaLista6 confereLista6(Database& db, int filial, const ResultadoCorrecao& r);

// What the correction run says at its end, on the screen and in the batch
// command alike: the counts, the products still away from their rolled-up
// cost, the records skipped.
QString textoFimCorrecao(const ResultadoCorrecao& r, const ConferenciaLista6& c);
// The same in a few words, for the status bar.
QString resumoCorrecao(const ResultadoCorrecao& r, const ConferenciaLista6& c);

}  // namespace pcp
