#pragma once
// Formulas as the laboratory enters them on the formula register: the new
// formula's row ("Incluir", numbered from Pcpcfg.UltimaFormula unless a code
// is given), the header typed, each component stored and recalculated
// (gravaComponente), then "Gravar" (gravaFormula: the density when none was
// typed, a new version); and later adjustments, each ending in a save of its
// own. Prices are in the dollar the register reads (taxaDolar) unless told.
// A refusal the register would show (a component it does not accept, a code
// already in use) is a DbError.
#include "Store.h"

#include <QDate>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace pcp {

// One change made before a save: ordComp 0 appends the component, a
// quantity of 0 removes the component at ordComp, anything else replaces it.
struct MudancaComponente {
    int ordComp = 0;
    qint64 produto = 0;
    double quantidade = 0;
};

class NovaFormula {
public:
    // An empty code: the next number of the branch, as "Incluir" draws it.
    explicit NovaFormula(const QString& codigo = {}, int filial = 1);

    NovaFormula& produto(qint64 codReduz) { return campo(QStringLiteral("Cod_Reduz"), codReduz); }
    NovaFormula& cliente(qint64 codClifor) { return campo(QStringLiteral("Cod_Clifor"), codClifor); }
    NovaFormula& cor(const QString& cor) { return campo(QStringLiteral("COR"), cor); }
    // As the laboratory measured it: kept by the save (0 or none: computed).
    NovaFormula& densidade(double densidade) { return campo(QStringLiteral("Densidade"), densidade); }
    // The observation lines of the formula's product, as choosing it brings them.
    NovaFormula& observacaoDoProduto();
    // Any header field of Formula by name.
    NovaFormula& campo(const QString& nome, const QVariant& valor);
    NovaFormula& componente(qint64 produto, double quantidade);
    // A later save: the changes, then a new version `dias` after the one before.
    NovaFormula& ajuste(const std::vector<MudancaComponente>& mudancas, int dias = 7);
    // The day of the first save (DATACAD and version 1); today unless told.
    NovaFormula& em(QDate dia);
    NovaFormula& taxa(double dolar);

    // Writes it all in one transaction (or the caller's); returns the code.
    QString grava(Store& store) const;

private:
    QString codigo_;
    int filial_;
    QVariantMap campos_;
    bool observacaoDoProduto_ = false;
    std::vector<MudancaComponente> componentes_;
    std::vector<std::pair<std::vector<MudancaComponente>, int>> ajustes_;
    QDate dia_ = QDate::currentDate();
    std::optional<double> taxa_;
};

}  // namespace pcp
