#include "chartview/MouseHold.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// A window that is no more than a picture over the others (a tool tip) takes no click.
bool TakesClicks(const QWindow& window)
{
    const Qt::WindowFlags flags = window.flags();
    return window.isVisible() && window.type() != Qt::ToolTip && window.type() != Qt::Desktop &&
           !flags.testFlag(Qt::WindowTransparentForInput);
}

// Whether the platform knows which window lies over which (an X server does; the offscreen
// platform of the tests has no stacking, and every window there may lie at the same place).
bool StackingKnown()
{
    static const bool known = QGuiApplication::platformName() == QLatin1String("xcb");
    return known;
}

QWindow* WindowOf(const QWidget& widget)
{
    const QWidget* top = widget.window();
    return top ? top->windowHandle() : nullptr;
}

// Watches every pointer event of the program's windows before the widgets get it. While a hold
// is in force the window system delivers the events to the holder's window (X11), and Qt hands
// them to the holder (every platform); events made before the hold ended (a click at once after
// a move) still come to the holder's window. Such an event is ended with the hold and sent to
// the window under the pointer, where that is another; a window gets its own events again as
// soon as one comes to it straight.
class HoldGivesWay : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
            type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
            return false;
        // The event handed on passes here again on its way to its window.
        if (handing_ || !watched->isWindowType())
            return false;
        auto* window = static_cast<QWindow*>(watched);
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF global = mouse->globalPosition();
        QWindow* target = handedOn_.data();
        if (!target) {
            // A drag, and the release that ends it, belong to the press that began it.
            if (type == QEvent::MouseButtonRelease || (type == QEvent::MouseMove && mouse->buttons() != Qt::NoButton))
                return false;
            // An open menu holds the pointer its own way, and closes on a click elsewhere.
            if (QApplication::activePopupWidget())
                return false;
            QWidget* holder = QWidget::mouseGrabber();
            if (holder && window != WindowOf(*holder)) {
                // Delivered to its own window: once the hold has ended, Qt gives it to that window.
                holder->releaseMouse();
                return false;
            }
            // Only an X server sends a window what happens over another; its stacking is known.
            held_ = StackingKnown() && (held_ || holder);
            if (!held_)
                return false;
            target = QGuiApplication::topLevelAt(global.toPoint());
            if (!target || target == window || !TakesClicks(*target)) {
                held_ = holder != nullptr;  // came straight: no event of a hold is on its way
                return false;
            }
            if (holder)
                holder->releaseMouse();
        }
        // The release (and the moves) of a press handed on go where the press went.
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            handedOn_ = target;
        else if (type == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton)
            handedOn_ = nullptr;
        if (target == window)
            return false;
        const QPointF local = target->mapFromGlobal(global.toPoint());
        QMouseEvent handed(type, local, local, global, mouse->button(), mouse->buttons(), mouse->modifiers(),
                           mouse->pointingDevice());
        handing_ = true;
        QCoreApplication::sendEvent(target, &handed);
        handing_ = false;
        return true;
    }

private:
    QPointer<QWindow> handedOn_;
    bool held_ = false;  // a hold was in force, and events made under it may still come
    bool handing_ = false;
};

}  // namespace

bool OverAnotherWindow(const QWidget& holder, const QPoint& global)
{
    if (!StackingKnown())
        return false;
    QWindow* under = QGuiApplication::topLevelAt(global);
    return under && under != WindowOf(holder) && TakesClicks(*under);
}

void LetOtherWindowsTakeTheirClicks()
{
    static QPointer<HoldGivesWay> filter;
    QCoreApplication* app = QCoreApplication::instance();
    if (filter || !app)
        return;
    filter = new HoldGivesWay(app);
    app->installEventFilter(filter);
}
