/*
 * Shows the document's chart and turns scroll bars, arrow keys, mouse drags, a zoom rectangle and
 * a cursor at the edge into changes of its scroll position or zoom. The usual order is to change
 * the chart, bring the bars into line and call RefreshChart. That draws nothing itself: it passes
 * the throttle or waits on a timer, then schedules a paint. paintEvent renders into an off-screen
 * image and copies it to the window. Mouse mode 0 is idle, 1 the zoom rectangle and 3 a drag;
 * other modes can scroll at the edges.
 */
#include "charts/qt/GeoTIFFView.h"

#include "charts/ChartBoundary.h"
#include "charts/ChartCatalogue.h"
#include "charts/ChartRefreshThrottle.h"
#include "charts/ChartZoom.h"
#include "charts/qt/GeoTIFFChildFrm.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "controls/RectTracker.h"
#include "foundation/DisplayMode.h"

#include "platform/qt/Text1252.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kEdgeTimerMs = 100;

// Red is in the lowest byte and blue in the third, the reverse of QRgb: 0xFF8000 gives red 0,
// green 128, blue 255.
QColor FromColourRef(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Scroll codes of the platform for Qt's slider actions.
int ScrollCodeOfAction(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return 0;
    case QAbstractSlider::SliderSingleStepAdd: return 1;
    case QAbstractSlider::SliderPageStepSub: return 2;
    case QAbstractSlider::SliderPageStepAdd: return 3;
    case QAbstractSlider::SliderMove: return 5;
    case QAbstractSlider::SliderToMinimum: return 6;
    case QAbstractSlider::SliderToMaximum: return 7;
    // An action without a code gives -1, which the callers ignore. The end of a drag is not an
    // action either: it comes from sliderReleased as code 8.
    default: return -1;
    }
}

}  // namespace

int ApplyCursorShape(QWidget* widget, int shape)
{
    // Indexed by the shape number, so the order here must follow the kCursor constants.
    static constexpr Qt::CursorShape kShapes[] = {Qt::ArrowCursor, Qt::OpenHandCursor, Qt::WaitCursor,
                                                  Qt::CrossCursor, Qt::SizeAllCursor};
    if (shape < kCursorHand || shape > kCursorSizeAll) {
        // The arrow is set as well, but it still returns 0 like a shape that is not known.
        if (widget && shape == kCursorArrow) widget->setCursor(Qt::ArrowCursor);
        return 0;
    }
    if (widget) widget->setCursor(kShapes[shape]);
    return 1;
}

CGeoTIFFView::CGeoTIFFView(CGeoTIFFDoc* document, QWidget* parent)
    : QWidget(parent), document_(document), tracker_(std::make_unique<CExtRectTracker>())
{
    // paintEvent covers the whole widget, so Qt need not clear it first, which would flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Moves must arrive with no button down as well: the edge scrolling of the other mouse modes
    // is decided in mouseMoveEvent.
    setMouseTracking(true);
    edgeTimer_.setInterval(kEdgeTimerMs);
    connect(&edgeTimer_, &QTimer::timeout, this, &CGeoTIFFView::OnEdgeTimer);
    refreshTimer_.setSingleShot(true);
    connect(&refreshTimer_, &QTimer::timeout, this, &CGeoTIFFView::FlushPendingRefresh);
}

CGeoTIFFView::~CGeoTIFFView() = default;

CGeoTIFFChildFrm* CGeoTIFFView::GetParentFrame() const
{
    // The direct parent is the frame's client widget and not the frame, so the search goes up the
    // chain. Null while the view is in no frame.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<CGeoTIFFChildFrm*>(w)) return frame;
    return nullptr;
}

int CGeoTIFFView::SetCursorShape(int shape)
{
    // The wait cursor is never remembered as the previous shape. After hand, wait, wait the
    // previous shape is still the hand, so the paint that ends the wait can bring it back.
    if (cursorShape_ != kCursorWait) previousCursorShape_ = cursorShape_;
    cursorShape_ = shape;
    ApplyCursorShape(this, shape);
    return previousCursorShape_;
}

void CGeoTIFFView::ReportChartPaintResult(int result)
{
    if (result != kChartSuccess) {
        // A chart that cannot be drawn closes its window, once however often it is painted.
        if (!closePosted_) {
            // Queued because this runs inside paintEvent: the frame deletes itself on close and
            // takes the view with it, which must not happen while the view is still painting.
            closePosted_ = 1;
            if (QWidget* frame = GetParentFrame())
                QMetaObject::invokeMethod(frame, "close", Qt::QueuedConnection);
        }
    } else if (CursorShape() == kCursorWait) {
        SetCursorShape(PreviousCursorShape());
    }
}

