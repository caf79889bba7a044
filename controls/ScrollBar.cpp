/*
 * Slider actions and mouse and key releases become scroll codes that all pass through
 * OnScrollCode, where the latch picks the change to make. Qt keeps override cursors on a stack
 * shared by the whole application, so the latch must pair each push with one pop. An end code with
 * no scroll running changes nothing, which lets several handlers report the same end.
 */
#include "controls/ScrollBar.h"

#include <QGuiApplication>

namespace {

// The platform's scroll codes for Qt's slider actions.
int ScrollCodeOf(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return 0;  // line up / left
    case QAbstractSlider::SliderSingleStepAdd: return 1;  // line down / right
    case QAbstractSlider::SliderPageStepSub: return 2;
    case QAbstractSlider::SliderPageStepAdd: return 3;
    case QAbstractSlider::SliderMove: return 5;           // thumb track
    case QAbstractSlider::SliderToMinimum: return 6;      // top / left
    case QAbstractSlider::SliderToMaximum: return 7;      // bottom / right
    // OnAction drops this value, so an action without a scroll code never reaches the latch.
    default: return -1;
    }
}

}  // namespace

CExtScrollBar::CExtScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
    connect(this, &QAbstractSlider::actionTriggered, this, &CExtScrollBar::OnAction);
    // Letting go of the thumb sends 4 and then 8; the 8 sent again by mouseReleaseEvent then finds
    // the latch idle and does nothing.
    connect(this, &QAbstractSlider::sliderReleased, this, [this] {
        OnScrollCode(4);  // thumb position
        OnScrollCode(kScrollEndCode);
    });
}

CExtScrollBar::~CExtScrollBar()
{
    // A bar destroyed in the middle of a scroll still gives the cursor back.
    OnScrollCode(kScrollEndCode);
}

bool CExtScrollBar::ShowScrollBar(bool show)
{
    shown_ = show;
    setVisible(show);
    return shown_;
}

void CExtScrollBar::OnAction(int action)
{
    const int code = ScrollCodeOf(action);
    if (code >= 0)
        OnScrollCode(code);
}

void CExtScrollBar::OnScrollCode(int code)
{
    switch (latch_.OnScrollCode(code)) {
    case ScrollWaitCursorLatch::Change::kBegin:
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        break;
    case ScrollWaitCursorLatch::Change::kEnd:
        QGuiApplication::restoreOverrideCursor();
        break;
    case ScrollWaitCursorLatch::Change::kNone:
        break;
    }
}

void CExtScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class goes first, so actions it raises come before the end code.
    QScrollBar::mouseReleaseEvent(event);
    OnScrollCode(kScrollEndCode);
}

void CExtScrollBar::keyReleaseEvent(QKeyEvent* event)
{
    QScrollBar::keyReleaseEvent(event);
    OnScrollCode(kScrollEndCode);
}
