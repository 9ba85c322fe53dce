#pragma once
// The copy of a saved formula to the other companies of the installation:
// its Formula row and its components, never its versions.
#include "Sessao.h"
#include "Store.h"

#include <optional>

namespace pcp {

struct ResultadoCopiaFormula {
    QList<int> copiadas;                 // codes of the companies that received the copy
    std::optional<EmpresaLista> falhou;  // the company whose copy failed; the later ones were not tried
    QString erro;                        // the engine's text of that failure
    bool ok() const { return !falhou.has_value(); }
};

// Copies the formula of the branch from `origem` to every listed company
// whose code is not `codigoEmpresaAtual`, in the list's order, each in one
// transaction on that company's store. In mode 'A' (`alteracao`) the
// company's rows of that formula are replaced; in mode 'I' a formula already
// there fails that company ("Key violation.") and leaves it untouched. A
// company whose folder or store is missing fails too: no store is created.
// The first failure stops the copies; those made before it stay made.
// A company where another workstation holds the formula in edit fails with
// the lock's text and keeps its own rows.
// Throws DbError (RecordGone) when the formula is not in `origem`.
ResultadoCopiaFormula copiaFormulaOutrasEmpresas(Store& origem, int filial, const QString& formula,
                                                 bool alteracao, const QList<EmpresaLista>& empresas,
                                                 int codigoEmpresaAtual);

// What the register shows for a failed copy: the company that failed with
// the engine's text, then the companies already copied (named from
// `empresas`), since the later ones were not tried. Empty when it went well.
QString mensagemCopiaFormula(const ResultadoCopiaFormula& r, const QList<EmpresaLista>& empresas);

}  // namespace pcp
