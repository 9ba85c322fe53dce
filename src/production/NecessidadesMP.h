#pragma once
// Raw-material requirements of the forecast: which raw material runs out
// first, and on which day, if the lines on the rails are made as planned.
//
// Every open forecast line (Qtd_Saldo > 0) of the branch starting up to the
// horizon's last day needs its order item's formula times its open quantity
// on its start day (a line started before today and still open, today).
// Each component needs consumoDoComponente(quantity, Percentual); a
// component made by a formula (its product's Formula) uses its own stock
// first and only the rest is exploded again, level by level, down to the
// raw materials. Each raw material's stock today (the physical balance of
// the current month in the chosen warehouse) less its needs day by day gives
// the first day it falls below zero, or below its minimum (QTD_MIN) when the
// product has one. Nothing is written.
#include "ContextoEstoque.h"
#include "Database.h"
#include "ImpressaoTexto.h"

#include <QDate>
#include <QStringList>
#include <optional>
#include <vector>

namespace pcp {

struct ParametrosNecessidades {
    QDate hoje;                       // the first day of the horizon
    int dias = 30;                    // today and the days after it, 1..366
    std::optional<qint64> trilhoDe;   // rail range, both included; none: from the first
    std::optional<qint64> trilhoAte;  // none: to the last
    qint64 deposito = 1;
    QDate ultimoDia() const { return hoje.addDays(dias - 1); }
};

constexpr int kMaiorHorizonte = 366;

// The filters as typed; a refusal names the field (0 horizon, 1 first
// rail, 2 last rail, 3 warehouse) and says why. Warehouse 1 is always
// accepted (the stock engines' own); another must be registered in
// Deposito for the branch.
struct CriticaNecessidades {
    std::optional<ParametrosNecessidades> parametros;
    int campo = 0;
    QString erro;
};
CriticaNecessidades criticaNecessidades(Database& db, int filial, QDate hoje, const QString& horizonte,
                                        const QString& trilhoDe, const QString& trilhoAte,
                                        const QString& deposito);

// One forecast line as it consumes a material (or is listed apart).
struct LinhaNecessidade {
    qint64 pedido = 0, cliente = 0;
    int item = 0, seqPrev = 0;
    QString nomeCliente;
    qint64 trilho = 0;
    QDate inicio;       // the day its needs count on
    double quantidade;  // of the material; of a line listed apart, its open quantity
    QString motivo;     // of a line listed apart: why it was not exploded
};

struct NecessidadeMP {
    qint64 codigo = 0;
    QString nome, unidade;
    double estoqueHoje = 0;
    std::optional<double> minimo;  // QTD_MIN when the product has one above 0
    double necessario = 0;         // up to the horizon
    std::optional<QDate> primeiraFalta;
    double falta = 0;                      // below the limit at the horizon's end
    std::vector<double> necessidadeDoDia;  // one per day of the horizon
    std::vector<LinhaNecessidade> linhas;  // the lines that consume it, by start

    double limite() const { return minimo.value_or(0); }
    // The stock at the end of each day of the horizon.
    std::vector<double> projecao() const;
};

struct ResultadoNecessidades {
    ParametrosNecessidades parametros;
    std::vector<NecessidadeMP> materiais;   // by first shortage day, those without one last; then code
    std::vector<LinhaNecessidade> semFormula;  // lines without a formula to explode
    QStringList ciclos;                     // formulas on a cycle, each once: the edge closing it is left out
    int linhas = 0;                         // open lines read
};

ResultadoNecessidades calculaNecessidades(Database& db, const ContextoEstoque& contexto,
                                          const ParametrosNecessidades& p);

// The materials as the screen's grid shows them, one line each, separated
// by ';' with decimal commas, a title line first.
QString csvNecessidades(const ResultadoNecessidades& r);
// Writes csvNecessidades to a file (UTF-8 with its byte-order mark, which
// spreadsheets need to read the accents), whole or not at all; the reason
// when it could not.
QString gravaCsvNecessidades(const QString& arquivo, const ResultadoNecessidades& r);
// The printed list (136 columns): the materials, then the lines listed apart.
void listaNecessidades(RelatorioTexto& relatorio, const ResultadoNecessidades& r);
// "12 matérias-primas, 2 em falta até dd/mm/yyyy; 1 linha sem fórmula".
QString resumoNecessidades(const ResultadoNecessidades& r);

}  // namespace pcp
