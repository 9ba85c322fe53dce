#pragma once
// A click the user made that waits in the event queue until the program
// lets the event loop turn (a long run between its steps).
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace pcp::test {

inline void clicaNaFila(QWidget* botao)
{
    const QPointF meio = QRectF(botao->rect()).center();
    for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(botao, new QMouseEvent(tipo, meio, botao->mapToGlobal(meio), Qt::LeftButton,
                                                           Qt::LeftButton, Qt::NoModifier));
}

// Presses the button once, as soon as it is enabled (a run's "Interromper"
// as the run starts); the click waits in the queue like the user's.
class CliqueAoHabilitar : public QObject {
public:
    explicit CliqueAoHabilitar(QWidget* botao) { botao->installEventFilter(this); }
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        auto* botao = static_cast<QWidget*>(alvo);
        if (evento->type() == QEvent::EnabledChange && botao->isEnabled()) {
            botao->removeEventFilter(this);
            clicaNaFila(botao);
        }
        return false;
    }
};

}  // namespace pcp::test
