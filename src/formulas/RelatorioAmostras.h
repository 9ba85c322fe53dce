#pragma once
// "Relação de amostras para cias": the sample formulas of a period made for
// the group's companies (clients whose trade name begins with "*"), by
// product then formula, with each sample's cost in dollars and in reais and
// the total. Written on an 80-column page through the text printing
// service; the screen and the batch command call the same function.
#include "ImpressaoTexto.h"

#include <QDate>
#include <functional>
#include <optional>

namespace pcp {

class Database;

inline const QString kTituloAmostras = QStringLiteral("RELATORIO DE AMOSTRAS PARA AS CIAS");

// The value of currency 1 in VALORES on exactly that day.
std::optional<double> dolarDoDia(Database& db, const QDate& dia);

struct CustoAmostra {
    double dolares = 0;  // LISTA6 / 1000 x quantity, to 2 decimals
    double reais = 0;    // dollars x the dollar, to 2 decimals
};
CustoAmostra custoDaAmostra(double lista6, double quantidade, double dolar);

// The report's lines; returns the total in reais. `andamento` follows the
// formulas read (done, total).
double relatorioAmostras(RelatorioTexto& r, Database& db, int filial, const QDate& de, const QDate& ate,
                         double dolar, const std::function<void(int, int)>& andamento = {});

}  // namespace pcp
