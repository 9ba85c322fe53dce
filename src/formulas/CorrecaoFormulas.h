#pragma once
// The correction run over the formulas of a branch: the dollar price (LISTA6)
// of the products refreshed from their local cost, then the formula pass run
// twice: each formula's cost from its components' LISTA6 and the shares
// stored before, its shares and density recomputed, and its cost stored as
// the LISTA6 of the product that names it. The second pass sees the prices
// the first wrote, so a formula whose component is made by another formula
// picks up that component's new price.
//
// Each formula's correction (its components, its density, its product's
// LISTA6) is whole inside one transaction; a transaction holds the formulas
// corrected in about a fifth of a second, so a run killed half-way leaves
// every formula corrected or untouched and running it again finishes it. A
// formula or product another workstation holds in edit is asked about
// (`bloqueado`), and skipped when the answer is no: it is never overwritten.
#include "Interrupcao.h"
#include "Store.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>

namespace pcp {

struct DolarCorrecao {
    double valor = 0;
    QDate data;
    bool anterior = false;  // no value on or after the day: the latest one before it
};

// The value of currency 1 nearest to `hoje` in VALORES: that day's or the
// next later one; when there is none, the latest earlier one. Empty when
// currency 1 has no value at all.
std::optional<DolarCorrecao> dolarDaCorrecao(Database& db, const QDate& hoje);
// What the run says when it takes an earlier value.
QString avisoDolarAnterior(const DolarCorrecao& dolar, const QDate& hoje);

struct OpcoesCorrecao {
    bool gravaLista6 = false;       // "Gravar lista 6 - preço em dolar"
    bool corrigeDensidade = false;  // "Corrige densidade"
    bool mostraZerados = false;     // "Mostrar produtos com lista 6 zerada"
};

struct AcompanhaCorrecao {
    // After each formula, inside its transaction: the label shows its code.
    // It must not wait for the user.
    std::function<void(const QString& formula, int feitas, int total)> formula;
    // Between transactions: the window may repaint.
    std::function<void()> entrePassos;
    // A record another workstation holds ("Fórmula ST 12", "Produto 1234"):
    // true tries it again, false skips it. Without it, it is skipped.
    std::function<bool(const QString& registro)> bloqueado;
    const Interrupcao* interrupcao = &Interrupcao::nenhuma();
};

struct ResultadoCorrecao {
    int precos = 0;    // LISTA6 refreshed from the local cost
    int formulas = 0;  // formulas corrected by the last pass
    int produtos = 0;  // products given their formula's cost by the last pass
    bool gravouLista6 = false;  // the run wrote the products' LISTA6
    QStringList pulados;  // records held elsewhere and skipped, each named once
    bool interrompido = false;
    int feitas = 0, total = 0;  // where an interrupted run stopped (formulas of its pass)
};

ResultadoCorrecao corrigeFormulas(Store& store, int filial, double dolar, const OpcoesCorrecao& opcoes,
                                  const AcompanhaCorrecao& acompanha = {});

}  // namespace pcp
