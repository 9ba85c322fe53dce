/*
 * Registers the two screens of the copia module, the backup and the data check, each with its
 * name, onCompanyStore factory and title.
 */
#include "CopiaScreens.h"

#include "ScreenRegistry.h"
#include "TfoCopiaSeguranca.h"
#include "TfoVerificaDados.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

void registerCopiaScreens(ScreenRegistry& registry)
{
    registry.add(u"TfoCopiaSeguranca"_s, onCompanyStore<TfoCopiaSeguranca>, u"Cópia de Segurança"_s);
    registry.add(u"TfoVerificaDados"_s, onCompanyStore<TfoVerificaDados>, u"Verificar Dados"_s);
}

}  // namespace pcp
