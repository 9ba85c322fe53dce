#pragma once
// The error log: where the engine's own words go (sqlite3's and libpq's texts,
// the statement that failed), and any error whose text the program replaced by
// its own. Never a message box: the user reads the program's text for the
// error's kind (TextoErro.h) and support reads this.
#include <QString>

namespace pcp {

// The log's file name in the program folder.
inline constexpr const char16_t* kArquivoRegistroErros = u"erros.log";

// From now on each entry is appended to `arquivo` (empty: to no file) and,
// when asked, written to stderr too (the batch command's error output).
// Nothing is logged until this is called.
void defineRegistroErros(const QString& arquivo, bool tambemSaidaDeErro = false);

// One entry: the time, the workstation and process, and the text.
void registraErro(const QString& texto);

}  // namespace pcp
