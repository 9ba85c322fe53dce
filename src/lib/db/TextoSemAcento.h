#pragma once
// Text compared without case and without the accents of Portuguese:
// "ção", "CAO" and "ÇÃO" are the same. One mapping of letters, used by the
// SQLite function and by the function created on the server, so both engines
// find the same rows.
#include <QString>

namespace pcp {

// The name of the SQL function both engines know (see Database::semAcento).
inline constexpr const char* kFuncaoSemAcento = "pcp_sem_acento";

// The collation SQLite orders those indexes by (comparaSemAcento).
inline constexpr const char* kColacaoSemAcento = "pcp_sem_acento";

// The text with every accented letter replaced by its plain letter, in upper case.
QString textoSemAcento(const QString& text);

// Two UTF-8 texts compared as their textoSemAcento forms are, byte by byte:
// the order of an index that ignores case and accents ("agua" and "ÁGUA"
// together, both before "BREU"). Negative, 0 or positive.
int comparaSemAcento(const char* a, int tamanhoA, const char* b, int tamanhoB);

// The statement that creates the function on the server schema in use.
QString criaFuncaoSemAcentoServidor();

}  // namespace pcp
