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

}  // namespace pcp::test
