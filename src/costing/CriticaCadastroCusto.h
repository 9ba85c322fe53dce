#pragma once
// The checks of the cost registers (currencies, their values, the branch's
// factors, markups, the import tax by country): what keeps a record from
// being saved, worded for the user. An empty text means nothing does.
#include "TableCursor.h"

#include <QStringList>
#include <optional>
#include <utility>

namespace pcp {

// A field and the label the user sees beside it ("Per_Desconto1", "% Desconto 1").
using CampoRotulo = std::pair<QString, QString>;

// The code typed in "Incluir Novo" of the currency register, when it is an
// integer a currency can take (1 to 32767); nothing for any other text.
std::optional<int> codigoMoedaDigitado(const QString& texto);

// The first of the fields that holds a negative number: prices, rates,
// percentages and factors are never below zero.
QString problemaNegativos(const TableCursor& registro, const QList<CampoRotulo>& campos);

// A value of a currency needs the currency, the date and a value not below zero.
QString problemaValorMoeda(const TableCursor& valor);

// The factors and the last formula number of the branch's Pcpcfg row.
QList<CampoRotulo> camposFatores();
QString problemaFatores(const TableCursor& pcpcfg);

// The percentages of a markup model, with their captions.
QList<CampoRotulo> camposPercentuaisMarkup();
QString problemaMarkup(const TableCursor& markup);

// The error lines of an import tax row: an empty country code, no country
// chosen in the list (the code names no country), an empty rate, a negative one.
QStringList errosAliquotaImportacao(const QString& codPais, const QString& nomePais, const QVariant& aliquota);
// "Erros encontrados impedem a gravação do registro : ", the lines and the
// closing request, separated by blank lines.
QString mensagemErrosGravacao(const QStringList& erros);

}  // namespace pcp
