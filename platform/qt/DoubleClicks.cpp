#include "platform/qt/DoubleClicks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWindow>

namespace {

// Sees every press, double click and release before the window it comes to: Qt sends the press
// of a double click, then the double click, to the window under the pointer.
class OneWindowDoubleClicks : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWindowType()) return false;
        auto* window = static_cast<QWindow*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            pressBefore_ = lastPress_;
            lastPress_ = window;
            releaseHeld_ = nullptr;
            return false;
        case QEvent::MouseButtonDblClick:
            if (pressBefore_ == window) return false;
            releaseHeld_ = window;
            return true;
        case QEvent::MouseButtonRelease:
            if (!releaseHeld_ || releaseHeld_ != window) return false;
            releaseHeld_ = nullptr;
            return true;
        default: return false;
        }
    }

private:
    QPointer<QWindow> lastPress_;    // the window the latest press came to
    QPointer<QWindow> pressBefore_;  // the window the press before it came to
    QPointer<QWindow> releaseHeld_;  // the window whose double click was held back, until its release
};

}  // namespace

void KeepDoubleClicksToOneWindow()
{
    static QPointer<OneWindowDoubleClicks> filter;
    QCoreApplication* app = QCoreApplication::instance();
    if (filter || !app) return;
    filter = new OneWindowDoubleClicks(app);
    app->installEventFilter(filter);
}
