#pragma once
// The copy of one record of the current company to the same table of another
// company: inserted there, or, when it exists and the caller agrees, updated.
// Every field is copied by name except the ones the store numbers itself.
#include "Store.h"

#include <functional>
#include <memory>

namespace pcp {

// The key of the record: field names and values, each list separated by "|".
// Values are read by the field's type: numbers, text (blank = no value) and
// dates "dd/mm/yyyy"; a field the store numbers is not part of the search.
struct ChaveCopia {
    QStringList campos;
    QVariantList valores;
};
// Throws DbError (Refused) with a clear message for an unknown field, a count
// of values that differs from the fields, or a value that does not fit its field.
ChaveCopia chaveCopia(const TableDef& tabela, const QString& campos, const QString& valores);

enum class ResultadoCopia { Incluido, Atualizado, Mantido };

// Copies the record of `tabela` with that key from `origem` to `destino` (the
// table is brought up to date there first). When the destination already has
// it, `atualizaExistente` decides: true updates it, false leaves it as it is.
// The destination write is one transaction. Throws DbError (Refused) when the
// source has no such record, and the table layer's errors as they come.
// The rows of a table whose first key fields hold the given values (a
// product's sizes, a formula's components), every field by name but the ones
// the store numbers: read from one company's store, written into another's.
struct LinhasDaChave {
    TableDef tabela;
    QStringList chave;  // the key fields the rows share
    QVariantList valoresChave;
    QStringList campos;
    QList<QVariantList> valores;
};
LinhasDaChave leLinhasDaChave(Database& db, const TableDef& tabela, const QStringList& chave,
                              const QVariantList& valoresChave);
// Removes the destination's rows of that key, in the caller's transaction.
// Returns the number of rows removed.
int apagaLinhasDaChave(Database& destino, const LinhasDaChave& linhas);
// Inserts the rows read, in the caller's transaction.
void insereLinhasDaChave(Database& destino, const LinhasDaChave& linhas);

ResultadoCopia copiaRegistro(const std::shared_ptr<Store>& origem, const std::shared_ptr<Store>& destino, const QString& tabela, const QString& campos,
                             const QString& valores, const std::function<bool()>& atualizaExistente);

}  // namespace pcp