// --- Refresh.

void CGeoTIFFView::RefreshChart(int rerender)
{
    // While refreshes are inhibited, as during a zoom rectangle, a request is dropped and not
    // queued.
    if (!document_ || refreshInhibited_) return;
    std::chrono::milliseconds wait{0};
    if (!ChartRefreshThrottle::Program().TryPass(&wait)) {
        // Within the second: delayed to its end, not lost. A re-render asked for by any request
        // of the burst is kept, so the chart drawn at the end is never stale.
        pendingArgument_ = pendingRefresh_ ? (pendingArgument_ | (rerender & 0xFF)) : rerender;
        pendingRefresh_ = true;
        // A running timer is left alone, so a steady stream of requests cannot keep pushing the
        // delayed refresh back.
        if (!refreshTimer_.isActive()) refreshTimer_.start(static_cast<int>(wait.count()));
        return;
    }
    RefreshChartUnthrottled(rerender);
}

void CGeoTIFFView::RefreshChartUnthrottled(int rerender)
{
    if (!document_ || refreshInhibited_) return;
    // A waiting request is merged into this one and its timer stopped, so it does not cause a
    // second paint. Only the low byte of the argument counts as a wish to re-render: 0 redraws, 1
    // renders anew.
    if (pendingRefresh_) rerender |= pendingArgument_ & 0xFF;
    pendingRefresh_ = false;
    refreshTimer_.stop();
    refreshArgument_ = static_cast<uint8_t>(rerender);
    if (rerender & 0xFF) document_->m_chart.SetRerender(true);
    redrawRequested_ = 1;
    update();
}

void CGeoTIFFView::FlushPendingRefresh()
{
    if (!pendingRefresh_) return;
    const int argument = pendingArgument_;
    // Cleared before the call because RefreshChart asks the throttle again: if that refuses, the
    // request is queued afresh with the same argument and the timer, which has fired, is started
    // once more.
    pendingRefresh_ = false;
    pendingArgument_ = 0;
    RefreshChart(argument);
}

// --- Drawing.

