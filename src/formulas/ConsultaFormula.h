#pragma once
// The formula consultation: the branch's formulas registered in a period,
// narrowed by product, client (one client, or the group's companies: clients
// whose trade name begins with "*"), colour, code, origin and tinting
// machine. Every value is bound; the statement's text comes only from here.
//
// A formula whose client or product is no longer registered is still listed,
// its names blank, so the rows are counted on the formulas alone: over
// 100,000 formulas the grid's first page does not wait for 200,000 lookups.
#include <QString>
#include <QVariantList>
#include <optional>

namespace pcp {

struct FiltroConsultaFormula {
    int filial = 0;
    QString dataInicial;  // "dd/mm/yyyy", both required
    QString dataFinal;
    std::optional<qint64> produto;  // empty: "Todos"
    bool todosClientes = true;
    bool companias = false;
    std::optional<qint64> cliente;  // read only when neither box is checked
    QString cor;                    // exact text; empty: any
    QString formula;                // exact text; empty: any
    std::optional<int> origem;      // 0 "CLIENTE", 1 "REPRESENTANTE"; empty: "Todos"
    std::optional<qint64> matizador;
};

struct ConsultaFormula {
    QString sql;          // the rows, by code
    QString sqlContagem;  // their number
    QVariantList params;  // for both
};

// The statement, or the reason it cannot run ("Selecione apenas uma das
// opcoes de Clientes", a missing or impossible date, no client chosen) and
// the filter that refused it.
struct MontagemConsultaFormula {
    enum class Filtro { Nenhum, Periodo, OpcoesClientes, Cliente };
    std::optional<ConsultaFormula> consulta;
    QString erro;
    Filtro recusado = Filtro::Nenhum;
};

// The stored value of an origin choice: the field keeps 10 characters.
QString origemGravada(int escolha);

MontagemConsultaFormula montaConsultaFormula(const FiltroConsultaFormula& filtro);

}  // namespace pcp
