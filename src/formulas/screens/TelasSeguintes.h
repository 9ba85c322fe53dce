#pragma once
// The screens the formula register leads to, each one call given the
// formula or the component. They open through the program's screen
// registry; a screen this version of the program does not have (or a
// registry without it) tells the user so.
#include <QString>

namespace pcp {

// The sample labels in formula mode ("Emissão Rótulo de Amostra"), after a save.
void abreRotulosDaFormula(const QString& formula);
// The analyses of the formula ("Cadastro de análises por fórmula"), button "Análises".
void abreAnalisesDaFormula(const QString& formula);
// The products of the component's family, button "Consulta Componentes da Família".
void abreConsultaComponentesFamilia(qint64 componente);

}  // namespace pcp
