#include "chartview/QuorlView.h"

#include "charts/ChartBoundary.h"
#include "charts/qt/ChartWindows.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "chartview/ChartFurniture.h"
#include "charts/qt/ChartLayers.h"
#include "chartview/NoticeLayers.h"
#include "chartview/PictureLayers.h"
#include "charts/qt/PointSymbols.h"
#include "chartview/WaypointAttachment.h"
#include "foundation/ConfigFile.h"
#include "foundation/DisplayMode.h"
#include "foundation/ProgramOptions.h"
#include "platform/qt/DoubleClicks.h"

#include <QFocusEvent>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <utility>

namespace {

CChartBoundary* outlineSettings = nullptr;
CDatum* chartDatum = nullptr;
std::function<void(int, int, int)> remoteChartHook;

// One flag each for the paint entry and the buffered paint, shared by every chart view: a
// paint never starts again from inside a paint (a message box or a nested repaint).
bool painting = false;
bool paintingBuffered = false;

class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag_;
};

QColor EmptyWindowColour() { return CurrentDisplayMode == kDisplayModeDay ? Qt::white : Qt::black; }

// The circle a tool drags: red; the wreck search's cross-hatched, the anchor watch's radius
// being chosen a ring alone, apart from the watch's own circle.
int DrawToolCircle(ChartLayerPass& pass)
{
    auto* view = static_cast<CQuorlView*>(pass.view);
    if (!view || !pass.painter) return 1;
    const std::optional<CQuorlView::ToolCircleDef> circle = view->ToolCircle();
    if (circle && circle->radius > 0) {
        tagPen pen;
        pen.style = 0;
        pen.width = 1;
        pen.colour = 0x0000FF;
        pen.fill = circle->hatched ? 4 : -2;
        DrawRing(*pass.painter, circle->centre.x(), circle->centre.y(), circle->radius, pen);
    }
    return 1;
}

}  // namespace

CQuorlView::CQuorlView(CGeoTIFFDoc* document, QWidget* parent) : CGeoTIFFView(document, parent)
{
    KeepDoubleClicksToOneWindow();
    clock_.SetWindow(this);
    clock_.SetRepaint([this](const QRect& box) {
        clockOnly_ = true;
        update(box);
    });
}

CQuorlView::~CQuorlView()
{
    if (ChartToolState().toolCircleView == this) ChartToolState().toolCircleView = nullptr;
}

void CQuorlView::UseForChartWindows()
{
    SetChartViewFactory([](CGeoTIFFDoc* document) -> CGeoTIFFView* { return new CQuorlView(document); });
    ConnectViewLayers(ChartLayers());
}

void CQuorlView::ConnectViewLayers(CChartLayerTable& table)
{
    table.Connect(ChartLayer::ToolCircle, DrawToolCircle);
    ConnectChartFurnitureLayers(table);
    ConnectNoticeLayers(table);
    ConnectPictureLayers(table);
}

// --- Tool state and cursor.

int CQuorlView::GetToolState() { return ChartToolState().tool; }

int CQuorlView::SetToolState(int state)
{
    ChartToolState().tool = state;
    ChartToolState().placingObjectOnChart = false;
    // Every way out of a radius drag (click, release, cancel, a press after a lost release)
    // ends the drag's circle with it.
    if (state != TOOL_WRECK_SEARCH_RADIUS && state != TOOL_ANCHOR_RADIUS) ChartToolState().toolCircleView = nullptr;
    return state;
}

int CQuorlView::GetCursorShape() { return ChartToolState().cursor; }

int CQuorlView::PreviousCursorShape() const { return ChartToolState().rememberedCursor; }

int CQuorlView::SetCursorShape(int shape)
{
    const int remembered = ChangeCursorShape(ChartToolState(), shape);
    // Shown once the current event is done, as a posted cursor message would be.
    QMetaObject::invokeMethod(this, [this] { ApplyCursorShape(this, GetCursorShape()); }, Qt::QueuedConnection);
    return remembered;
}

void CQuorlView::SetMouseMode(int mode)
{
    if (mode != GetToolState() && ToolHoldsAnObject(GetToolState())) CancelTool();
    SetToolState(mode);
}

