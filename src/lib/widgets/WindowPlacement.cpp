#include "WindowPlacement.h"

#include "TableRoutines.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {
// The file holds one section named after the screen, the window's geometry as
// Qt writes it (frame, inside and maximised state, in one value):
//   [TfoCadEmbalagem]
//   Geometria=@ByteArray(...)
// Saving and restoring the same value keeps a window where it was closed:
// the frame's corner saved and taken back as the inside's corner made a
// window climb by its title bar's height at each opening.
QRect availableArea(const QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The screen holding most of `frame`; the primary screen when none holds any.
QRect bestArea(const QRect& frame)
{
    QRect best;
    qint64 bestShare = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->availableGeometry().intersected(frame);
        const qint64 share = qint64(common.width()) * common.height();
        if (share > bestShare) {
            bestShare = share;
            best = screen->availableGeometry();
        }
    }
    if (best.isNull() && QGuiApplication::primaryScreen())
        best = QGuiApplication::primaryScreen()->availableGeometry();
    return best;
}

// Moves the window so its frame lies on a screen: the title bar always, the
// whole frame when it fits.
void keepOnScreen(QWidget& window)
{
    QRect frame = window.frameGeometry();
    const QRect area = bestArea(frame);
    if (area.isEmpty())
        return;
    frame.moveRight(std::min(frame.right(), area.right()));
    frame.moveBottom(std::min(frame.bottom(), area.bottom()));
    frame.moveLeft(std::max(frame.left(), area.left()));
    frame.moveTop(std::max(frame.top(), area.top()));
    if (frame.topLeft() != window.frameGeometry().topLeft())
        window.move(frame.topLeft());
}

constexpr char16_t kGeometria[] = u"Geometria";
}  // namespace

QString placementFile(const QString& screenName)
{
    return QDir(programFolder()).filePath(u"ini/"_s + screenName + u".ini"_s);
}

void markNeverShown(QWidget& window, bool never) { window.setProperty(kNeverShown, never); }

void savePlacement(const QWidget& window, const QString& screenName)
{
    // a window closed before anyone saw it (its password cancelled) has no place to keep
    if (window.property(kNeverShown).toBool())
        return;
    QDir().mkpath(QDir(programFolder()).filePath(u"ini"_s));
    QSettings ini(placementFile(screenName), QSettings::IniFormat);
    ini.beginGroup(screenName);
    ini.setValue(QString::fromUtf16(kGeometria), window.saveGeometry());
    ini.endGroup();
    ini.sync();
}

bool restorePlacement(QWidget& window, const QString& screenName)
{
    QSettings ini(placementFile(screenName), QSettings::IniFormat);
    ini.beginGroup(screenName);
    const QByteArray saved = ini.value(QString::fromUtf16(kGeometria)).toByteArray();
    if (saved.isEmpty() || !window.restoreGeometry(saved))
        return false;
    // a screen that was unplugged, or a smaller desktop: keep the window reachable
    if (!window.isMaximized())
        keepOnScreen(window);
    return true;
}

void centreOnScreen(QWidget& window)
{
    const QRect area = availableArea(window);
    if (area.isEmpty())
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(area.center());
    window.move(frame.topLeft());
}

void centreOnWindow(QWidget& window, const QWidget* other)
{
    if (!other || !other->isVisible()) {
        centreOnScreen(window);
        return;
    }
    QRect frame = window.frameGeometry();
    frame.moveCenter(other->frameGeometry().center());
    window.move(frame.topLeft());
}

}  // namespace pcp
