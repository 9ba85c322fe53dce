/*
 * Runs a screen window's life cycle: tables opened on the first show after creation or after a
 * close, placement restored once and saved on close, with errors reported through the screen's
 * actions.
 */
#include "ScreenWindow.h"

#include "WindowPlacement.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QShowEvent>

namespace pcp {

ScreenWindow::ScreenWindow(const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(name);
    setWindowTitle(caption);
    // Enter moves focus unless a screen turns it off.
    setEnterMovesFocus(true);
}

void ScreenWindow::setRemembersPlacement(bool on)
{
    remembersPlacement_ = on;
    setProperty("pcpPosicaoPropria", on);
}

void ScreenWindow::setEnterMovesFocus(bool on)
{
    auto* installed = findChild<EnterMovesFocus*>(QString(), Qt::FindDirectChildrenOnly);
    if (on)
        EnterMovesFocus::install(this);
    else
        delete installed;
}

FieldEdit* ScreenWindow::typedEdit(const QString& label, const QString& name, FieldType type,
                                   const QString& editMask)
{
    auto* edit = new FieldEdit(FieldDef{name, type, 0, {}, false});
    if (!editMask.isEmpty())
        edit->setEditMask(editMask);
    // A label equal to the name, or empty after dropping `&` and a colon, is not recorded.
    actions_.nameField(name, label);
    return edit;
}

bool ScreenWindow::refuseAt(QWidget* box)
{
    if (box) {
        box->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->selectAll();
    }
    return false;
}

void ScreenWindow::openWindow()
{
    guarded([&] { openTables(); });
}

void ScreenWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous shows, such as restoring a minimized window, and repeated shows while open do
    // not reopen the tables.
    if (event->spontaneous() || open_)
        return;
    // Placement is restored only the first time; `placed_` stays true after a close, so a reshown
    // window keeps where it was.
    if (remembersPlacement_ && !placed_)
        restorePlacement(*this, objectName());
    placed_ = true;
    open_ = true;
    openWindow();
}

void ScreenWindow::closeEvent(QCloseEvent* event)
{
    if (!canClose()) {
        // An ignored close event leaves the window and its tables open.
        event->ignore();
        return;
    }
    guarded([&] { closeTables(); });
    // Cleared before the close completes, so the next show opens the tables again.
    open_ = false;
    windowClosed();
    if (remembersPlacement_ && placed_)
        savePlacement(*this, objectName());
    QWidget::closeEvent(event);
}

}  // namespace pcp
