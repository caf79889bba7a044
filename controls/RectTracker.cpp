/*
 * Tracks a drag from a fixed anchor to the moving mouse point and shows it as a rubber band. Begin
 * stores the anchor and runs the first Update; Update passes the rectangle through the virtual
 * AdjustRect before storing and showing it.
 */
#include "controls/RectTracker.h"

#include "controls/MonitorHelpers.h"

#include <QRubberBand>
#include <algorithm>

CExtRectTracker::CExtRectTracker() = default;

CExtRectTracker::~CExtRectTracker()
{
    delete band_;
}

void CExtRectTracker::SetBounds(const QRect& bounds)
{
    bounds_ = ToScreenRect(bounds);
}

QRect CExtRectTracker::Bounds() const
{
    return ToQRect(bounds_);
}

void CExtRectTracker::AdjustRect(ScreenRect& rect) const
{
    rect = ClampRectToBounds(rect, bounds_);
}

void CExtRectTracker::Begin(QWidget* owner, const QPoint& anchor)
{
    // A Begin during a running drag replaces its band.
    delete band_;
    band_ = new QRubberBand(QRubberBand::Rectangle, owner);
    anchor_ = anchor;
    Update(anchor);
    band_->show();
}

void CExtRectTracker::Update(const QPoint& point)
{
    // The rectangle between the two corners, whichever way the user drags.
    const QRect dragged(QPoint(std::min(anchor_.x(), point.x()), std::min(anchor_.y(), point.y())),
                        QPoint(std::max(anchor_.x(), point.x()), std::max(anchor_.y(), point.y())));
    ScreenRect r = ToScreenRect(dragged);
    AdjustRect(r);
    rect_ = ToQRect(r);
    if (band_)
        band_->setGeometry(rect_);
}

QRect CExtRectTracker::End()
{
    delete band_;
    // A null band_ is what makes IsTracking false; rect_ keeps the last rectangle until the next
    // Update.
    band_ = nullptr;
    return rect_;
}
