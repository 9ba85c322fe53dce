/*
 * Creates every registered screen in turn, shows it if it was not already open, lets pending
 * events run, and saves a PNG picture of it named after the screen in `dir`. It then closes it
 * again. While this runs, a scripted message service stands in for the user, and a 20 ms timer
 * cancels any modal dialog the screen raises, grabbing the screen behind it first. Saved files,
 * problems and the messages shown, each prefixed with the screen's name, are gathered in the
 * report.
 */
#include "ScreenCapture.h"

#include "CheckOnShow.h"
#include "Messages.h"
#include "ScreenRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {
void settle()
{
    // The timer below only fires inside these rounds. The deferred deletes then destroy a screen
    // that deleted itself on close, so its QPointer reads null.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}  // namespace

bool captureScreens(const QString& dir, CaptureReport* report, ScreenRegistry* registry)
{
    CaptureReport local;
    // With no report given, results go into a local one and only the return value tells the
    // caller.
    CaptureReport& out = report ? *report : local;
    ScreenRegistry& screens = registry ? *registry : ScreenRegistry::instance();
    if (!QDir().mkpath(dir)) {
        out.problems << u"não foi possível criar a pasta %1"_s.arg(dir);
        return false;
    }
    // Nobody answers while the pictures are taken: questions get "no"/cancel.
    ScriptedMessages quiet;
    MessageServiceScope scope(quiet);
    for (const QString& name : screens.names()) {
        // Only messages from this index on belong to this screen.
        const qsizetype seen = quiet.shown().size();
        try {
            // A screen the user already had open is neither shown nor closed here, only pictured.
            const bool wasOpen = screens.find(name) && screens.find(name)->isVisible();
            QPointer<QWidget> w = screens.create(name);
            // A dialog the screen opens while showing (a password) has nobody
            // to answer it: the screen is pictured as it stands behind it, and
            // the dialog is cancelled, as questions are answered no.
            QPixmap atras;
            QTimer vigia;
            vigia.setInterval(20);
            QObject::connect(&vigia, &QTimer::timeout, [&] {
                auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                // Ignores the case where the screen itself is the modal dialog.
                if (!d || d == w)
                    return;
                if (w)
                    atras = w->grab();
                out.messages << name + u": diálogo cancelado: "_s + d->windowTitle();
                d->reject();
            });
            vigia.start();
            if (!w) {
                out.problems << name + u": a tela não foi criada"_s;
            } else {
                if (!wasOpen) {
                    w->setProperty(kShownForPicture, true);
                    w->show();
                }
                settle();
                vigia.stop();
                const QString path = QDir(dir).filePath(name + u".png"_s);
                // A null `w` means the screen destroyed itself while opening; the picture taken
                // before its dialog was cancelled is then saved instead.
                if (!w && !atras.isNull() && atras.save(path, "PNG"))
                    out.files << path;
                else if (!w)
                    out.problems << name + u": a tela se fechou ao abrir"_s;
                else if (!w->grab().save(path, "PNG"))
                    out.problems << name + u": não foi possível gravar "_s + path;
                else
                    out.files << path;
                if (w && !wasOpen) {
                    w->close();
                    // Closing may have deleted the screen, so the pointer is checked again.
                    if (w)
                        w->setProperty(kShownForPicture, QVariant());
                }
                settle();
            }
        } catch (const std::exception& e) {
            out.problems << name + u": "_s + QString::fromUtf8(e.what());
        }
        for (qsizetype i = seen; i < quiet.shown().size(); ++i)
            out.messages << name + u": "_s + quiet.shown().at(i);
    }
    return out.ok();
}

}  // namespace pcp
