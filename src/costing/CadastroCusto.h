#pragma once
// The rules of the cost registers that read the store: whether a currency
// exists, the numbering and search of markups, the product and the country
// an import tax row names, and the texts the registers write to the audit log.
#include "Database.h"

#include <QString>
#include <optional>
#include <utility>

namespace pcp {

bool moedaCadastrada(Database& db, int codigo);

// The next markup code of a branch: the highest plus 1, 1 for the first.
int proximoCodigoMarkup(Database& db, int filial);
// The first markup of the branch, in code order, whose description starts
// with `prefixo` ignoring letter case.
std::optional<int> markupPorDescricao(Database& db, int filial, const QString& prefixo);
bool markupCadastrado(Database& db, int filial, int codigo);

// The product an import tax row belongs to.
struct ProdutoImposto {
    QString nome;        // NOME1
    QString referencia;  // REFERENCIA
};
std::optional<ProdutoImposto> produtoImposto(Database& db, int filial, qint64 codReduz);
// PAISES.NOME of a country code; empty when the code names no country.
QString nomePais(Database& db, const QString& codigo);
// Every country, code and name, in name order.
QList<std::pair<QString, QString>> listaPaises(Database& db);

// Audit texts: "I" insert, "E" edit, "X" deletion.
QString textoLogMarkup(const QString& acao, qint64 codigo, const QString& descricao);
QString textoLogAliquota(const QString& acao, const QString& codPais);

}  // namespace pcp
