#include "TelaIndisponivel.h"

#include "Messages.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

void avisaTelaIndisponivel(const QString& entry, const QString& screen)
{
    const QString name = screen.isEmpty() ? QString() : u" ("_s + screen + u")"_s;
    mostraInformacao(u"\"%1\"%2 ainda não está disponível nesta versão do programa."_s.arg(entry, name));
}

}  // namespace pcp
