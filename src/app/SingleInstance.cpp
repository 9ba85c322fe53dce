/*
 * Keeps one copy per key, user, display and install folder by naming a local socket after all
 * four. A start calls anotherIsRunning, which connects and writes an activate line; when nobody
 * answers it calls listen, and each later connection emits activated.
 */
#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {
// A short, file-name-safe mark of where the copy shows and what it runs.
QString marca(const QString& display, const QString& installFolder)
{
    // The canonical path is empty for a missing folder, so the cleaned path is used instead; two
    // spellings of one existing folder give one mark.
    const QString pasta = QDir(installFolder).canonicalPath().isEmpty() ? QDir::cleanPath(installFolder)
                                                                         : QDir(installFolder).canonicalPath();
    const QByteArray texto = (display + u'\n' + pasta).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(texto, QCryptographicHash::Sha1).toHex().left(12));
}
}  // namespace

SingleInstance::SingleInstance(const QString& key, const QString& display, const QString& installFolder,
                               QObject* parent)
    : QObject(parent), name_(u"pcp-%1-%2-%3"_s.arg(key).arg(::getuid()).arg(marca(display, installFolder)))
{
}

QString SingleInstance::displayName()
{
    QString onde = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (onde.isEmpty())
        onde = qEnvironmentVariable("DISPLAY");
    return QGuiApplication::platformName() + u':' + onde;
}

bool SingleInstance::anotherIsRunning()
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    // No connection within half a second counts as no copy running.
    if (!socket.waitForConnected(500))
        return false;
    socket.write("activate\n");
    socket.waitForBytesWritten(500);
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::listen()
{
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        // a copy that died left its socket behind
        QLocalServer::removeServer(name_);
        server_->listen(name_);
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        // What the client wrote is not read: any connection counts as an activation.
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            emit activated();
        }
    });
}

}  // namespace pcp
