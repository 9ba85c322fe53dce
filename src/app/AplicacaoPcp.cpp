#include "AplicacaoPcp.h"

#include "Messages.h"
#include "TextoErro.h"

namespace pcp {

bool comTratamentoGeral(const std::function<bool()>& entrega)
{
    try {
        return entrega();
    } catch (const std::exception& e) {
        mostraErro(mensagemParaUsuario(e));
    }
    return false;
}

bool AplicacaoPcp::notify(QObject* receiver, QEvent* event)
{
    return comTratamentoGeral([&] { return QApplication::notify(receiver, event); });
}

}  // namespace pcp
