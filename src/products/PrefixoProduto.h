#pragma once
// Searching the product master by the beginning of a text field, case and
// Portuguese accents set aside, through the field's own index (which orders
// it so: "ÁGUA", "agua d" and "AGUA" lie together).
#include "Database.h"

#include <QVariantList>
#include <optional>

namespace pcp {

// The first text after every text that starts with `prefixo`: the open end
// of a range over an index (`campo >= prefixo AND campo < depois`).
QString depoisDoPrefixo(const QString& prefixo);

// The row (`_rowid_`) of the first product, in the order of `campo`, among
// those matching `condicao` (SQL over Estproma with `valores` bound, starting
// with the branch) whose `campo` starts with `texto` once case and accents
// are set aside; none when no product does.
std::optional<qint64> primeiroProdutoPorPrefixo(Database& db, const QString& campo, const QString& condicao,
                                                const QVariantList& valores, const QString& texto);

}  // namespace pcp
