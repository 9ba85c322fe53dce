#pragma once
// The progress of a backup or a check on a process screen: each line of
// the run in a label, the bar one step further, the window repainted.
#include "CopiaEmpresa.h"

#include <QLabel>
#include <QProgressBar>

namespace pcp {

inline AndamentoCopia andamentoNaTela(QLabel* texto, QProgressBar* barra, const std::function<void()>& repinta)
{
    return [=](const QString& linha, bool ultimo) {
        texto->setText(linha);
        barra->setValue(ultimo ? barra->maximum() : qMin(barra->value() + 1, barra->maximum() - 1));
        repinta();
    };
}

}  // namespace pcp
