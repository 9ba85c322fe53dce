#pragma once
// What the user reads for an error, in one place: each kind of error the
// engines report has the program's own text, which says what to do. The
// drivers raise every engine error through erroDoBanco, so a DbError's
// message() is always fit for a message box; the engine's words go to the
// error log (RegistroErros.h).
#include "DbError.h"

#include <exception>

namespace pcp {

// The text of an error kind; `campo`, when given, is the field a refused value
// was meant for, named as "campo <name>" so a screen can put its label there.
QString textoDoErro(DbErrorKind kind, const QString& campo = {});
// A server that could not be reached at all (the connection was never made).
QString textoSemConexao();
// A store's file that could not be opened: why, and which file.
QString textoAoAbrir(const QString& arquivo, DbErrorKind kind);

// The error a driver raises for what its engine reported: the kind's text (a
// duplicate key's "Key violation.", a store rule's own text), with the
// engine's words and the statement logged and kept as detail().
DbError erroDoBanco(DbErrorKind kind, int code, const QString& palavrasDoMotor, const QString& comando = {},
                    const QString& campo = {});

// The text for the user of any error a screen or the batch command caught: a
// DbError's message; the arithmetic's refusals (a division by zero, a value
// out of range) and the program's own faults in the words of their kind (the
// original text logged); any other error's own text, which is the program's.
QString mensagemParaUsuario(const std::exception& e);

}  // namespace pcp
