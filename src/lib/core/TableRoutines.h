#pragma once
// The shared routines every screen uses on its tables: edit with lock
// retries, post with the duplicate-key report, index switch with retries,
// scratch tables, and reading a settings file.
#include "TableCursor.h"

#include <functional>

namespace pcp {

// True when the current record is in edit mode; false when the user gave up
// on a record another workstation holds.
bool EditaRegistro(TableCursor& table);
// Runs an action that takes a record lock; while another workstation holds it
// the lock dialog offers to try again. False when the user gave up (or the
// action failed otherwise, after its message).
bool RepeteSeBloqueado(const std::function<void()>& action);
// The lock dialog alone, for a run that meets a record another workstation
// holds: true when the user chose to try again (OK), false to give it up.
bool TentaDeNovoBloqueado();
// True when the record was posted (and is on disk); false after an error
// message, with the record still in insert or edit mode.
bool GravaRegistro(TableCursor& table);
// True when the cursor now works on that index; false when the user gave up.
bool MudaIndice(TableCursor& table, const QString& indexName);
// Leaves the cursor, closed, on a new empty table of that name in the scratch
// folder, laid out as the cursor's own table declaration.
void CriaTabelaTemp(const QString& tableName, TableCursor& table);
// The same in another scratch folder (a user's own).
void CriaTabelaTemp(const QString& tableName, TableCursor& table, const QString& folder);

// The scratch folder "TmpDb/" inside the program folder, created when needed.
QString scratchFolder();
// A user's own scratch folder, "TmpDb/<user>/", created when needed: files
// handed to the user's workstation (the label file) are never mixed with
// another user's of the same terminal server.
QString userScratchFolder(const QString& user);
void setProgramFolder(const QString& folder);
QString programFolder();

// The value of a key in a section of a settings file; empty when the file,
// section or key is missing. Sections and keys ignore letter case.
QString readIniValue(const QString& path, const QString& section, const QString& key);

}  // namespace pcp
