/*
 * Shows an information message saying that the named screen is not available yet.
 */
#include "TelaIndisponivel.h"

#include "Messages.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

void avisaTelaIndisponivel(const QString& entry)
{
    mostraInformacao(u"\"%1\" ainda não está disponível nesta versão do programa."_s.arg(entry));
}

}  // namespace pcp
