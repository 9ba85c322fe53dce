#pragma once
// While it lives, only one window of the program takes the user's input:
// that window, the windows it opens (a list's popup) and the dialogs shown
// meanwhile (a question of the run). Every other window still repaints, but
// drops clicks, keys, wheel and shortcuts, and refuses to be closed. A long
// run lets the event loop turn between its steps; without this another
// window could write to the store between the run's read and its writes.
#include <QObject>
#include <QPointer>

class QWidget;

namespace pcp {

class JanelaExclusiva : public QObject {
    Q_OBJECT
public:
    explicit JanelaExclusiva(QWidget* janela);
    ~JanelaExclusiva() override;
    JanelaExclusiva(const JanelaExclusiva&) = delete;
    JanelaExclusiva& operator=(const JanelaExclusiva&) = delete;

protected:
    bool eventFilter(QObject* receptor, QEvent* evento) override;

private:
    bool aceita(QObject* receptor) const;
    QPointer<QWidget> janela_;
};

}  // namespace pcp
