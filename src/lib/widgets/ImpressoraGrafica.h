#pragma once
// The system printer of graphic printing and of the preview's "Imprimir":
// one for the process, so the choices made in the system's print dialog
// (printer, paper, copies) stay for the next report.
#include "ImpressaoTexto.h"

#include <QString>
#include <optional>

class QPainter;
class QPrinter;

namespace pcp {

QPrinter& impressoraGrafica();

// Asks for the printer through the message service (the system's print
// dialog on the desktop; a script answers with a printer name, or a path
// ending in ".pdf" to print into that file) and sets it on the printer.
// False when the user gave up.
bool escolheImpressora(const QString& caption);

// The desktop's answer: the system's print dialog over impressoraGrafica();
// the chosen printer's name, or the output file when printing to a file.
std::optional<QString> escolheImpressoraDoSistema(const QString& caption);

// Graphic mode: one print job for one page, titled with the module's name,
// in the graphic font of the settings (smaller when the page would not fit
// the paper). A printer that cannot start the job
// (no longer installed, stopped) throws ErroImpressao. With `continua` the job is started
// on that painter and left open for the pages that follow.
void imprimePaginaGrafica(QPrinter& impressora, const ConfigImpressao& config, const QString& titulo,
                          const QStringList& linhas, QPainter* continua = nullptr);

}  // namespace pcp
