/*
 * Routes each event Qt delivers through a catch of std::exception, so a handler that throws shows
 * its text in an error box instead of ending the program.
 */
#include "AplicacaoPcp.h"

#include "Messages.h"
#include "TextoErro.h"
#include "TraducoesQt.h"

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

AplicacaoPcp::AplicacaoPcp(int& argc, char** argv) : QApplication(argc, argv) { carregaTraducoesDoQt(*this); }

bool AplicacaoPcp::notify(QObject* receiver, QEvent* event)
{
    return comTratamentoGeral([&] { return QApplication::notify(receiver, event); });
}

}  // namespace pcp