int CGeoTIFFView::DrawChart(QPainter& painter, CChartBoundary* settings)
{
    CGeoTiffChart& chart = document_->m_chart;
    const int result = document_->m_renderer.Render(chart, painter);
    // Without settings, as when called from paintEvent, only the chart is drawn. The catalogue
    // outlines are added on top of a chart that was rendered successfully.
    if (result != kChartSuccess || !settings || !settings->m_showRaster || !document_->m_catalogue) return result;

    const CChartCatalogue& catalogue = *document_->m_catalogue;
    struct Outline {
        const CCatalogueEntry* entry;
        QPolygon points;
        uint32_t colour;
    };
    std::vector<Outline> outlines;
    for (int i = 0; i < catalogue.GetSize(); ++i) {
        const CCatalogueEntry* entry = catalogue.GetAt(i);
        // The entry's scale picks the band, which decides whether its outline is drawn and in what
        // colour. Two corners or fewer enclose no area and are skipped.
        const BoundaryBandDef& band = settings->GetBandSettings(entry->m_scale);
        if (!band.use || entry->m_outline.size() <= 2) continue;
        QPolygon polygon;
        for (const auto& p : entry->m_outline) {
            const double position[2] = {p.longitude, p.latitude};
            POINT w{};
            chart.GeoToScreen(position, &w, 0);
            polygon << QPoint(w.x, w.y);
        }
        outlines.push_back({entry, polygon, band.colour});
    }
    // Two passes over the collected outlines: all lines first, then the labels, so that no outline
    // runs across the label of another chart.
    for (const auto& o : outlines) {
        painter.setPen(QPen(FromColourRef(GetDisplayModeColour(o.colour)), settings->m_thick ? 2 : 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(o.points);
    }
    if (settings->m_label) {
        QFont font("Tahoma");
        font.setPixelSize(12);
        font.setBold(true);
        painter.setFont(font);
        const QFontMetrics metrics(font);
        for (const auto& o : outlines) {
            const QRect box = o.points.boundingRect();
            const QString text = platform::qt::FromWindows1252(o.entry->m_number);
            QRect label = metrics.boundingRect(text);
            // The box measured for the text lies around its baseline, so it is moved to sit 2
            // pixels inside the top left corner of the outline's bounding box.
            label.moveTopLeft(QPoint(box.left() + 2, box.top() + 2));
            painter.fillRect(label, FromColourRef(o.colour));
            painter.setPen(Qt::white);
            painter.drawText(label, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
        }
    }
    return result;
}

void CGeoTIFFView::paintEvent(QPaintEvent*)
{
    ++paintCount_;
    const QSize size = this->size();
    // The image is kept between paints and made anew only when the view's size has changed.
    if (offscreen_.size() != size) offscreen_ = QImage(size, QImage::Format_RGB32);
    int result = kChartSuccess;
    bool drawn = false;
    if (!offscreen_.isNull() && document_ && document_->IsChartOpen()) {
        // This painter ends with the block, before the image it paints on is copied to the window.
        QPainter memory(&offscreen_);
        result = DrawChart(memory, nullptr);
        drawn = result == kChartSuccess;
    } else if (offscreen_.isNull()) {
        // No image could be made for this size, which counts as a failed paint and closes the
        // window. A view with no open chart keeps the success result and is just filled.
        result = kChartNoMemoryDc;
    }
    QPainter target(this);
    if (drawn)
        target.drawImage(0, 0, offscreen_);
    else  // nothing undrawn is ever shown
        target.fillRect(rect(), CurrentDisplayMode == kDisplayModeDay ? Qt::white : Qt::black);

    ReportChartPaintResult(result);
}

void CGeoTIFFView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    edgeZone_ = std::max(20, clientRect_.height() / 20);
    clientRect_ = rect();
    if (document_ && document_->IsChartOpen()) {
        // The chart gets the new view size at once; the bars follow because their pages and their
        // being shown depend on it.
        document_->m_chart.SetViewRect({0, 0, clientRect_.width(), clientRect_.height()});
        UpdateScrollBars();
    }
    RefreshChart(1);
}

// --- Scroll bars.

int CGeoTIFFView::ClientToImage(int value) const
{
    // Turns a length on the screen into image pixels at the current zoom, the unit the scroll bars
    // work in. It needs a document, which the callers check first.
    return SaturateToInt(ZoomedToImage(value, document_->m_chart.m_zoomLevel));
}

void CGeoTIFFView::UpdateScrollBars()
{
    CGeoTIFFChildFrm* frame = GetParentFrame();
    if (document_ && frame && document_->IsVesselFixed() == 1) {
        // The window follows the vessel: no bars (and so no size box) to scroll it by hand.
        frame->HorizontalBar()->ShowScrollBar(false);
        frame->VerticalBar()->ShowScrollBar(false);
        frame->RecalcLayout();
        return;
    }
    if (!document_ || !document_->IsChartOpen() || !frame) return;
    CGeoTiffChart& chart = document_->m_chart;
    POINT requested{};
    chart.GetRequestedScrollPosition(&requested);
    // The requested position is in zoomed pixels; direction 0 converts it to image pixels,
    // direction 1 back again.
    chart.ConvertZoom(&requested, 0);
    const int imageWidth = chart.m_imageWidth, imageHeight = chart.m_imageHeight;
    auto* h = frame->HorizontalBar();
    auto* v = frame->VerticalBar();
    const bool showH = imageWidth > ClientToImage(width());
    const bool showV = imageHeight > ClientToImage(height());
    const bool changed = showH != h->IsShown() || showV != v->IsShown();
    h->ShowScrollBar(showH);
    v->ShowScrollBar(showV);
    // Laying out can resize the view, and its resizeEvent then calls this method again. Doing it
    // only on a change ends that recursion.
    if (changed) frame->RecalcLayout();
    // Measured again, since a bar that was just shown or hidden has changed the size of the view.
    const int pageX = ClientToImage(width()), pageY = ClientToImage(height());
    const QSignalBlocker blockH(h), blockV(v);
    h->setRange(0, std::max(0, imageWidth - pageX));
    h->setPageStep(std::max(1, pageX));
    // The scroll position is the middle of the view, the bar's value its left edge. With an image
    // 2000 wide and a page of 400 the range is 0 to 1600, and position 1000 gives 800. Position
    // 1900 gives 1700, which Qt limits to 1600.
    h->setValue(std::clamp(requested.x - pageX / 2, 0, imageWidth));
    v->setRange(0, std::max(0, imageHeight - pageY));
    v->setPageStep(std::max(1, pageY));
    v->setValue(std::clamp(requested.y - pageY / 2, 0, imageHeight));
    // This method runs many times for the same bars. The property, kept on the bar, lets them be
    // connected once; otherwise one click would scroll several times.
    if (!h->property("chartViewConnected").toBool()) {
        h->setProperty("chartViewConnected", true);
        v->setProperty("chartViewConnected", true);
        connect(h, &QAbstractSlider::actionTriggered, this, [this, h](int action) {
            const int code = ScrollCodeOfAction(action);
            if (code >= 0) OnHScroll(code, h->sliderPosition());
        });
        connect(v, &QAbstractSlider::actionTriggered, this, [this, v](int action) {
            const int code = ScrollCodeOfAction(action);
            if (code >= 0) OnVScroll(code, v->sliderPosition());
        });
        connect(h, &QAbstractSlider::sliderReleased, this, [this] { OnHScroll(8, 0); });
        connect(v, &QAbstractSlider::sliderReleased, this, [this] { OnVScroll(8, 0); });
    }
}

void CGeoTIFFView::OnHScroll(int code, int position) { OnScroll(true, code, position); }
void CGeoTIFFView::OnVScroll(int code, int position) { OnScroll(false, code, position); }

void CGeoTIFFView::OnScroll(bool horizontal, int code, int position)
{
    CGeoTIFFChildFrm* frame = GetParentFrame();
    if (!document_ || !frame) return;
    CExtScrollBar* bar = horizontal ? frame->HorizontalBar() : frame->VerticalBar();
    const int page = ClientToImage(horizontal ? width() : height());
    // A page step moves three quarters of the view, so a quarter stays in sight: 300 image pixels
    // for a page of 400.
    const int step = page * 3 / 4;
    const int limit = bar->maximum();
    // Qt emits actionTriggered before it changes the value, so this is still the place before the
    // scroll, while the slider position has already moved.
    const int current = bar->value();
    int next = current;
    switch (code) {
    case 0: next = std::max(0, current - 1); break;
    case 1: next = std::min(limit, current + 1); break;
    case 2: next = std::max(0, current - step); break;
    case 3: next = std::min(limit, current + step); break;
    case 4:
    case 5: next = position; break;
    case 6: next = 0; break;
    case 7: next = limit; break;
    // The end of a scroll moves nothing; it asks for a redraw without a new rendering.
    case 8: RefreshChart(0); return;
    default: return;
    }
    {
        // After actionTriggered Qt takes the slider position as the new value. Both are set here,
        // or Qt's own step would replace the one worked out above.
        const QSignalBlocker block(bar);
        bar->setValue(next);
        bar->setSliderPosition(next);
    }
    // From here to the end busy_ keeps a second scroll or a drag from moving the chart in between.
    // A scroll that finds it set has moved the bar only.
    if (busy_ || !document_->IsChartOpen()) return;
    busy_ = 1;
    CGeoTiffChart& chart = document_->m_chart;
    POINT scroll{};
    if (chart.GetScrollPosition(&scroll) == 1 && next != current) {
        POINT requested{};
        chart.GetRequestedScrollPosition(&requested);
        // The reverse of UpdateScrollBars: half a page is added to get from the left or top edge
        // to the middle, then the result is zoomed. With a page of 400 and a value of 800 the
        // middle is 1000. The other axis keeps its position.
        const int64_t zoomed = ImageToZoomed(int64_t{page} / 2 + next, chart.m_zoomLevel);
        if (horizontal) {
            requested = {SaturateToInt(zoomed), scroll.y};
        } else {
            requested = {scroll.x, SaturateToInt(zoomed)};
        }
        chart.SetScrollPosition(&requested);
        RefreshChart(1);
    }
    busy_ = 0;
}

// --- Keys.

void CGeoTIFFView::keyPressEvent(QKeyEvent* event)
{
    // Directions 1 to 4 are left, up, right and down; 5 to 8 are up-left, up-right, down-left and
    // down-right. An arrow pressed while one of the other axis is held gives the diagonal: left
    // with up held is 5.
    switch (event->key()) {
    case Qt::Key_Left:
        leftHeld_ = 1;
        keyDirection_ = upHeld_ ? 5 : downHeld_ ? 7 : 1;
        break;
    case Qt::Key_Up:
        upHeld_ = 1;
        keyDirection_ = leftHeld_ ? 5 : rightHeld_ ? 6 : 2;
        break;
    case Qt::Key_Right:
        rightHeld_ = 1;
        keyDirection_ = upHeld_ ? 6 : downHeld_ ? 8 : 3;
        break;
    case Qt::Key_Down:
        downHeld_ = 1;
        keyDirection_ = leftHeld_ ? 7 : rightHeld_ ? 8 : 4;
        break;
    default:
        break;
    }
    if (keyDirection_ && document_ && document_->IsChartOpen()) {
        document_->m_chart.ScrollStep(keyDirection_);
        // The step is settled before the bars are updated, so they show the new position.
        document_->m_chart.FixScrollPosition();
        UpdateScrollBars();
        RefreshChart(1);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CGeoTIFFView::keyReleaseEvent(QKeyEvent* event)
{
    // A held key can send releases while it repeats; taking those as real would lose the held
    // state and with it the diagonals.
    if (event->isAutoRepeat()) return;
    uint8_t* held = nullptr;
    switch (event->key()) {
    case Qt::Key_Left: held = &leftHeld_; break;
    case Qt::Key_Up: held = &upHeld_; break;
    case Qt::Key_Right: held = &rightHeld_; break;
    case Qt::Key_Down: held = &downHeld_; break;
    default: QWidget::keyReleaseEvent(event); return;
    }
    *held = 0;
    // Releasing one arrow of a diagonal stops the movement until the next key press, which finds
    // the remaining direction from the held flags.
    keyDirection_ = 0;
    RefreshChart(0);
}

// --- Mouse.

void CGeoTIFFView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    buttonDown_ = 1;
    mousePoint_ = event->position().toPoint();
    // While the chart is scrolling at an edge, a press is noted but starts neither a drag nor a
    // rectangle.
    if (edgeDirection_) return;
    if (MouseMode() == 0) {
        if (document_ && document_->IsVesselFixed() == 1) return;  // the vessel holds the chart
        SetMouseMode(3);
        SetCursorShape(kCursorSizeAll);
        grabMouse();
        dragStart_ = mousePoint_;
        // The start point and the scroll position at that moment are the base from which each
        // later move of the drag is worked out.
        if (document_) document_->m_chart.GetScrollPosition(&scrollAtDragStart_);
    } else if (MouseMode() == 1) {
        SetCursorShape(kCursorCross);
        refreshInhibited_ = 1;
        tracker_->SetBounds(rect());
        tracker_->Begin(this, mousePoint_);
    }
}

void CGeoTIFFView::FinishZoomRectangle(const QRect& rect)
{
    if (!document_ || !document_->IsChartOpen()) return;
    CGeoTiffChart& chart = document_->m_chart;
    // A rectangle of 10 pixels or less either way is taken for a click and changes nothing.
    if (rect.width() <= 10 || rect.height() <= 10) return;
    // The larger whole ratio of view to rectangle sets the zoom. In a 400 x 300 view a 100 x 100
    // rectangle gives 4 and 3, so r is 4 and level 10 becomes 7. From level 8 it would be 5, which
    // is held at 6. A ratio of 1 changes nothing.
    const int r = std::max(width() / rect.width(), height() / rect.height());
    if (r <= 1) return;
    const int level = std::max(6, chart.GetZoomLevel() + 1 - r);
    if (level == chart.GetZoomLevel()) return;
    POINT centre{rect.center().x(), rect.center().y()}, image{};
    // The centre must be turned into image pixels before the level changes, as the screen mapping
    // depends on it, and into zoomed pixels only after.
    chart.ScreenToImage(centre, image, false);
    chart.SetZoomLevel(level);
    UpdateScrollBars();
    chart.ConvertZoom(&image, 1);
    chart.SetScrollPosition(&image);
    SetCursorShape(kCursorWait);
    UpdateScrollBars();
    RefreshChart(1);
    RefreshChart(0);
}

void CGeoTIFFView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    buttonDown_ = 0;
    releaseMouse();
    if (MouseMode() == 1 && tracker_->IsTracking()) {
        tracker_->Update(event->position().toPoint());
        const QRect rect = tracker_->End();
        // Lifted before the zoom is applied, or the refreshes it asks for would be dropped.
        refreshInhibited_ = 0;
        FinishZoomRectangle(rect);
        SetMouseMode(0);
    }
    SetCursorShape(kCursorArrow);
    if (document_ && document_->IsChartOpen()) {
        mousePoint_ = event->position().toPoint();
        if (MouseMode() == 3) {
            SetMouseMode(0);
            RefreshChart(0);
        }
    }
}

void CGeoTIFFView::mouseMoveEvent(QMouseEvent* event)
{
    if (!document_ || !document_->IsChartOpen()) return;
    const QPoint point = event->position().toPoint();
    mousePoint_ = point;
    if (MouseMode() == 1 && tracker_->IsTracking()) {
        tracker_->Update(point);
        return;
    }
    if (MouseMode() == 3 && buttonDown_) {
        SetCursorShape(kCursorSizeAll);
        if (busy_) return;
        busy_ = 1;
        // Worked out from the start of the drag and not from the last move, so moves skipped while
        // busy add no error. Pressed at x 200 with scroll 1000, a pointer at 150 asks for 1050:
        // the chart goes left with the hand.
        const POINT requested{scrollAtDragStart_.x + dragStart_.x() - point.x(),
                              scrollAtDragStart_.y + dragStart_.y() - point.y()};
        if (point != dragStart_) {
            document_->m_chart.SetScrollPosition(&requested);
            UpdateScrollBars();
            RefreshChart(1);
        }
        busy_ = 0;
        return;
    }
    RefreshChart(0);
    // While one of the derived view's tools moves an object, the chart scrolls by itself when
    // the cursor rests at an edge, so the object can be taken past it.
    const int mode = MouseMode();
    if (mode != 0 && mode != 1 && mode != 3) CheckEdgeScroll(point);
}

void CGeoTIFFView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // A point outside the view gives no direction, which stops the timer.
    if (edgeTimerRunning_) CheckEdgeScroll(QPoint(-1, -1));
}

// --- Edge scrolling.

void CGeoTIFFView::CheckEdgeScroll(const QPoint& point)
{
    int direction = 0;
    if (clientRect_.contains(point)) {
        // The sides are tested before top and bottom, so a corner scrolls sideways. In a view 400
        // wide with a zone of 20, x below 20 scrolls west and x above 379 east.
        if (point.x() < clientRect_.left() + edgeZone_) direction = 1;
        else if (point.x() > clientRect_.right() - edgeZone_) direction = 3;
        else if (point.y() < clientRect_.top() + edgeZone_) direction = 2;
        else if (point.y() > clientRect_.bottom() - edgeZone_) direction = 4;
    }
    // Edge directions 1 W, 2 N, 3 E, 4 S are also the scroll-step directions.
    if (direction && document_ && !document_->m_chart.CanScroll(direction)) direction = 0;
    edgeDirection_ = direction;
    if (direction && !edgeTimerRunning_) {
        edgeTimerRunning_ = 1;
        edgeTimer_.start();
    } else if (!direction && edgeTimerRunning_) {
        StopEdgeTimer();
        RefreshChart(1);
    }
}

void CGeoTIFFView::StopEdgeTimer()
{
    SetCursorShape(kCursorArrow);
    edgeTimer_.stop();
    edgeTimerRunning_ = 0;
}

void CGeoTIFFView::OnEdgeTimer()
{
    // The direction was cleared while the timer ran: stop, and draw the chart once more in its
    // final place.
    if (!edgeDirection_) {
        StopEdgeTimer();
        RefreshChart(1);
        return;
    }
    // A refused step leaves the timer running, so the next tick tries again. edgeStepAllowed_ is 0
    // during a step and keeps a second one from starting inside it.
    if (!edgeStepAllowed_ || !document_ || !AllowEdgeStep()) return;
    SetCursorShape(kCursorWait);
    edgeStepAllowed_ = 0;
    // Each step counts, as an arrow key's does: the position moves now, not at the next paint,
    // which the refresh throttle may hold back for up to a second.
    document_->m_chart.ScrollStep(edgeDirection_);
    document_->m_chart.FixScrollPosition();
    UpdateScrollBars();
    RefreshChart(1);
    edgeStepAllowed_ = 1;
}

void CGeoTIFFView::OnActivateView(bool activate)
{
    if (activate) {
        active_ = 1;
        return;
    }
    active_ = 0;
    // A window that loses activation must not go on scrolling by itself, and its mouse mode goes
    // back to idle.
    if (edgeTimerRunning_) StopEdgeTimer();
    SetCursorShape(kCursorArrow);
    SetMouseMode(0);
}
