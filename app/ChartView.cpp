/*
 * Shows one chart inside a host widget and lets the user drag it, zoom it or swap it for another
 * chart at the same place. Input handlers change the zoom or scroll held by the document's chart
 * and ask for a repaint; painting then draws that chart and its layers into an off-screen image.
 * The chart number is kept in the settings under a pane name, which GetPaneChart sets and
 * SavePaneChart uses, so the pane must be read before it is saved. The layer table, the drawing
 * flag and the cursor report are shared by all the views.
 */
#include "app/ChartView.h"

#include "app/ChartWindowRules.h"
#include "app/QuorlStatusBar.h"
#include "charts/ChartBoundary.h"
#include "charts/ChartCatalogue.h"
#include "charts/ChartNames.h"
#include "charts/ChartZoom.h"
#include "charts/qt/ChartLayers.h"
#include "foundation/ConfigFile.h"
#include "foundation/SettingsSaves.h"
#include "foundation/DataFolders.h"
#include "foundation/DisplayMode.h"
#include "foundation/NotAvailable.h"
#include "foundation/ProgramOptions.h"
#include "outside/dodi/Dodi.h"
#include "platform/qt/Text1252.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <filesystem>
#include <cstdlib>
#include <utility>

namespace {

// Shared by every chart view: a view asked to draw while another view's drawing runs (a
// message dispatched during it) draws nothing that time.
bool painting = false;

// The destructor clears the flag instead of restoring its earlier value, so a guard may only be
// made while the flag is false; paintEvent tests it first.
struct FlagGuard {
    explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = false; }
    bool& flag_;
};

std::string PaneGroup(const std::string& paneName) { return "Chart Pane " + paneName; }

// The layers a chart view draws over its chart, in the chart windows' order.
const CChartLayerTable& ViewLayers()
{
    static CChartLayerTable table;
    // The table is static but is brought up to date on every call, so a layer connected or
    // disconnected in ChartLayers() since the last drawing is followed here.
    for (ChartLayer layer : {ChartLayer::Boundaries, ChartLayer::Waypoints, ChartLayer::Routes, ChartLayer::AisTargets,
                             ChartLayer::Vessel}) {
        if (ChartLayers().IsConnected(layer))
            table.Connect(layer, ChartLayers().Hook(layer));
        else
            table.Disconnect(layer);
    }
    return table;
}

}  // namespace

CChartView::CChartView()
{
    // Without tracking, Qt sends move events only while a button is held, and the cursor's
    // position would not be reported otherwise.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CChartView::~CChartView() = default;

// A null host changes nothing and gives false. Otherwise the host becomes the Qt parent, which
// deletes the view with itself, and its window title follows the open chart. The other pointers
// are kept, not owned.
bool CChartView::Create(QWidget* host, CQuorlStatusBar* statusBar, CChartCatalogue* catalogue, CChartBoundary* boundary)
{
    if (!host) return false;
    setParent(host);
    setGeometry(host->rect());
    show();
    captionWindow_ = host;
    statusBar_ = statusBar;
    catalogue_ = catalogue;
    boundary_ = boundary;
    return true;
}

std::string CChartView::Caption() const
{
    ChartCaptionFacts facts;
    facts.open = document_.IsChartOpen();
    facts.label = document_.GetChartLabel();
    facts.suffix = document_.GetChartSuffix();
    facts.title = document_.GetChartTitle();
    facts.scale = document_.GetChartScale();
    return ChartPaneCaption(facts);
}

// The old chart is closed first, so a number that is empty or has no file leaves the view without
// a chart; the title, repaint and signal still follow, so listeners hear of that too.
void CChartView::OpenChart(const std::string& number)
{
    requested_ = number;
    CGeoTiffChart& chart = document_.m_chart;
    chart.CloseGTIFF();
    chart.SetViewRect({0, 0, width(), height()});
    // A pane's kept chart may not be installed (the default one often is not): nothing to open.
    const std::string path = number.empty() ? std::string() : LocateChartGtxFile(GetChartsFolder(), number);
    // Given an error code, is_regular_file reports a failure through it and does not throw.
    std::error_code error;
    if (!path.empty() && std::filesystem::is_regular_file(path, error)) chart.Open(path);
    chart.SetPaletteMode(CurrentDisplayMode);
    if (captionWindow_) captionWindow_->setWindowTitle(platform::qt::FromWindows1252(Caption()));
    update();
    emit ChartChanged();
}

// Keeps the name, cut to 79 characters, for SavePaneChart, so both use the same settings group.
// The default chart is the answer when that group cannot be opened.
std::string CChartView::GetPaneChart(const std::string& paneName)
{
    paneName_ = paneName.substr(0, 79);
    CConfigFile file;
    if (!file.OpenForRead(PaneGroup(paneName_))) return kDefaultChart;
    return file.ReadText();
}

void CChartView::SavePaneChart() const
{
    CConfigFile file;
    if (!OpenSettings(file, PaneGroup(paneName_))) return;
    file.WriteText("Chart Number", document_.GetChartNumber());
    CloseSettings(file);
}

void CChartView::SetView(int scrollX, int scrollY, int zoomLevel)
{
    CGeoTiffChart& chart = document_.m_chart;
    chart.SetZoomLevel(zoomLevel);
    const POINT scroll{scrollX, scrollY};
    chart.SetScrollPosition(&scroll);
    update();
}

// Compares the level read back with the one before, so a request beyond either end repaints
// nothing: at level 0, kZoomLarger asks for -1, which is clamped to 0.
void CChartView::SetZoom(int level)
{
    CGeoTiffChart& chart = document_.m_chart;
    const int before = chart.GetZoomLevel();
    chart.SetZoomLevel(std::clamp(level, 0, kZoomLevelCount - 1));
    if (chart.GetZoomLevel() != before) update();
}

// Levels run from large to small: a higher level shows the chart smaller.
void CChartView::OnCommand(int command)
{
    const int level = document_.m_chart.GetZoomLevel();
    switch (command) {
    case kZoomSmaller: SetZoom(level + 1); break;
    case kZoomOneToOne: SetZoom(kUnitZoomLevel); break;
    case kZoomLarger: SetZoom(level - 1); break;
    default: break;
    }
}

// Gives 1 when there is nothing to draw, the same value paintEvent takes as success.
int CChartView::DrawContents(QPainter& painter)
{
    if (!document_.IsChartOpen()) return 1;
    ChartLayerPass pass;
    pass.painter = &painter;
    pass.chart = &document_.m_chart;
    pass.client = rect();
    ChartLayers().ReadSwitches(pass.switches);
    return ViewLayers().Run(pass, [this](QPainter& p) { return document_.m_renderer.Render(document_.m_chart, p); });
}

void CChartView::paintEvent(QPaintEvent*)
{
    if (painting) return;
    FlagGuard guard(painting);
    QPainter target(this);
    if (!document_.IsChartOpen()) {
        target.fillRect(rect(), Qt::white);
        return;
    }
    // Drawn off screen first, so a drawing that does not end with 1 never reaches the widget half
    // done.
    QImage memory(size(), QImage::Format_RGB32);
    memory.fill(Qt::white);
    QPainter painter(&memory);
    const int result = DrawContents(painter);
    painter.end();
    if (result == 1) target.drawImage(0, 0, memory);
}

void CChartView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    document_.m_chart.SetViewRect({0, 0, width(), height()});
}

