#pragma once
// For tests: the close button of a window's title bar, as the window system delivers it. This
// road, unlike QWidget::close and QWindow::close, is refused while a modal window blocks the
// window, as a person's click on the button is. Qt's platform interface declares the call in a
// header the distribution's development package leaves out; its library exports it.
#include <QWindow>

class QWindowSystemInterface {
public:
    struct SynchronousDelivery;
    template <typename Delivery>
    static bool handleCloseEvent(QWindow* window);
};

// True when the window took the close (its close event was accepted).
inline bool PressCloseButton(QWindow* window)
{
    return QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(window);
}
