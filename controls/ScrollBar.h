#pragma once
// A scroll bar that remembers whether its owner shows it (the chart window lays itself out by
// that) and shows the wait cursor while it scrolls something slow to redraw. The wait cursor
// comes up once when a scroll begins and goes once when it ends, however many track steps a
// drag sends, so it can never stick.
#include "controls/ScrollWaitCursor.h"

#include <QScrollBar>

class CExtScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit CExtScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~CExtScrollBar() override;

    // Shows the bar when `show` is true and hides it otherwise; returns the new shown flag.
    bool ShowScrollBar(bool show);
    bool IsShown() const { return shown_; }

    // A scroll code of the platform (0-7 a step of a scroll, 8 its end); the bar feeds its own
    // actions through here, and an owner that scrolls by keys may too.
    void OnScrollCode(int code);
    bool IsWaitCursorShown() const { return latch_.Active(); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void OnAction(int action);

    bool shown_ = true;
    ScrollWaitCursorLatch latch_;
};
