#pragma once
// Text compared without case and without the accents of Portuguese:
// "ção", "CAO" and "ÇÃO" are the same. One mapping of letters, used by the
// SQLite function and by the function created on the server, so both engines
// find the same rows.
#include <QString>

namespace pcp {

// The name of the SQL function both engines know (see Database::semAcento).
inline constexpr const char* kFuncaoSemAcento = "pcp_sem_acento";

// The text with every accented letter replaced by its plain letter, in upper case.
QString textoSemAcento(const QString& text);

// The statement that creates the function on the server schema in use.
QString criaFuncaoSemAcentoServidor();

}  // namespace pcp
