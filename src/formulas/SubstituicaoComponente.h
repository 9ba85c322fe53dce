#pragma once
// The substitution of one component product by another in every formula of
// every branch: only the component's code changes; quantities, shares,
// costs and versions stay as they are. All the formulas change in one
// transaction, so none is left on the old product while others are on the
// new one.
#include "Store.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace pcp {

// The name (Nome1) of the product with that code in any branch; empty when
// no branch has it. The code travels as a bound value.
std::optional<QString> nomeDoComponente(Database& db, qint64 codigo);

// The code typed in a field: a whole number from 1 to the largest product
// code; empty otherwise (letters, 0, negative, too large).
std::optional<qint64> codigoDeComponente(const QString& texto);

struct ResultadoSubstituicao {
    int componentes = 0;  // Formulai rows changed
    int formulas = 0;
    QStringList pulados;  // formulas another workstation holds, left as they were
};

// Every formula using `de` is locked first; one another workstation holds
// is asked about (`bloqueado`: true tries again, false leaves it out; none
// given leaves it out). Then the rows change in one transaction.
ResultadoSubstituicao substituiComponente(Store& store, qint64 de, qint64 para,
                                          const std::function<bool(const QString& registro)>& bloqueado = {});

}  // namespace pcp
