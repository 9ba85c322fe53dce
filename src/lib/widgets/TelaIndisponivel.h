#pragma once
// The notice for a screen that this version of the program does not have yet
// (a menu entry, or a screen that leads to one of a later version).
#include <QString>

namespace pcp {

// "\"<entry>\" ainda não está disponível nesta versão do programa.": the
// caption the user chose; the screen's class name means nothing to them.
void avisaTelaIndisponivel(const QString& entry);

}  // namespace pcp
