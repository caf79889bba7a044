#pragma once
// A rubber band the user drags out with the mouse (zoom rectangles, print areas), confined to a
// bounds rectangle. The owner feeds it the mouse: Begin on the press, Update on each move, End
// on the release.
#include "controls/ScreenGeometry.h"

#include <QPoint>
#include <QRect>

class QRubberBand;
class QWidget;

class CExtRectTracker {
public:
    CExtRectTracker();
    virtual ~CExtRectTracker();
    CExtRectTracker(const CExtRectTracker&) = delete;
    CExtRectTracker& operator=(const CExtRectTracker&) = delete;

    // The rectangle the tracker stays in, in the owner widget's coordinates. Never set: empty,
    // and every rectangle collapses to the point (0, 0).
    void SetBounds(const QRect& bounds);
    QRect Bounds() const;

    void Begin(QWidget* owner, const QPoint& anchor);
    void Update(const QPoint& point);
    // Ends the drag and hides the band; the rectangle dragged out, confined to the bounds.
    QRect End();
    bool IsTracking() const { return band_ != nullptr; }
    QRect Rect() const { return rect_; }

protected:
    // Confines a rectangle the user drags to the bounds; a derived tracker may add its rules.
    virtual void AdjustRect(ScreenRect& rect) const;

private:
    ScreenRect bounds_;
    QPoint anchor_;
    QRect rect_;
    QRubberBand* band_ = nullptr;
};
