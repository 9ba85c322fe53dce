#pragma once
// One copy of the program per user, display and install folder: the first copy
// listens on a local socket named after them; a second start on the same
// display and install folder connects, asks it to come forward and ends. A
// start on another display (where the running copy could not be seen) or
// from another install folder (another installation's companies) runs.
#include <QObject>

class QLocalServer;

namespace pcp {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `display`: where the windows show (see displayName()); `installFolder`:
    // the installation the copy runs from.
    SingleInstance(const QString& key, const QString& display, const QString& installFolder,
                   QObject* parent = nullptr);
    // True when another copy answered (and was asked to come forward).
    bool anotherIsRunning();
    // Starts listening; later starts reach `activated`.
    void listen();

    // The display this process shows its windows on: the Qt platform and the
    // X or Wayland display it names.
    static QString displayName();

signals:
    void activated();

private:
    QString name_;
    QLocalServer* server_ = nullptr;
};

}  // namespace pcp