void CQuorlView::CancelTool()
{
    if (!GetChartToolObjects() && GetToolState() == TOOL_NEW_DIVIDER && !IsZoomRectangleInProgress())
        Refresh(false, true);
    EndToolUnplaced(this);
    wreckSearch_.active = false;
    SetCursorShape(CURSOR_ARROW);
}

void CQuorlView::EndToolUnplaced(CQuorlView* view)
{
    const int state = GetToolState();
    if (view) view->CheckEdgeScroll(QPoint(-1, -1));
    PutBackMovedObject();
    UndoUnfinishedTool(state, ChartToolObjectsOrNone(), view && view->IsZoomRectangleInProgress());
    SetToolState(TOOL_NONE);
}

bool CQuorlView::FollowsPointerAt(const QPoint& point)
{
    const int state = GetToolState();
    const bool following = state != TOOL_NONE && state != TOOL_ZOOM_AREA && rect().contains(point);
    if (following != following_) {
        following_ = following;
        repaint();
    }
    return following || state == TOOL_NONE || state == TOOL_ZOOM_AREA;
}

bool CQuorlView::AllowEdgeStep() { return FollowsPointerAt(LastMousePoint()); }

void CQuorlView::focusInEvent(QFocusEvent* event)
{
    CGeoTIFFView::focusInEvent(event);
    // The focus comes with a press before the press itself, and before the window is made the
    // active one: a press into a window not yet active only brings it forward. Neither a tool
    // nor a pick may start on what lies under a click the skipper made to choose a window.
    QWidget* window = parentWidget();
    while (window && !qobject_cast<QMdiSubWindow*>(window)) window = window->parentWidget();
    pressBringsForward_ = event->reason() == Qt::MouseFocusReason && window && !IsActive();
    // The press is delivered at once, within the same event; a focus given by the mouse that
    // brings no press here (a frame's scroll bar) must not take the next press.
    if (pressBringsForward_)
        QMetaObject::invokeMethod(this, [this] { pressBringsForward_ = false; }, Qt::QueuedConnection);
}

void CQuorlView::focusOutEvent(QFocusEvent* event)
{
    CGeoTIFFView::focusOutEvent(event);
    if (QWidget::mouseGrabber() == this) releaseMouse();
}

void CQuorlView::enterEvent(QEnterEvent* event)
{
    CGeoTIFFView::enterEvent(event);
    ApplyCursorShape(this, GetCursorShape());
}

// --- Refresh.

namespace {
int paintAtOnceHeld = 0;
}  // namespace

CQuorlView::PaintAtOnceHeld::PaintAtOnceHeld() { ++paintAtOnceHeld; }
CQuorlView::PaintAtOnceHeld::~PaintAtOnceHeld() { --paintAtOnceHeld; }

void CQuorlView::Refresh(bool reRender, bool updateNow)
{
    if (IsZoomRectangleInProgress()) return;
    if (paintAtOnceHeld > 0) {
        // Every request of the start makes the one drawing after it, none a second later.
        RefreshChartUnthrottled(reRender ? 1 : 0);
        update();
        return;
    }
    RefreshChart(reRender ? 1 : 0);
    update();
    if (updateNow && isVisible()) repaint();
}

void CQuorlView::OnUpdate(int hint)
{
    if (IsZoomRectangleInProgress()) return;
    if (hint == 1) Refresh(false, true);
    else if (hint == 2) Refresh(true, true);
}

bool CQuorlView::CanPrint() const { return GetDocument() && GetDocument()->IsChartOpen(); }

void CQuorlView::resizeEvent(QResizeEvent* event)
{
    CGeoTIFFView::resizeEvent(event);
    update();
}

// --- Painting.

void CQuorlView::SetChartOutlineSettings(CChartBoundary* settings) { outlineSettings = settings; }
CChartBoundary* CQuorlView::ChartOutlineSettings() { return outlineSettings; }

void CQuorlView::SetChartDatum(CDatum* datum) { chartDatum = datum; }
CDatum* CQuorlView::ChartDatum() { return chartDatum; }

void CQuorlView::SetRemoteChartHook(std::function<void(int, int, int)> hook) { remoteChartHook = std::move(hook); }

