#pragma once
// The rolled-up cost of the branch's formulas. A paint is often made from a
// base that is itself made by a formula, and the base's LISTA6 is then stale
// or empty: here every formula is priced bottom-up, and a component whose
// product names its own formula (Estproma.Formula) takes that formula's
// rolled-up cost per unit instead of its LISTA6.
//
// The three tables are read once, with one query each, and everything else
// is computed in memory. Formulas that reach themselves through their
// components (a cycle) are reported by code and left unpriced; a component
// made by one of them, by a formula that does not exist in the branch or by
// a formula without components keeps its LISTA6.
#include "Decimal4.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace pcp {

class Database;
class Store;

// The three tables as the roll-up needs them.
struct DadosCustoRolado {
    struct Produto {
        double lista6 = 0;
        QString formula;  // Estproma.Formula: the formula that makes it
    };
    struct Componente {
        int ordComp = 0;
        qint64 produto = 0;
        double percentual = 0;
    };
    struct Formula {
        QString codigo;
        qint64 produto = 0;  // Formula.Cod_Reduz
        QList<Componente> componentes;
    };
    QHash<qint64, Produto> produtos;
    QList<Formula> formulas;  // in code order
};

// One query per table, filtered to the branch.
DadosCustoRolado leDadosCustoRolado(Database& db, int filial);

struct FormulaRolada {
    QString formula;
    qint64 produto = 0;
    Decimal4 custoDolar;   // rolled-up, per unit of the formula
    int profundidade = 0;  // 1: no component made by a formula; 0 on a cycle
    int semCusto = 0;      // components whose value is 0
    bool emCiclo = false;
};

class CustoRolado {
public:
    CustoRolado() = default;
    // Prices every formula of the data.
    explicit CustoRolado(const DadosCustoRolado& dados);
    // Reads the branch and prices it.
    static CustoRolado calcula(Database& db, int filial);

    const QList<FormulaRolada>& formulas() const { return formulas_; }
    const FormulaRolada* formula(const QString& codigo) const;
    // The dollar cost a product takes as a component: its formula's rolled-up
    // cost when that formula was priced, otherwise its LISTA6.
    double custoDoComponente(qint64 produto) const;
    // The products whose own formula was priced, with that formula's cost:
    // what `gravaCustoIntermediario` writes.
    QList<std::pair<qint64, Decimal4>> produtosFeitos() const;
    // Each cycle's formula codes, in code order; cycles by their first code.
    const QList<QStringList>& ciclos() const { return ciclos_; }

private:
    QList<FormulaRolada> formulas_;
    QHash<QString, int> porCodigo_;
    QHash<qint64, double> custoProduto_;  // LISTA6, or the rolled cost of its formula
    QList<std::pair<qint64, Decimal4>> feitos_;
    QList<QStringList> ciclos_;
};

struct GravacaoCustoRolado {
    int gravados = 0;
    QList<qint64> bloqueados;  // held by another workstation: not written
};

// Writes each made product's rolled-up cost in local money (dollar cost ×
// `dolar`, four decimals) into its Estproma.CustoIntermediario, in one
// transaction. A product another workstation holds in edit is left alone
// and listed, so its pending change is never overwritten.
GravacaoCustoRolado gravaCustoIntermediario(Store& store, int filial, const CustoRolado& custos, double dolar);

}  // namespace pcp
