// Mouse events for the tests that place objects on a chart window with its tools: a left
// button press, release or a move with no button, sent to the widget at a point of its own.
#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QPointF>
#include <QWidget>

namespace mouse_test {

inline void Send(QWidget& widget, QEvent::Type type, QPoint at)
{
    const bool move = type == QEvent::MouseMove;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || move ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), move ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// The mouse moved to `at`, then the left button pressed and released there.
inline void Click(QWidget& view, QPoint at)
{
    Send(view, QEvent::MouseMove, at);
    Send(view, QEvent::MouseButtonPress, at);
    Send(view, QEvent::MouseButtonRelease, at);
}

}  // namespace mouse_test
