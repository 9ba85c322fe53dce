#include "CheckOnShow.h"

#include "WindowPlacement.h"

#include <QEvent>

namespace pcp {

namespace {

class ShowCheck : public QObject {
public:
    ShowCheck(QWidget* window, std::function<bool()> check) : QObject(window), check_(std::move(check))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous() && !watched->property(kShownForPicture).toBool()) {
            // Asked while the window is being shown, so a password dialog the
            // check opens comes up over it; the window closes once the show is
            // over.
            auto* window = static_cast<QWidget*>(watched);
            const bool passed = check_();
            markNeverShown(*window, !passed);
            if (!passed)
                QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<bool()> check_;
};

}  // namespace

void checkOnShow(QWidget* window, std::function<bool()> check) { new ShowCheck(window, std::move(check)); }

}  // namespace pcp
