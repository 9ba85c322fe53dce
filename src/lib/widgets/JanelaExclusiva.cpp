#include "JanelaExclusiva.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace pcp {

namespace {

bool entradaDoUsuario(const QEvent& evento)
{
    switch (evento.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::Drop:
        return true;
    case QEvent::Close:
        return evento.spontaneous();  // the window's close button; the program's own closes go on
    default:
        return false;
    }
}

// The widget an event for `receptor` ends at: the receptor itself, the
// widget a shortcut or action belongs to; none for the window-system windows,
// which pass their input on to a widget.
QWidget* widgetDe(QObject* receptor)
{
    if (auto* acao = qobject_cast<QAction*>(receptor)) {
        for (QObject* dono : acao->associatedObjects())
            if (auto* w = qobject_cast<QWidget*>(dono))
                return w;
    }
    for (QObject* o = receptor; o; o = o->parent())
        if (auto* w = qobject_cast<QWidget*>(o))
            return w;
    return nullptr;
}

}  // namespace

JanelaExclusiva::JanelaExclusiva(QWidget* janela) : janela_(janela)
{
    QCoreApplication::instance()->installEventFilter(this);
}

JanelaExclusiva::~JanelaExclusiva() { QCoreApplication::instance()->removeEventFilter(this); }

bool JanelaExclusiva::aceita(QObject* receptor) const
{
    QWidget* w = widgetDe(receptor);
    if (!w || !janela_)
        return true;
    // up the chain of windows: a popup's window is its list's, a dialog's
    // its parent's
    for (QWidget* j = w->window(); j; j = j->parentWidget() ? j->parentWidget()->window() : nullptr)
        if (j == janela_ || j->isModal())
            return true;
    return false;
}

bool JanelaExclusiva::eventFilter(QObject* receptor, QEvent* evento)
{
    if (!entradaDoUsuario(*evento) || aceita(receptor))
        return false;
    evento->ignore();  // a refused close leaves the window open
    return true;
}

}  // namespace pcp
