#pragma once
// The notice for a screen that this version of the program does not have yet
// (a menu entry, or a screen that leads to one of a later version).
#include <QString>

namespace pcp {

// "\"<entry>\" (<screen>) ainda não está disponível nesta versão do programa."
// (without the parenthesis when `screen` is empty).
void avisaTelaIndisponivel(const QString& entry, const QString& screen = {});

}  // namespace pcp
