#pragma once
// The components of a saved version, corrected on the versions tab of the
// formula register: each change stores the row and recalculates the version
// (shares, costs, its CustoTotal) in one transaction, as a formula's
// component change does for the formula.
#include "Database.h"

#include <QString>

namespace pcp {

// Why a component code cannot be stored ("Informe o componente", "Componente
// não cadastrado"); empty when the product exists in the branch. The class
// rule ("Componente inválido") is componenteAceito's.
QString problemaComponente(Database& db, int filial, qint64 componente);

// Stores the component `ordComp` of the version (0 appends it after the
// last) and recalculates the version. A refused component shows "Componente
// inválido" and writes nothing; returns the OrdComp stored, or 0 when refused.
int gravaComponenteVersao(Database& db, int filial, const QString& formula, int versao, int ordComp,
                          qint64 componente, double quantidade, double taxa);
// Deletes a component of the version and recalculates the version.
void excluiComponenteVersao(Database& db, int filial, const QString& formula, int versao, int ordComp,
                            double taxa);
// The version's observation, corrected after the save.
void gravaObservacaoVersao(Database& db, int filial, const QString& formula, int versao, const QString& texto);

}  // namespace pcp