void CQuorlView::FillSwitches(ChartLayerPass& pass) const
{
    ChartLayerSwitches& s = pass.switches;
    s.chartOutlinesShown = outlineSettings && outlineSettings->m_showRaster;
    s.aisMonitorMode = ProgramOptions.ProgramMode == kAisMonitorMode;
    s.displayPhotographs = ProgramOptions.DisplayPhotographs;
    s.displayPlans = ProgramOptions.DisplayPlans;
    s.toolCircleActive = ToolCircle().has_value();
    ChartLayers().ReadSwitches(s);
}

std::optional<CQuorlView::ToolCircleDef> CQuorlView::ToolCircle() const
{
    if (ChartToolState().toolCircleView != this || !ChartReady()) return std::nullopt;
    const auto radiusTo = [](QPoint centre, QPoint rim) {
        const QPoint d = rim - centre;
        return static_cast<int>(std::hypot(double(d.x()), double(d.y())));
    };
    switch (GetToolState()) {
    case TOOL_WRECK_SEARCH_RADIUS:
        if (!wreckSearch_.active) return std::nullopt;
        return ToolCircleDef{wreckSearch_.centre, radiusTo(wreckSearch_.centre, wreckSearch_.cursor), true};
    case TOOL_ANCHOR_RADIUS: {
        const std::optional<tagXY> vessel = VesselPosition();
        if (!vessel) return std::nullopt;
        const double p[2] = {vessel->x, vessel->y};
        POINT at{};
        if (GetDocument()->m_chart.GeoToScreen(p, &at, 0) != 1) return std::nullopt;
        const QPoint centre(at.x, at.y);
        return ToolCircleDef{centre, radiusTo(centre, anchorCursor_), false};
    }
    default: return std::nullopt;
    }
}

int CQuorlView::DrawLayers(QPainter& painter) { return RunPass(painter, nullptr); }

int CQuorlView::RunPass(QPainter& painter, int* chartResult)
{
    ChartLayerPass pass;
    pass.painter = &painter;
    pass.chart = GetDocument() ? &GetDocument()->m_chart : nullptr;
    pass.client = QRect(0, 0, width(), height());
    pass.view = this;
    pass.datum = chartDatum;
    FillSwitches(pass);
    const int result = ChartLayers().Run(pass, [this, chartResult](QPainter& p) {
        const int drawn = DrawChart(p, outlineSettings);
        if (chartResult) *chartResult = drawn;
        return drawn;
    });
    edgeFlags_ = pass.edgeFlags;
    return result;
}

void CQuorlView::paintEvent(QPaintEvent* event)
{
    if (painting) return;
    FlagGuard guard(painting);
    QPainter target(this);
    // The clock's own second: only its box is uncovered, and the last picture is still true
    // beneath it, so the chart is not drawn again for it.
    const bool clockOnly = std::exchange(clockOnly_, false) && picture_.size() == size() &&
                           clock_.CoveredRect(rect()).contains(event->region().boundingRect());
    if (clockOnly)
        target.drawImage(event->region().boundingRect(), picture_, event->region().boundingRect());
    else
        PaintBuffered(target);
    clock_.DrawNow(target, rect());
}

void CQuorlView::PaintBuffered(QPainter& target)
{
    if (paintingBuffered) return;
    FlagGuard guard(paintingBuffered);
    CGeoTIFFDoc* document = GetDocument();
    if (!document || !document->IsChartOpen()) {
        target.fillRect(rect(), EmptyWindowColour());
        return;
    }

    if (buffer_.size() != size()) buffer_ = QImage(size(), QImage::Format_RGB32);
    int chartResult = 1;
    int result = 1;
    if (!buffer_.isNull()) {
        QPainter memory(&buffer_);
        result = RunPass(memory, &chartResult);
    }
    if (!buffer_.isNull() && result == 1) std::swap(buffer_, picture_);

    if (picture_.size() == size())
        target.drawImage(0, 0, picture_);  // a failed pass leaves the last picture showing
    else
        target.fillRect(rect(), EmptyWindowColour());
    ReportChartPaintResult(chartResult);

    if (remoteChartHook) {
        POINT scroll{};
        document->m_chart.GetScrollPosition(&scroll);
        remoteChartHook(scroll.x, scroll.y, document->m_chart.GetZoomLevel());
    }
}

void CQuorlView::ShowWaypointAttachment(const CWaypoint& waypoint, QWidget* parent)
{
    OpenWaypointAttachment(waypoint, parent);
}
