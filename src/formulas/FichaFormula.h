#pragma once
// The formula sheet that goes to the mixing floor: one text page of 33 lines
// by 80 columns per formula, the header in a frame, one line per component,
// the observation, and the total weight on line 31. A formula whose
// components and observation do not fit above line 31 goes on over as many
// pages as it needs, each repeating the header; the total weight is on the
// last one.
#include "ImpressaoTexto.h"

#include <QString>
#include <QStringList>

namespace pcp {

class Database;

constexpr int kLinhasFichaFormula = 33;
constexpr int kColunasFichaFormula = 80;

// The formulas to print: from the one the list stands on (its branch and
// code), in code order, while the code lies within inicial..final.
struct FaixaFichas {
    int filialAtual = 0;   // products and components are looked up here
    int filialInicio = 0;  // the formula the list stands on
    QString inicio;
    QString inicial;
    QString final;
};

// Writes the sheets through the report's page (its settings get 33 lines and
// 80 columns). A formula whose product is missing is reported with "Produto
// nao cadastrado" and skipped; a missing component with "Componente nao
// cadastrado" and left out. Returns the number of sheets written.
int imprimeFichasFormula(RelatorioTexto& r, Database& db, const FaixaFichas& faixa);

// The lines below the header of one formula, before they are laid on pages
// (exposed for the tests): components, a blank, "Observ. Da Formula:" and
// the observation cut into 80-column pieces.
QStringList corpoFichaFormula(const QStringList& componentes, const QString& observacao);

}  // namespace pcp