void CChartView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !ProgramOptions.DisableScrollChart) {
        lastMouse_ = event->position().toPoint();
        if (document_.IsChartOpen()) document_.m_chart.GetScrollPosition(&scroll_);
        dragging_ = true;
    } else if (event->button() == Qt::RightButton && !ProgramOptions.DisableRightClick) {
        ChooseChartAt(event->position().toPoint());
    }
}

void CChartView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

void CChartView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (dragging_ && point != lastMouse_) {
        // The scroll moves against the mouse, so the chart follows it: from x 100 to 90 adds 10.
        // Storing the point afterwards makes each event add only its own step.
        scroll_.x += lastMouse_.x() - point.x();
        scroll_.y += lastMouse_.y() - point.y();
        document_.m_chart.SetScrollPosition(&scroll_);
        lastMouse_ = point;
        update();
    }
    ReportCursor(point);
}

namespace {
// One report for all the views; while it is set, it replaces each view's own status bar output.
std::function<void(const std::optional<tagXY>&)> paneCursorReport;
}

void CChartView::SetCursorReport(std::function<void(const std::optional<tagXY>&)> report)
{
    paneCursorReport = std::move(report);
}

// The position stays empty when no chart is open or the point has no geographic position, so the
// receiver can blank its display.
void CChartView::ReportCursor(const QPoint& point)
{
    const POINT p{point.x(), point.y()};
    double position[2] = {0, 0};
    std::optional<tagXY> here;
    if (document_.IsChartOpen() && document_.m_chart.ScreenToGeo(&p, position) == 1) here = tagXY{position[0], position[1]};
    if (paneCursorReport) {
        paneCursorReport(here);
        return;
    }
    if (statusBar_) statusBar_->SetCursorPanes(here ? &*here : nullptr, kNoValue, kNoValue);
}

void CChartView::wheelEvent(QWheelEvent* event)
{
    if (ProgramOptions.DisableMouseWheel) return;
    const int distance = static_cast<std::int16_t>(event->angleDelta().y());
    // One notch of a usual wheel is 120. A smaller turn is ignored, and a larger one, such as 240,
    // still moves a single level.
    if (std::abs(distance) < 120) return;
    // Turned away from the user: a larger chart.
    SetZoom(document_.m_chart.GetZoomLevel() + (distance > 0 ? -1 : 1));
}

void CChartView::ChooseChartAt(const QPoint& point)
{
    const POINT p{point.x(), point.y()};
    double position[2] = {0, 0};
    if (!document_.IsChartOpen() || document_.m_chart.ScreenToGeo(&p, position) != 1 || !catalogue_) return;
    std::vector<CCatalogueEntry*> found;
    if (!catalogue_->FindChartsAt(position, found)) return;
    // The list starts from the open chart's number and puts the chosen one in its place; when it
    // returns false, the chart and the settings stay as they were.
    std::string number = document_.GetChartNumber();
    int scale = 0;
    if (!DoChartOnlyList("Charts Available", number, scale, found, boundary_, this)) return;
    OpenChart(number);
    // Saved after opening, because SavePaneChart takes the number from the document.
    SavePaneChart();
}
