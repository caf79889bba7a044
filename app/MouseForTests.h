// Mouse events for the tests that place objects on a chart window with its tools: a left
// button press, release or a move with no button, sent to the widget at a point of its own;
// and the frame shown with the chart window they are sent to.
#pragma once

#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "chartview/QuorlView.h"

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

// The frame shown at 1000 x 800 with the start's charts open, and its events handled: the
// view of its chart window, or null when none opened.
inline CQuorlView* ShowWithStartCharts(CMainFrame& frame)
{
    frame.resize(1000, 800);
    frame.show();
    frame.OpenStartCharts();
    CChildFrame* window = frame.GetActiveChartFrame();
    CQuorlView* view = window ? window->GetQuorlView() : nullptr;
    QCoreApplication::processEvents();
    return view;
}

}  // namespace mouse_test
