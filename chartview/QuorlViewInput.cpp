// The chart view's keyboard and mouse: Escape and double clicks finish tools, clicks place and
// pick objects, the mouse drags them, the keys and the wheel zoom and change charts, a right
// click opens the menu of the object under the cursor.

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

#include "charts/ChartCatalogue.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "chartview/BearingLines.h"
#include "chartview/ChartChoice.h"
#include "chartview/ChartFurniture.h"
#include "chartview/Dividers.h"
#include "chartview/NoticePicking.h"
#include "chartview/PictureLayers.h"
#include "chartview/OverlayPicking.h"
#include "overlays/Olex.h"
#include "overlays/Wrecks.h"
#include "chartview/TargetPicking.h"
#include "platform/qt/Text1252.h"
#include "tides/NP159.h"
#include "tides/StandardPorts.h"
#include "charts/ManualNotices.h"
#include "charts/NoticeList.h"
#include "tides/Casualty.h"
#include "chartview/QuorlView.h"
#include "charts/qt/ManualNoticeSaves.h"

#include <utility>
#include "foundation/ProgramOptions.h"
#include "geodesy/Spheroid.h"
#include "instruments/Ais.h"
#include "instruments/Vessel.h"
#include "routes/DatabaseSaves.h"
#include "outside/buoys/BuoyDialogs.h"
#include "outside/buoys/Buoys.h"
#include "outside/notifex/Notifex.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "charts/qt/ChartMappingAdapter.h"

namespace {

ObjectChooser objectChooser;
std::function<std::optional<tagXY>()> vesselSource;
std::function<std::optional<tagXY>()> baseStationSource;
std::function<void(const std::optional<tagXY>&)> cursorReport;
// The manual notice (0-based) moved or whose point (0-based) moves, and the casualty moved.
int movedNotice = -1;
int movedNoticePoint = -1;
int movedCasualty = -1;
// The moved casualty's report as it stood when the move began: the move restarts its report
// and drift at every step, and a move ended unplaced gives it all back.
CasualtyDef casualtyBeforeMove;

// The list's record of the notice being moved, which a save writes as it stood (see
// CManualNtmList::SetMoved); none once the move ends.
void MarkNoticeMoved(const ManualNtmDef* notice)
{
    if (CManualNtmList* list = CQuorlView::Links().manualNotices) list->SetMoved(notice);
}

ManualNtmDef* ManualNoticeAt(int index)
{
    CManualNtmList* list = CQuorlView::Links().manualNotices;
    return list && index >= 0 && index < static_cast<int>(list->size()) ? (*list)[static_cast<std::size_t>(index)].get()
                                                                        : nullptr;
}

void SaveManualNotices()
{
    if (CManualNtmList* list = CQuorlView::Links().manualNotices)
        SaveManualNoticesAskedFor(*list, nullptr);
}


// Windows virtual-key codes of the keys the view acts on.
enum VirtualKey : int {
    kVkBack = 8,
    kVkEscape = 27,
    kVkPageUp = 33,
    kVkPageDown = 34,
    kVkEnd = 35,
    kVkHome = 36,
    kVkI = 73,
    kVkO = 79,
    kVkNumpad9 = 105,
    kVkAdd = 107,
    kVkSubtract = 109,
    kVkDivide = 111,
    kVkOemPlus = 187,
    kVkOemMinus = 189,
};

int VirtualKeyOf(const QKeyEvent& event)
{
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    switch (event.key()) {
    case Qt::Key_Backspace: return kVkBack;
    case Qt::Key_Escape: return kVkEscape;
    case Qt::Key_PageUp: return kVkPageUp;
    case Qt::Key_PageDown: return kVkPageDown;
    case Qt::Key_End: return kVkEnd;
    case Qt::Key_Home: return kVkHome;
    case Qt::Key_I: return kVkI;
    case Qt::Key_O: return kVkO;
    case Qt::Key_9: return keypad ? kVkNumpad9 : 0;
    case Qt::Key_Plus: return keypad ? kVkAdd : kVkOemPlus;
    case Qt::Key_Equal: return kVkOemPlus;
    case Qt::Key_Minus: return keypad ? kVkSubtract : kVkOemMinus;
    case Qt::Key_Underscore: return kVkOemMinus;
    case Qt::Key_Slash: return keypad ? kVkDivide : 0;
    default: return 0;
    }
}


// The list chooser of the running program: the entries in order, one to be chosen.
std::optional<int> ShowListChooser(const std::string& title, const std::vector<std::string>& labels)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(platform::qt::FromWindows1252(title));
    auto* list = new QListWidget(&dialog);
    for (const std::string& label : labels) list->addItem(platform::qt::FromWindows1252(label));
    list->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0) return std::nullopt;
    return list->currentRow();
}

// The moves whose object goes back where it stood (PutBackMovedObject) when they end unplaced.
bool IsObjectMove(int state)
{
    return state == TOOL_MOVE_WAYPOINT || state == TOOL_MOVE_ROUTE_POINT || state == TOOL_MOVE_BOUNDARY_MARK ||
           state == TOOL_MOVE_MANUAL_NTM || state == TOOL_MOVE_NTM_BOUNDARY_POINT || state == TOOL_MOVE_BUOY ||
           state == TOOL_MOVE_CASUALTY;
}

bool IsDraggingTool(int state)
{
    return state == TOOL_NEW_DIVIDER || state == TOOL_MOVE_DIVIDER_END || (state >= 8 && state <= 15) ||
           (state >= 17 && state <= 20) || state == 29 || state == 30 || state == 32 || state == 33;
}

}  // namespace

// ---- Set-up ----

PickSourcesDef& CQuorlView::PickHooks()
{
    static PickSourcesDef hooks;
    return hooks;
}

void CQuorlView::SetObjectChooser(ObjectChooser chooser) { objectChooser = std::move(chooser); }

std::optional<int> CQuorlView::ChooseFromList(const std::string& title, const std::vector<std::string>& labels)
{
    return objectChooser ? objectChooser(title, labels) : ShowListChooser(title, labels);
}
void CQuorlView::SetVesselPositionSource(std::function<std::optional<tagXY>()> source) { vesselSource = std::move(source); }
void CQuorlView::SetBaseStationPositionSource(std::function<std::optional<tagXY>()> source)
{
    baseStationSource = std::move(source);
}

std::optional<tagXY> CQuorlView::VesselPosition() const
{
    return vesselSource ? vesselSource() : std::nullopt;
}

void CQuorlView::SetCursorPositionReport(std::function<void(const std::optional<tagXY>&)> report)
{
    cursorReport = std::move(report);
}

bool CQuorlView::ChartReady() const { return GetDocument() && GetDocument()->IsChartOpen(); }

bool CQuorlView::PositionAt(const QPoint& point, tagXY& position, bool insideChart) const
{
    if (!ChartReady()) return false;
    const POINT p{point.x(), point.y()};
    double geo[2] = {0, 0};
    if (GetDocument()->m_chart.ScreenToGeo(&p, geo) != 1) return false;
    if (insideChart && !GetDocument()->m_chart.IsInsideChart(geo)) return false;
    position = {geo[0], geo[1]};
    return true;
}

void CQuorlView::RedrawThis()
{
    UpdateScrollBars();
    if (!IsZoomRectangleInProgress()) Refresh(true, true);
    if (!IsZoomRectangleInProgress()) Refresh(false, true);
}

void CQuorlView::RedrawAll()
{
    if (IChartToolObjects* objects = GetChartToolObjects())
        objects->RefreshAllViews();
    else
        Refresh(false, true);
}

// ---- Objects under the cursor ----

int CQuorlView::PickObject(const QPoint& point, int* index, int* subIndex, bool pointsOnly)
{
    if (index) *index = -1;
    if (subIndex) *subIndex = -1;
    if (!ChartReady()) return kPickNothing;
    CGeoTiffChart& chart = GetDocument()->m_chart;
    CGeoTiffChartMapping mapping(chart);
    PickQueryDef query;
    query.point = {point.x(), point.y()};
    query.chart = &mapping;
    query.pointsOnly = pointsOnly;
    const POINT lowerLeft{0, height()}, upperRight{width(), 0};
    double a[2] = {0, 0}, b[2] = {0, 0};
    chart.ScreenToGeo(&lowerLeft, a);
    chart.ScreenToGeo(&upperRight, b);
    query.lowerLeft = {a[0], a[1]};
    query.upperRight = {b[0], b[1]};
    tagXY here;
    if (PositionAt(point, here, true)) query.position = here;

    PickSourcesDef sources = PickHooks();
    IChartToolObjects& objects = ChartToolObjectsOrNone();
    sources.dividers = objects.Dividers();
    sources.bearingLines = objects.BearingLines();
    sources.buoys = objects.Buoys();
    sources.waypoints = objects.Waypoints();
    sources.routes = objects.Routes();
    sources.boundaries = objects.Boundaries();
    ConnectOwnPickFamilies(sources);
    const QPoint cursor = QCursor::pos();
    const int kind = ChooseChartObject(CollectChartObjects(query, sources), &CQuorlView::ChooseFromList, index, subIndex);
    // The chooser may have moved the cursor.
    if (kind != kPickDismissed) QCursor::setPos(cursor);
    return kind;
}

// The families the view draws itself, unless another subsystem took their place: the open
// chart's notices, the manual notices and the casualties.
void CQuorlView::ConnectOwnPickFamilies(PickSourcesDef& sources)
{
    auto empty = [&](PickHookPlace place) { return !sources.hooks[static_cast<int>(place)]; };
    CGeoTIFFDoc* document = GetDocument();
    if (empty(PickHookPlace::ChartNotices) && document && document->m_notices.m_show)
        sources.Connect(PickHookPlace::ChartNotices, [document](const PickQueryDef& query, auto& hits) {
            PickChartNotices(query, *document->GetNotices(), hits);
        });
    if (empty(PickHookPlace::ManualNotices) && Links().manualNotices && document) {
        CGeoTiffChart* chart = &document->m_chart;
        const CManualNtmList* notices = Links().manualNotices;
        sources.Connect(PickHookPlace::ManualNotices, [chart, notices](const PickQueryDef& query, auto& hits) {
            NoticeOutlineTestsDef outline;
            outline.line = [&](const ManualNtmDef& notice) { return HitTestNoticeLine(query.point, notice, *chart); };
            outline.area = [&](const ManualNtmDef& notice) { return HitTestNoticeArea(query.point, notice, *chart); };
            const std::string number = chart->m_displayNumber.empty() ? chart->m_chartNumber : chart->m_displayNumber;
            PickManualNotices(query, *notices, number, chart->m_panelSuffix, outline, hits);
        });
    }
    if (empty(PickHookPlace::Vessel) && Links().ownVessel) {
        CVessel* vessel = Links().ownVessel;
        sources.Connect(PickHookPlace::Vessel, [vessel](const PickQueryDef& query, auto& hits) {
            if (vessel->HitTest(query.point, *query.chart))
                hits.push_back({kPickVessel, -1, -1, "Vessel - " + vessel->name});
        });
    }
    if (empty(PickHookPlace::AisTargets) && Links().ais && document) {
        CAis* ais = Links().ais;
        CGeoTiffChart* chart = &document->m_chart;
        sources.Connect(PickHookPlace::AisTargets, [ais, chart](const PickQueryDef& query, auto& hits) {
            PickAisTargets(query, *ais, [chart](const tagXY& p) {
                const double position[2] = {p.x, p.y};
                return chart->GetPixelsPerMetre(position);
            }, hits);
        });
    }
    if (empty(PickHookPlace::TidalPorts) && Links().tides) {
        const CNP159* tides = Links().tides;
        CStandardPortList* standard = Links().standardPorts;
        sources.Connect(PickHookPlace::TidalPorts, [tides, standard](const PickQueryDef& query, auto& hits) {
            PickTidalPorts(query, *tides, [standard](const std::string& code) {
                return standard && standard->FindPort(code) != nullptr;
            }, hits);
        });
    }
    if (empty(PickHookPlace::TidalDiamonds) && Links().diamonds) {
        const CTidalDiamond* diamonds = Links().diamonds;
        sources.Connect(PickHookPlace::TidalDiamonds, [diamonds](const PickQueryDef& query, auto& hits) {
            PickTidalDiamonds(query, *diamonds, hits);
        });
    }
    if (empty(PickHookPlace::Wrecks) && Links().wrecks) {
        const CWreckList* wrecks = Links().wrecks;
        sources.Connect(PickHookPlace::Wrecks, [wrecks](const PickQueryDef& query, auto& hits) {
            PickWrecks(query, *wrecks, hits);
        });
    }
    if (empty(PickHookPlace::WindFarms) && Links().windFarms) {
        const CTurbineList* farms = Links().windFarms;
        sources.Connect(PickHookPlace::WindFarms, [farms](const PickQueryDef& query, auto& hits) {
            PickWindFarms(query, *farms, hits);
        });
    }
    for (const auto& [place, overlay, kind, prefix] :
         {std::tuple{PickHookPlace::FishSafe, Links().fishSafe, kPickFishSafe, "FishSafe"},
          std::tuple{PickHookPlace::Orca, Links().kisOrca, kPickOrca, "Orca"}}) {
        if (!empty(place) || !overlay) continue;
        const COlex* shown = overlay;
        const int itemKind = kind;
        const std::string label = prefix;
        sources.Connect(place, [shown, itemKind, label](const PickQueryDef& query, auto& hits) {
            PickOlexItems(query, *shown, itemKind, label, hits);
        });
    }
    if (empty(PickHookPlace::Photographs) && document && ProgramOptions.DisplayPhotographs)
        sources.Connect(PickHookPlace::Photographs, [document](const PickQueryDef& query, auto& hits) {
            PickPhotographs(query, *document->GetPhotographs(), hits);
        });
    if (empty(PickHookPlace::Plans) && document && ProgramOptions.DisplayPlans)
        sources.Connect(PickHookPlace::Plans, [document](const PickQueryDef& query, auto& hits) {
            PickPlans(query, *document->GetPlans(), hits);
        });
    if (empty(PickHookPlace::Casualties) && Links().casualties) {
        const CCasualty* casualties = Links().casualties;
        sources.Connect(PickHookPlace::Casualties, [casualties](const PickQueryDef& query, auto& hits) {
            PickCasualties(query, *casualties, hits);
        });
    }
}

// ---- Zoom and chart choice ----

bool CQuorlView::SetZoom(int level)
{
    if (!ChartReady()) return false;
    CGeoTiffChart& chart = GetDocument()->m_chart;
    const int before = chart.GetZoomLevel();
    if (chart.SetZoomLevel(std::clamp(level, 0, 18)) == before) return false;
    RedrawThis();
    UpdateScalePane();
    return true;
}

QPoint CQuorlView::ZoomPoint() const
{
    if (vesselSource) {
        if (const std::optional<tagXY> vessel = vesselSource(); vessel && ChartReady()) {
            const double p[2] = {vessel->x, vessel->y};
            POINT at;
            if (GetDocument()->m_chart.GeoToScreen(p, &at, 1) == 1) return {at.x, at.y};
        }
    }
    return {width() / 2, height() / 2};
}

bool CQuorlView::OpenChartAt(const std::string& number, const tagXY& centre)
{
    return OpenChartAt(number, std::optional<tagXY>(centre), false);
}

// The common opening of a chosen chart: wait cursor, open, centre, redraw, scale pane and
// caption; a failure leaves the current chart and is reported (the memory message when asked).
bool CQuorlView::OpenChartAt(const std::string& number, const std::optional<tagXY>& centre, bool memoryMessage)
{
    CGeoTIFFDoc* document = GetDocument();
    const int kept = SetCursorShape(CURSOR_WAIT);
    const int result = document->OpenChart(number);
    if (result != 1) {
        SetCursorShape(kept);
        if (result == -1 && memoryMessage)
            DoMemAllocErrMsg();
        else
            ChartErrorMessage(result, number);
        return false;
    }
    if (centre) {
        const double p[2] = {centre->x, centre->y};
        document->m_chart.CentreOn(p);
    }
    RedrawThis();
    SetCursorShape(kept);
    UpdateScalePane();
    return true;
}

void CQuorlView::StepScale(const QPoint& point, bool moreDetail)
{
    if (!ChartReady()) return;
    CGeoTIFFDoc* document = GetDocument();
    tagXY position;
    if (document->m_catalogue && PositionAt(point, position, true)) {
        std::vector<CCatalogueEntry*> found;
        const double p[2] = {position.x, position.y};
        document->m_catalogue->FindChartsAt(p, found);
        const std::vector<const CCatalogueEntry*> charts(found.begin(), found.end());
        const int chosen =
            ChooseScaleStepChart(charts, document->GetChartNumber(), document->GetChartScale(), moreDetail);
        if (chosen >= 0) {
            OpenChartAt(charts[chosen]->m_number, position);
            return;
        }
    }
    const int kept = SetCursorShape(CURSOR_WAIT);
    SetZoom(document->m_chart.GetZoomLevel() + (moreDetail ? -1 : 1));
    SetCursorShape(kept);
}

void CQuorlView::ScaleIn(const QPoint& point) { StepScale(point, true); }
void CQuorlView::ScaleOut(const QPoint& point) { StepScale(point, false); }
void CQuorlView::ZoomIn() { ScaleIn(ZoomPoint()); }
void CQuorlView::ZoomOut() { ScaleOut(ZoomPoint()); }

void CQuorlView::GoToPosition(const tagXY& position)
{
    if (!ChartReady()) return;
    CGeoTIFFDoc* document = GetDocument();
    const double p[2] = {position.x, position.y};
    if (document->m_chart.IsInsideChart(p)) {
        const int kept = SetCursorShape(CURSOR_WAIT);
        document->m_chart.CentreOn(p);
        RedrawThis();
        SetCursorShape(kept);
        if (Links().goToRecorded) Links().goToRecorded(position);
        UpdateScalePane();
        return;
    }
    std::vector<CCatalogueEntry*> found;
    if (document->m_catalogue) document->m_catalogue->FindChartsAt(p, found);
    const std::vector<const CCatalogueEntry*> charts(found.begin(), found.end());
    const int chosen = ChooseGoToChart(charts, document->GetChartScale());
    if (chosen < 0) {
        UserMessage("The position is not on any of the installed charts.", this);
        return;
    }
    if (OpenChartAt(charts[chosen]->m_number, position) && Links().goToRecorded) Links().goToRecorded(position);
}

// ---- Keyboard ----

void CQuorlView::keyPressEvent(QKeyEvent* event)
{
    switch (VirtualKeyOf(*event)) {
    case kVkBack:
        if (ProgramOptions.ProgramMode == kAisMonitorMode && baseStationSource && ChartReady()) {
            if (const std::optional<tagXY> base = baseStationSource()) {
                const double p[2] = {base->x, base->y};
                GetDocument()->m_chart.CentreOn(p);
                RedrawThis();
            }
        }
        break;
    case kVkEscape:
        if (ChartReady() && !IsEdgeScrolling()) {
            if (GetToolState() == TOOL_NONE) {
                EscapeIdle();
            } else {
                FinishTool(false);
            }
        }
        event->accept();
        return;
    case kVkPageUp: ScaleIn(ZoomPoint()); break;
    case kVkPageDown: ScaleOut(ZoomPoint()); break;
    case kVkEnd: SetZoom(18); break;
    case kVkHome: SetZoom(9); break;
    case kVkI:
    case kVkNumpad9:
    case kVkAdd:
    case kVkOemPlus:
        if (ChartReady()) SetZoom(GetDocument()->m_chart.GetZoomLevel() - 1);
        break;
    case kVkO:
    case kVkSubtract:
    case kVkDivide:
    case kVkOemMinus:
        if (ChartReady()) SetZoom(GetDocument()->m_chart.GetZoomLevel() + 1);
        break;
    default: break;
    }
    CGeoTIFFView::keyPressEvent(event);
}

// Escape with no tool: the window that a click on the object under the cursor opened is put
// away (the notice window; the picture preview is modal and closes on its own Escape).
void CQuorlView::EscapeIdle()
{
    int index = -1, sub = -1;
    const int kind = PickObject(LastMousePoint(), &index, &sub, true);
    if (kind != kPickChartNotice && kind != kPickPhotograph && kind != kPickPlan) return;
    if (QWidget::mouseGrabber() == this) releaseMouse();
    if (kind == kPickChartNotice && Links().hideNotice) Links().hideNotice();
    SetToolState(TOOL_NONE);
}

// ---- Mouse ----

void CQuorlView::mousePressEvent(QMouseEvent* event)
{
    if (std::exchange(pressBringsForward_, false)) {
        event->accept();
        return;
    }
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        if (!ProgramOptions.DisableRightClick && ChartReady() && !IsEdgeScrolling() && GetToolState() == TOOL_NONE)
            ShowContextMenu(point);
        return;
    }
    if (event->button() != Qt::LeftButton) return CGeoTIFFView::mousePressEvent(event);
    if (ProgramOptions.DisableLeftClick || !ChartReady()) return CGeoTIFFView::mousePressEvent(event);
    if (edgeFlags_ && OpenAdjoiningChart(point)) return;
    if (IsEdgeScrolling()) return CGeoTIFFView::mousePressEvent(event);
    if (event->modifiers() & Qt::ControlModifier) {
        // Ctrl+click makes a manual notice at the click, whatever tool runs.
        if (FollowsPointerAt(point)) NewManualNoticeAt(point);
        event->accept();
        return;
    }
    const int state = GetToolState();
    if (state == TOOL_NONE) {
        if (!IdleClick(point)) CGeoTIFFView::mousePressEvent(event);
        return;
    }
    if (state == TOOL_ZOOM_AREA) return CGeoTIFFView::mousePressEvent(event);
    ToolClick(point);
}

bool CQuorlView::OpenAdjoiningChart(const QPoint& point)
{
    const std::vector<int> arrows = EdgeArrowsAt(point, edgeFlags_, rect());
    if (arrows.empty()) return false;
    CGeoTIFFDoc* document = GetDocument();
    // The new chart is centred where the cursor was last seen over this one.
    tagXY centre;
    const bool haveCentre = PositionAt(LastMousePoint(), centre, false);
    for (int edge : arrows) {
        const int direction = edge == 1 ? 6 : edge == 4 ? 2 : edge == 2 ? 0 : 4;
        std::string number;
        int scale = 0;
        // An arrow without a chart beyond it lets the next arrow be tried.
        if (!document->m_catalogue ||
            !document->m_chart.FindAdjoiningChart(direction, number, scale, *document->m_catalogue))
            continue;
        if (haveCentre) OpenChartAt(number, centre);
        break;
    }
    return true;
}

bool CQuorlView::NewManualNoticeAt(const QPoint& point)
{
    CManualNtmList* list = Links().manualNotices;
    tagXY here;
    if (!list || !PositionAt(point, here, true)) return false;
    auto notice = std::make_unique<ManualNtmDef>();
    ResetManualNtm(*notice);
    const int number = static_cast<int>(list->size()) + 1;
    notice->m_name = "NTM:" + std::to_string(number);
    notice->m_longitude = here.x;
    notice->m_latitude = here.y;
    const int answer =
        Links().editManualNotice ? Links().editManualNotice(*notice, number, this) : EditManualNotice(*notice, number);
    if (answer != 1) return false;
    list->push_back(std::move(notice));
    SaveManualNotices();
    RedrawAll();
    return true;
}

bool CQuorlView::IdleClick(const QPoint& point)
{
    // A click anywhere drops the fishing-plotter selection, so its label does not stay behind.
    for (COlex* overlay : {Links().fishSafe, Links().kisOrca}) {
        if (!overlay) continue;
        overlay->selectedObject = -1;
        overlay->selectedPoint = -1;
    }
    int index = -1, sub = -1;
    const int kind = PickObject(point, &index, &sub, true);
    IChartToolObjects& objects = ChartToolObjectsOrNone();
    tagXY here;
    const bool onChart = PositionAt(point, here, true);
    switch (kind) {
    case kPickNothing: {
        if (onChart || !GetDocument()->m_catalogue) {
            if (ProgramOptions.DisableScrollChart) return true;
            return false;  // the base view starts the pan
        }
        tagXY position;
        if (!PositionAt(point, position, false)) return true;
        std::vector<CCatalogueEntry*> found;
        const double p[2] = {position.x, position.y};
        GetDocument()->m_catalogue->FindChartsAt(p, found);
        if (found.empty()) {
            UserMessage("No Charts Available.", this);
            return true;
        }
        std::string number;
        if (ProgramOptions.AutoSelectAdjoiningChart) {
            // The chart closest in scale to the one in the window.
            const std::vector<const CCatalogueEntry*> charts(found.begin(), found.end());
            number = charts[ChooseAdjoiningChart(charts, GetDocument()->GetChartScale())]->m_number;
        } else if (found.size() == 1) {
            number = found.front()->m_number;
        } else {
            number = GetDocument()->GetChartNumber();
            if (!ChooseChart("Position on Charts", number, found)) return true;
        }
        OpenChartAt(number, position);
        return true;
    }
    case kPickDividerEnd:
        if (CDividerList* dividers = objects.Dividers(); dividers && dividers->GetAt(index)) {
            dividers->GetCurrent()->SetSelectedEnd(sub);
            SetCursorShape(CURSOR_ARROW);
            SetToolState(TOOL_MOVE_DIVIDER_END);
            ChartToolState().moveStart = dividers->GetCurrent()->GetEnd(sub);
        }
        return true;
    case kPickWaypoint: {
        CWaypointList* list = objects.Waypoints();
        CWaypoint* w = list ? list->GetAt(index) : nullptr;
        if (!w) return true;
        if (w->active) {
            UserMessage("An active waypoint cannot be moved.\nYou must de-activate it first.", this);
            return true;
        }
        if (!ProgramOptions.WaypointMoveNoPrompt && GetYN("Do you want to move this waypoint?", this) != 6) return true;
        list->editIndex = index;
        if (onChart) {
            w->position = here;
            SaveChangedDatabase(*list, this);
        }
        SetToolState(TOOL_MOVE_WAYPOINT);
        ChartToolState().moveStart = w->position;
        RedrawAll();
        return true;
    }
    case kPickRoutePoint: {
        CRouteList* routes = objects.Routes();
        CRoute* route = routes ? routes->GetAt(index) : nullptr;
        const RoutePointDef* p = route ? route->GetPointAt(sub) : nullptr;
        if (!p) return true;
        if (p->waypoint.active) {
            UserMessage("An active waypoint cannot be moved.\nYou must de-activate it first.", this);
            return true;
        }
        if (!ProgramOptions.RouteMoveNoPrompt && GetYN("Do you want to move this waypoint?", this) != 6) return true;
        route->editPoint = sub;
        // Drawn under the mouse, steered to where it stands until the click places it.
        route->BeginPointMove(sub);
        routes->SetEditRoute(index);
        SetToolState(TOOL_MOVE_ROUTE_POINT);
        ChartToolState().moveStart = p->waypoint.position;
        RedrawAll();
        return true;
    }
    case kPickBoundaryMark: {
        CBoundaryList* boundaries = objects.Boundaries();
        CBoundary* boundary = boundaries ? boundaries->GetAt(index) : nullptr;
        if (!boundary || !boundary->GetMark(sub)) return true;
        if (!ProgramOptions.BoundaryMoveNoPrompt && GetYN("Do you want to move this boundary mark?", this) != 6)
            return true;
        boundaries->editIndex = index;
        if (onChart) {
            boundary->GetMark(sub)->position = here;
            SaveChangedDatabase(*boundaries, this);
        }
        boundary->BeginMarkMove(sub);
        SetToolState(TOOL_MOVE_BOUNDARY_MARK);
        ChartToolState().moveStart = boundary->GetMark(sub)->position;
        RedrawAll();
        return true;
    }
    case kPickBuoy: {
        CBuoys* buoys = objects.Buoys();
        if (!buoys || index < 0 || index >= buoys->GetSize()) return true;
        // Buoys always ask, whatever the move options.
        if (GetYN("Do you want to move Buoy " + buoys->GetAt(index).name, this) != 6) return true;
        buoys->SetMoved(index);
        if (onChart) {
            BuoyDef buoy = buoys->GetAt(index);
            buoy.longitude = here.x;
            buoy.latitude = here.y;
            buoys->SetAt(index, buoy);
            SaveBuoyDatabase(*buoys, this);
        }
        SetToolState(TOOL_MOVE_BUOY);
        ChartToolState().moveStart = {buoys->GetAt(index).longitude, buoys->GetAt(index).latitude};
        RedrawAll();
        return true;
    }
    case kPickAisTarget:
        if (CAis* ais = Links().ais; ais && ais->GetTarget(index)) {
            ais->SelectTarget(index);
            if (Links().updateAisPanes) Links().updateAisPanes();
            RedrawAll();
        }
        return true;
    case kPickTidalPort:
        if (CNP159* tides = Links().tides; tides && index >= 0 && index < static_cast<int>(tides->ports.size())) {
            tides->currentPort = index;
            if (Links().tidePortCommand) Links().tidePortCommand(index, "Show", this);
        }
        return true;
    case kPickTidalDiamond:
        if (Links().tidalDiamondCommand) Links().tidalDiamondCommand(index, "Properties", this);
        return true;
    case kPickFishSafe:
    case kPickOrca:
        if (COlex* overlay = kind == kPickFishSafe ? Links().fishSafe : Links().kisOrca) {
            overlay->selectedObject = index;
            overlay->selectedPoint = sub;
            RedrawAll();
        }
        return true;
    case kPickChartNotice: {
        CNtmList& notices = *GetDocument()->GetNotices();
        if (index >= 0 && index < static_cast<int>(notices.size())) {
            notices.SetActive(index);
            if (Links().showNotice) Links().showNotice(notices, index, sub);
        }
        return true;
    }
    case kPickManualNotice: {
        ManualNtmDef* notice = ManualNoticeAt(index);
        if (!notice) return true;
        if (!ProgramOptions.NtmMoveNoPrompt && GetYN("Do you want to move " + notice->m_name, this) != 6) return true;
        movedNotice = index;
        MarkNoticeMoved(notice);
        SetToolState(TOOL_MOVE_MANUAL_NTM);
        ChartToolState().moveStart = {notice->m_longitude, notice->m_latitude};
        return true;
    }
    case kPickManualNoticePoint: {
        ManualNtmDef* notice = ManualNoticeAt(index);
        if (!notice || sub < 0 || sub >= static_cast<int>(notice->m_points.size())) return true;
        if (!ProgramOptions.NtmMoveNoPrompt &&
            GetYN("Do you wish to move NTM Boundary Mark " + std::to_string(sub + 1), this) != 6)
            return true;
        movedNotice = index;
        movedNoticePoint = sub;
        if (onChart) {
            notice->m_points[static_cast<std::size_t>(sub)] = here;
            Links().manualNotices->ComputeCentre(index);
            SaveManualNotices();
        }
        MarkNoticeMoved(notice);
        SetToolState(TOOL_MOVE_NTM_BOUNDARY_POINT);
        ChartToolState().moveStart = notice->m_points[static_cast<std::size_t>(sub)];
        RedrawAll();
        return true;
    }
    case kPickCasualty: {
        CCasualty* casualties = Links().casualties;
        if (!casualties || index < 0 || index >= static_cast<int>(casualties->casualties.size())) return true;
        const std::string& name = casualties->casualties[static_cast<std::size_t>(index)].name;
        if (!ProgramOptions.CasualtyMoveNoPrompt && GetYN("Do you want to move " + name, this) != 6) return true;
        movedCasualty = index;
        casualtyBeforeMove = casualties->casualties[static_cast<std::size_t>(index)];
        SetToolState(TOOL_MOVE_CASUALTY);
        return true;
    }
    case kPickPhotograph:
        PreviewPhotographsAt(*GetDocument()->GetPhotographs(), index, this);
        SetToolState(TOOL_NONE);
        return true;
    case kPickPlan:
        PreviewPlansAt(*GetDocument()->GetPlans(), index, this);
        SetToolState(TOOL_NONE);
        return true;
    case kPickVessel:
    case kPickDismissed: return true;
    default:
        // The other families act through their own subsystems' hooks; the click is taken.
        SetToolState(TOOL_NONE);
        return true;
    }
}

// Where a click of an adding tool places the object that follows the mouse: at the click on
// the chart; off the chart, where the object stands when it has followed the mouse on the
// chart since the tool started or the last object was placed (the click then continues or
// ends the tool as a click on the chart does). Otherwise an off-chart click places nothing:
// the object would stand at the placeholder the tool started with, or on the point just
// placed, making a leg or an edge of no length.
bool CQuorlView::PlacedWhereFollowed(bool onChart, const tagXY& following, tagXY& here)
{
    const bool followed = std::exchange(ChartToolState().placingObjectOnChart, false);
    if (onChart) return true;
    if (!followed) return false;
    here = following;
    return true;
}

void CQuorlView::ToolClick(const QPoint& point)
{
    IChartToolObjects& objects = ChartToolObjectsOrNone();
    tagXY here;
    const bool onChart = PositionAt(point, here, true);
    const int state = GetToolState();
    if (!onChart && IsObjectMove(state)) {
        // A move is placed only on the chart: a click off it puts the object back where it
        // stood when the move began, as its file holds it, so the screen and the file agree.
        PutBackMovedObject();
        SetToolState(TOOL_NONE);
        RedrawAll();
        return;
    }
    if (IsObjectMove(state)) {
        // The move ends before anything is written, so every writer, the vessel and a next
        // start read the object where the click placed it, as the chart then shows it. A
        // notice or a casualty is dropped where it followed the mouse.
        const bool followed = state == TOOL_MOVE_MANUAL_NTM || state == TOOL_MOVE_CASUALTY;
        EndObjectMove(state, followed ? std::nullopt : std::optional<tagXY>(here));
        SetToolState(TOOL_NONE);
        SaveMovedObjectDatabase(state);
        RedrawAll();
        return;
    }
    switch (state) {
    case TOOL_NEW_DIVIDER:
    case TOOL_MOVE_DIVIDER_END: {
        SetCursorShape(CURSOR_ARROW);
        CDividerList* dividers = objects.Dividers();
        CDivider* divider = dividers ? dividers->GetCurrent() : nullptr;
        if (!divider) return;
        if (divider->GetSelectedEnd() == CDivider::kNoEnd && state == TOOL_NEW_DIVIDER) divider->SetSelectedEnd(0);
        const int end = divider->GetSelectedEnd();
        if (end != CDivider::kNoEnd) {
            if (onChart) rememberedPosition_ = here;
            // An end is never placed where no position was ever taken (off the chart before
            // any position was remembered): the click is ignored and the end keeps following.
            if (!rememberedPosition_) return;
            divider->SetEnd(&*rememberedPosition_, end);
            if (state == TOOL_NEW_DIVIDER && end == 0) {
                divider->SetSelectedEnd(1);
            } else {
                divider->SetSelectedEnd(CDivider::kNoEnd);
                SetToolState(TOOL_NONE);
            }
        }
        PostControlsUpdate();
        if (!IsZoomRectangleInProgress()) Refresh(false, true);
        return;
    }
    case TOOL_EBL_FROM_VESSEL:
    case TOOL_EBL_FROM_BASE_STATION:
    case TOOL_EBL_FIXED: {
        CEblList* lines = objects.BearingLines();
        if (!lines) return;
        const int line = lines->FindEdited();
        const int count = lines->GetPointCount(line);
        if (count < 1) return;
        // A position is only placed on the chart: an off-chart click would leave the line's
        // placeholder position where it was.
        if (!onChart) return;
        EblPointDef last;
        lines->GetPoint(&last, count, line);
        last.position = here;
        lines->SetPoint(&last, count, line);
        lines->AddPoint(last, line);
        if (lines->GetCount() >= 2) PostControlsUpdate();
        RedrawAll();
        return;
    }
    case TOOL_ADD_BOUNDARY: {
        CBoundaryList* boundaries = objects.Boundaries();
        CBoundary* boundary = boundaries ? boundaries->GetAt(PlacingBoundaryIndex(*boundaries)) : nullptr;
        if (!boundary) return;
        BoundaryMarkDef* last = boundary->GetMark(boundary->GetMarkCount());
        if (!last || !PlacedWhereFollowed(onChart, last->position, here)) return;
        last->position = here;
        BoundaryMarkDef mark;
        CBoundary::InitMark(mark);
        boundary->MakeDefaultMarkName(mark.name);
        mark.labelMode = ProgramOptions.BoundaryLabelMode;
        mark.position = here;
        // The mark placed is saved; the next one, following the mouse, never is.
        if (boundary->AddMark(mark) == 1) boundary->SetLastMarkFollows(true);
        SaveChangedDatabase(*boundaries, this);
        RedrawAll();
        return;
    }
    case TOOL_ADD_WAYPOINT: {
        CWaypointList* list = objects.Waypoints();
        CWaypoint* last = list ? list->GetAt(FollowingWaypointIndex(*list)) : nullptr;
        if (!last || !PlacedWhereFollowed(onChart, last->position, here)) return;
        last->position = here;
        // The waypoint placed is saved; the next one, following the mouse, never is.
        list->SetFollower(nullptr);
        if (ProgramOptions.AllowMultipleWaypoints) {
            CWaypoint next = *last;
            list->MakeDefaultWaypointName(next.name);
            if (list->Add(next) == 1) list->SetFollower(list->GetAt(list->GetCount()));
        } else {
            SetToolState(TOOL_NONE);
        }
        SaveChangedDatabase(*list, this);
        RedrawAll();
        return;
    }
    case TOOL_ADD_ROUTE:
    case TOOL_APPEND_ROUTE_POINTS:
    case TOOL_PREPEND_ROUTE_POINTS: {
        CRouteList* routes = objects.Routes();
        CRoute* route = routes ? routes->GetAt(routes->GetEditRoute()) : nullptr;
        if (!route || route->GetPointCount() < 1) return;
        const bool front = state == TOOL_PREPEND_ROUTE_POINTS;
        const int floating = front ? 1 : route->GetPointCount();
        RoutePointDef point = *route->GetPointAt(floating);
        if (!PlacedWhereFollowed(onChart, point.waypoint.position, here)) return;
        point.waypoint.position = here;
        route->SetPoint(point, floating);
        CWaypoint next = point.waypoint;
        route->MakeDefaultPointName(next.name);
        next.labelMode = ProgramOptions.RouteLabelMode;
        const int added = front ? route->PrependPoint(next) : route->AppendPoint(next);
        if (added != 1) {
            if (!front) ErrorMessage("Failed to add waypoint - \"" + next.name + "\" to route.");
            return;
        }
        RedrawAll();
        return;
    }
    case TOOL_ADD_BUOY: {
        CBuoys* buoys = objects.Buoys();
        const int following = buoys ? buoys->Follower() : -1;
        if (following < 0 || !onChart) return;
        BuoyDef buoy = buoys->GetAt(following);
        buoy.longitude = here.x;
        buoy.latitude = here.y;
        buoys->SetAt(following, buoy);
        // The buoy placed is saved; the next one, following the mouse, never is.
        buoys->SetFollower(-1);
        SaveBuoyDatabase(*buoys, this);
        if (ProgramOptions.AllowMultipleBuoys) {
            BuoyDef next;
            buoys->SetDefault(next);
            next.longitude = here.x;
            next.latitude = here.y;
            buoys->SetFollower(buoys->Add(next));
        } else {
            SetToolState(TOOL_NONE);
        }
        return;
    }
    case TOOL_ANCHOR_RADIUS:
        if (onChart) SetAnchorRadiusTo(here);
        SetToolState(TOOL_NONE);
        RedrawAll();
        return;
    case TOOL_WRECK_SEARCH_START:
        // The press sets the drag's centre; the radius is dragged until the button is
        // released, and only the release gives both to the search (FinishWreckSearch).
        if (onChart) {
            wreckSearch_ = {};
            wreckSearch_.active = true;
            wreckSearch_.centre = wreckSearch_.cursor = point;
            wreckSearch_.centrePosition = wreckSearch_.cursorPosition = here;
            SetToolState(TOOL_WRECK_SEARCH_RADIUS);
            ChartToolState().toolCircleView = this;
        }
        RedrawAll();
        return;
    case TOOL_ADD_NTM_BOUNDARY: {
        CManualNtmList* list = Links().manualNotices;
        const int placing = list ? PlacingNoticeIndex(*list) : -1;
        if (placing < 0) return;
        ManualNtmDef& notice = *(*list)[static_cast<std::size_t>(placing)];
        // Off the chart the new point takes the last point's position, which followed the mouse.
        const tagXY at = onChart || notice.m_points.empty() ? here : notice.m_points.back();
        notice.m_points.push_back(at);
        list->ComputeCentre(placing);
        SaveManualNotices();
        RedrawAll();
        return;
    }
    default:
        // A press in the radius drag comes after a release this view never had.
        wreckSearch_.active = false;
        SetToolState(TOOL_NONE);
        RedrawAll();
        return;
    }
}

// A move cancelled before its click (another tool, a chart closed, the program closed): the
// object goes back where it stood when the move began, which is where its file still holds it,
// so the list and the file agree and nothing stays where the mouse happened to rest.
void CQuorlView::PutBackMovedObject()
{
    const int state = GetToolState();
    if (state == TOOL_MOVE_DIVIDER_END) {
        // The divider's end goes back too, off the mouse.
        CDividerList* dividers = ChartToolObjectsOrNone().Dividers();
        if (CDivider* divider = dividers ? dividers->GetCurrent() : nullptr;
            divider && divider->GetSelectedEnd() != CDivider::kNoEnd) {
            divider->SetEnd(&ChartToolState().moveStart, divider->GetSelectedEnd());
            divider->SetSelectedEnd(CDivider::kNoEnd);
        }
        ChartToolObjectsOrNone().RefreshAllViews();
        return;
    }
    if (!IsObjectMove(state)) return;
    if (CCasualty* casualties = Links().casualties; state == TOOL_MOVE_CASUALTY && casualties &&
                                                    movedCasualty >= 0 &&
                                                    movedCasualty < static_cast<int>(casualties->casualties.size())) {
        // Its report, its drift and its track as they were: the move changed nothing.
        CasualtyDef& casualty = casualties->casualties[static_cast<std::size_t>(movedCasualty)];
        const CasualtyDef& stood = casualtyBeforeMove;
        casualty.reportedPosition = stood.reportedPosition;
        casualty.reportedTime = stood.reportedTime;
        casualty.range = stood.range;
        casualty.bearing = stood.bearing;
        casualty.driftTime = stood.driftTime;
        casualty.predictedPosition = stood.predictedPosition;
        casualty.driftTrack = stood.driftTrack;
    }
    EndObjectMove(state, state == TOOL_MOVE_CASUALTY ? std::nullopt : std::optional<tagXY>(ChartToolState().moveStart));
    ChartToolObjectsOrNone().RefreshAllViews();
}

void CQuorlView::EndObjectMove(int state, const std::optional<tagXY>& at)
{
    IChartToolObjects& objects = ChartToolObjectsOrNone();
    switch (state) {
    case TOOL_MOVE_WAYPOINT:
        if (CWaypointList* list = objects.Waypoints()) {
            if (CWaypoint* w = list->GetAt(list->editIndex); w && at) w->position = *at;
            list->editIndex = -1;
        }
        return;
    case TOOL_MOVE_ROUTE_POINT:
        if (CRouteList* routes = objects.Routes()) {
            if (CRoute* route = routes->GetAt(routes->GetEditRoute())) {
                if (const RoutePointDef* p = route->GetPointAt(route->editPoint); p && at) {
                    RoutePointDef placed = *p;
                    placed.waypoint.position = *at;
                    route->SetPoint(placed, route->editPoint);
                }
                route->EndPointMove();
                route->editPoint = -1;
            }
            routes->SetEditRoute(-1);
        }
        return;
    case TOOL_MOVE_BOUNDARY_MARK:
        if (CBoundaryList* boundaries = objects.Boundaries()) {
            if (CBoundary* boundary = boundaries->GetAt(boundaries->editIndex)) {
                if (BoundaryMarkDef* mark = boundary->GetMark(boundary->MovedMark()); mark && at) mark->position = *at;
                boundary->EndMarkMove();
            }
            boundaries->editIndex = -1;
        }
        return;
    case TOOL_MOVE_BUOY:
        if (CBuoys* buoys = objects.Buoys()) {
            if (const int moved = buoys->Moved(); moved >= 0 && at) {
                BuoyDef buoy = buoys->GetAt(moved);
                buoy.longitude = at->x;
                buoy.latitude = at->y;
                buoys->SetAt(moved, buoy);
            }
            buoys->SetMoved(-1);
        }
        return;
    case TOOL_MOVE_MANUAL_NTM:
        // The whole notice goes with its reference position.
        if (ManualNtmDef* notice = ManualNoticeAt(movedNotice); notice && at) {
            const double dx = at->x - notice->m_longitude, dy = at->y - notice->m_latitude;
            for (tagXY& p : notice->m_points) p = {p.x + dx, p.y + dy};
            notice->m_longitude = at->x;
            notice->m_latitude = at->y;
        }
        MarkNoticeMoved(nullptr);
        movedNotice = -1;
        return;
    case TOOL_MOVE_NTM_BOUNDARY_POINT:
        if (ManualNtmDef* notice = ManualNoticeAt(movedNotice);
            notice && at && movedNoticePoint >= 0 && movedNoticePoint < static_cast<int>(notice->m_points.size())) {
            notice->m_points[static_cast<std::size_t>(movedNoticePoint)] = *at;
            Links().manualNotices->ComputeCentre(movedNotice);
        }
        MarkNoticeMoved(nullptr);
        movedNotice = movedNoticePoint = -1;
        return;
    case TOOL_MOVE_CASUALTY: movedCasualty = -1; return;
    default: return;
    }
}

void CQuorlView::SaveMovedObjectDatabase(int state)
{
    IChartToolObjects& objects = ChartToolObjectsOrNone();
    switch (state) {
    case TOOL_MOVE_WAYPOINT:
        if (CWaypointList* list = objects.Waypoints()) SaveChangedDatabase(*list, this);
        return;
    case TOOL_MOVE_ROUTE_POINT:
        if (CRouteList* routes = objects.Routes()) SaveChangedDatabase(*routes, this);
        return;
    case TOOL_MOVE_BOUNDARY_MARK:
        if (CBoundaryList* boundaries = objects.Boundaries()) SaveChangedDatabase(*boundaries, this);
        return;
    case TOOL_MOVE_BUOY:
        if (CBuoys* buoys = objects.Buoys()) SaveBuoyDatabase(*buoys, this);
        return;
    case TOOL_MOVE_MANUAL_NTM:
    case TOOL_MOVE_NTM_BOUNDARY_POINT: SaveManualNotices(); return;
    default: return;  // a casualty's move writes no file
    }
}

// The anchor watch's radius: the great-circle distance from the vessel to the position.
void CQuorlView::SetAnchorRadiusTo(const tagXY& position)
{
    CVessel* vessel = Links().ownVessel;
    const std::optional<tagXY> from = VesselPosition();
    if (!vessel || !from) return;
    double distance = 0, bearing = 0;
    if (GlobalSpheroid().GetCourse(from->x, from->y, position.x, position.y, &distance, &bearing, nullptr, 0))
        vessel->SetAnchorWatchRadius(distance);
}

void CQuorlView::DragWreckSearchTo(const QPoint& point, const tagXY& position)
{
    wreckSearch_.cursor = point;
    wreckSearch_.cursorPosition = position;
    double distance = 0, course = 0;
    const tagXY& centre = wreckSearch_.centrePosition;
    if (GlobalSpheroid().GetCourse(centre.x, centre.y, position.x, position.y, &distance, &course, nullptr, 0)) {
        wreckSearch_.distance = distance;
        wreckSearch_.course = course;
    }
}

// The release after the radius drag: the search list takes the centre and the radius and the
// search runs.
void CQuorlView::FinishWreckSearch()
{
    const bool dragged = std::exchange(wreckSearch_.active, false) && ChartToolState().toolCircleView == this;
    if (!dragged) {
        // A release in a view that holds no drag places nothing.
        SetToolState(TOOL_NONE);
        RedrawAll();
        return;
    }
    tagXY here;
    if (PositionAt(LastMousePoint(), here, true)) DragWreckSearchTo(LastMousePoint(), here);
    if (CWreckList* search = Links().wrecks) {
        search->centreLongitude = wreckSearch_.centrePosition.x;
        search->centreLatitude = wreckSearch_.centrePosition.y;
        search->searchMethod = CWreckList::kRadius;
        search->searchRadius = wreckSearch_.distance / 1852.0;
        search->SaveSettings();
        if (Links().startWreckSearch) Links().startWreckSearch();
    }
    SetToolState(TOOL_NONE);
    RedrawAll();
}

void CQuorlView::FollowMouse(const QPoint& point)
{
    tagXY here;
    if (!PositionAt(point, here, true)) return;
    IChartToolObjects& objects = ChartToolObjectsOrNone();
    const int state = GetToolState();
    switch (state) {
    case TOOL_NEW_DIVIDER:
    case TOOL_MOVE_DIVIDER_END: {
        CDividerList* dividers = objects.Dividers();
        CDivider* divider = dividers ? dividers->GetCurrent() : nullptr;
        if (!divider) return;
        if (state == TOOL_NEW_DIVIDER && divider->GetSelectedEnd() == CDivider::kNoEnd) divider->SetSelectedEnd(0);
        if (divider->GetSelectedEnd() == CDivider::kNoEnd) return;
        divider->SetEnd(&here, divider->GetSelectedEnd());
        rememberedPosition_ = here;
        Refresh(false, true);
        return;
    }
    case TOOL_EBL_FROM_VESSEL:
    case TOOL_EBL_FROM_BASE_STATION:
    case TOOL_EBL_FIXED: {
        CEblList* lines = objects.BearingLines();
        const int line = lines ? lines->FindEdited() : 0;
        const int count = lines ? lines->GetPointCount(line) : 0;
        if (count < 1) return;
        EblPointDef last;
        lines->GetPoint(&last, count, line);
        last.position = here;
        lines->SetPoint(&last, count, line);
        break;
    }
    case TOOL_ADD_BOUNDARY:
    case TOOL_MOVE_BOUNDARY_MARK: {
        CBoundaryList* boundaries = objects.Boundaries();
        if (!boundaries) return;
        // The boundary being drawn is the one whose last mark follows, wherever it stands.
        CBoundary* boundary =
            boundaries->GetAt(state == TOOL_ADD_BOUNDARY ? PlacingBoundaryIndex(*boundaries) : boundaries->editIndex);
        if (!boundary) return;
        BoundaryMarkDef* mark =
            boundary->GetMark(state == TOOL_ADD_BOUNDARY ? boundary->GetMarkCount() : boundary->MovedMark());
        if (!mark) return;
        mark->position = here;
        ChartToolState().placingObjectOnChart = true;
        // The mark is saved where a click places it, never where the mouse passes or rests.
        break;
    }
    case TOOL_ADD_WAYPOINT:
    case TOOL_MOVE_WAYPOINT: {
        CWaypointList* list = objects.Waypoints();
        if (!list) return;
        CWaypoint* w = list->GetAt(state == TOOL_ADD_WAYPOINT ? FollowingWaypointIndex(*list) : list->editIndex);
        if (!w) return;
        w->position = here;
        ChartToolState().placingObjectOnChart = true;
        // The waypoint is saved where a click places it, never where the mouse passes or rests
        // (one being added is the list's follower, left out of every save and export).
        break;
    }
    case TOOL_ADD_ROUTE:
    case TOOL_APPEND_ROUTE_POINTS:
    case TOOL_PREPEND_ROUTE_POINTS:
    case TOOL_MOVE_ROUTE_POINT: {
        CRouteList* routes = objects.Routes();
        CRoute* route = routes ? routes->GetAt(routes->GetEditRoute()) : nullptr;
        if (!route) return;
        const int index = state == TOOL_PREPEND_ROUTE_POINTS ? 1
                          : state == TOOL_MOVE_ROUTE_POINT   ? route->editPoint
                                                             : route->GetPointCount();
        const RoutePointDef* p = route->GetPointAt(index);
        if (!p) return;
        RoutePointDef moved = *p;
        moved.waypoint.position = here;
        route->SetPoint(moved, index);
        ChartToolState().placingObjectOnChart = true;
        break;
    }
    case TOOL_ADD_BUOY:
    case TOOL_MOVE_BUOY: {
        CBuoys* buoys = objects.Buoys();
        const int which = !buoys ? -1 : state == TOOL_ADD_BUOY ? buoys->Follower() : buoys->Moved();
        if (!buoys || which < 0 || which >= buoys->GetSize()) return;
        BuoyDef buoy = buoys->GetAt(which);
        buoy.longitude = here.x;
        buoy.latitude = here.y;
        buoys->SetAt(which, buoy);
        break;
    }
    case TOOL_ANCHOR_RADIUS:
        // The watch is the click's to set: until then the alarm, the console and the vessel's
        // circle keep the watch chosen before, whichever way the tool ends. The radius being
        // chosen is this view's tool circle alone.
        anchorCursor_ = point;
        ChartToolState().toolCircleView = this;
        break;
    case TOOL_WRECK_SEARCH_RADIUS:
        if (!wreckSearch_.active) return;
        DragWreckSearchTo(point, here);
        break;
    case TOOL_MOVE_MANUAL_NTM: {
        // The whole notice moves with its reference position.
        ManualNtmDef* notice = ManualNoticeAt(movedNotice);
        if (!notice) return;
        const double dx = here.x - notice->m_longitude, dy = here.y - notice->m_latitude;
        for (tagXY& p : notice->m_points) p = {p.x + dx, p.y + dy};
        notice->m_longitude = here.x;
        notice->m_latitude = here.y;
        break;
    }
    case TOOL_ADD_NTM_BOUNDARY:
    case TOOL_MOVE_NTM_BOUNDARY_POINT: {
        CManualNtmList* list = Links().manualNotices;
        const int which = state == TOOL_ADD_NTM_BOUNDARY ? (list ? PlacingNoticeIndex(*list) : -1) : movedNotice;
        ManualNtmDef* notice = ManualNoticeAt(which);
        if (!notice || notice->m_points.empty()) return;
        const int point = state == TOOL_ADD_NTM_BOUNDARY ? static_cast<int>(notice->m_points.size()) - 1 : movedNoticePoint;
        if (point < 0 || point >= static_cast<int>(notice->m_points.size())) return;
        notice->m_points[static_cast<std::size_t>(point)] = here;
        list->ComputeCentre(which);
        break;
    }
    case TOOL_MOVE_CASUALTY: {
        CCasualty* casualties = Links().casualties;
        if (!casualties || movedCasualty < 0) return;
        casualties->SetPosition(static_cast<std::size_t>(movedCasualty), here);
        break;
    }
    default: return;
    }
    RedrawAll();
}

void CQuorlView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const int state = GetToolState();
    if (cursorReport && state != TOOL_PAN) {
        tagXY here;
        cursorReport(PositionAt(point, here, true) ? std::optional<tagXY>(here) : std::nullopt);
    }
    if (ChartReady() && state != TOOL_NONE && state != TOOL_ZOOM_AREA && state != TOOL_PAN) {
        if (!FollowsPointerAt(point)) {
            CheckEdgeScroll(QPoint(-1, -1));
        } else {
            FollowMouse(point);
            if (!ProgramOptions.AutoScrollObjects || !IsDraggingTool(state)) {
                // The base view scrolls at the edge for every tool; without the option the
                // dragged object does not take the chart with it.
                CGeoTIFFView::mouseMoveEvent(event);
                CheckEdgeScroll(QPoint(-1, -1));
                return;
            }
        }
    }
    CGeoTIFFView::mouseMoveEvent(event);
}

void CQuorlView::mouseReleaseEvent(QMouseEvent* event)
{
    const int state = GetToolState();
    if (state == TOOL_WRECK_SEARCH_RADIUS && ChartReady()) {
        SetCursorShape(CURSOR_ARROW);
        FinishWreckSearch();
        event->accept();
        return;
    }
    // The press of a placing tool was taken by the view; only pans and zoom rectangles end
    // with the release.
    if (state == TOOL_NONE || state == TOOL_PAN || state == TOOL_ZOOM_AREA) return CGeoTIFFView::mouseReleaseEvent(event);
    event->accept();
}

void CQuorlView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !ChartReady() || IsEdgeScrolling()) return;
    if (GetToolState() == TOOL_NONE) {
        int index = -1, sub = -1;
        PickObject(event->position().toPoint(), &index, &sub, true);
        return;
    }
    FinishTool(true);
}

bool CQuorlView::SameWindowPoint(const tagXY& a, const tagXY& b) const
{
    if (a.x == b.x && a.y == b.y)
        return true;
    if (!ChartReady())
        return false;
    const double pa[2] = {a.x, a.y}, pb[2] = {b.x, b.y};
    POINT wa, wb;
    if (GetDocument()->m_chart.GeoToScreen(pa, &wa, 1) != 1 || GetDocument()->m_chart.GeoToScreen(pb, &wb, 1) != 1)
        return false;
    const int tolerance = QApplication::startDragDistance();
    return std::abs(wa.x - wb.x) <= tolerance && std::abs(wa.y - wb.y) <= tolerance;
}

// Escape and the double click: the object that followed the mouse is dropped and the tool
// ends; a route finished with at least 2 points goes to the route dialog; Escape puts a moved
// object back where it stood.
void CQuorlView::FinishTool(bool byDoubleClick)
{
    IChartToolObjects& objects = ChartToolObjectsOrNone();
    const int state = GetToolState();
    switch (state) {
    case TOOL_EBL_FROM_VESSEL:
    case TOOL_EBL_FROM_BASE_STATION:
    case TOOL_EBL_FIXED:
    case TOOL_ADD_BOUNDARY:
    case TOOL_ADD_NTM_BOUNDARY:
        // The undo saves what the boundary or notice then holds.
        UndoUnfinishedTool(state, objects, IsZoomRectangleInProgress());
        SetToolState(TOOL_NONE);
        if (state == TOOL_EBL_FROM_VESSEL || state == TOOL_EBL_FROM_BASE_STATION || state == TOOL_EBL_FIXED)
            PostControlsUpdate();
        RedrawAll();
        return;
    case TOOL_ADD_WAYPOINT:
        if (!ProgramOptions.AllowMultipleWaypoints) return;
        if (CWaypointList* list = objects.Waypoints(); list && FollowingWaypointIndex(*list) > 0) {
            list->RemoveAt(FollowingWaypointIndex(*list));
            SaveChangedDatabase(*list, this);
        }
        SetToolState(TOOL_NONE);
        RedrawAll();
        return;
    case TOOL_ADD_BUOY:
        if (!ProgramOptions.AllowMultipleBuoys) return;
        objects.RemoveFollowingBuoy();
        SetToolState(TOOL_NONE);
        RedrawAll();
        return;
    case TOOL_ADD_ROUTE:
    case TOOL_APPEND_ROUTE_POINTS:
    case TOOL_PREPEND_ROUTE_POINTS: {
        CRouteList* routes = objects.Routes();
        const int edited = routes ? routes->GetEditRoute() : -1;
        CRoute* route = routes ? routes->GetAt(edited) : nullptr;
        SetToolState(TOOL_NONE);
        if (!route) return;
        const int before = state == TOOL_ADD_ROUTE ? 0 : ChartToolState().routeLengthBeforeAdding;
        route->DeletePoint(state == TOOL_PREPEND_ROUTE_POINTS ? 1 : route->GetPointCount(), true);
        // The press of a double click has already placed a point where the double click is,
        // on the point the route ends at: the route ends there once, not with a leg of 0.
        if (byDoubleClick && route->GetPointCount() - before >= 1 && route->GetPointCount() >= 2) {
            const bool front = state == TOOL_PREPEND_ROUTE_POINTS;
            const int last = front ? 1 : route->GetPointCount();
            const int neighbour = front ? 2 : last - 1;
            if (SameWindowPoint(route->GetPointAt(last)->waypoint.position,
                                route->GetPointAt(neighbour)->waypoint.position))
                route->DeletePoint(last, true);
        }
        RedrawAll();
        const bool enough = state != TOOL_ADD_ROUTE || route->GetPointCount() >= 2;
        if (enough && objects.EditRoute(edited) == 1) {
            SaveChangedDatabase(*routes, this);
            routes->SetEditRoute(-1);
            RedrawAll();
            return;
        }
        int removed = 1;
        if (state == TOOL_ADD_ROUTE)
            removed = routes->RemoveAt(edited);
        else if (state == TOOL_APPEND_ROUTE_POINTS && route->GetPointCount() > before)
            removed = route->DeletePoints(before + 1, route->GetPointCount());
        else if (state == TOOL_PREPEND_ROUTE_POINTS && route->GetPointCount() > before)
            removed = route->DeletePoints(1, route->GetPointCount() - before);
        if (removed != 1) ErrorMessage("Failed to remove route from route database.");
        SaveChangedDatabase(*routes, this);
        routes->SetEditRoute(-1);
        RedrawAll();
        return;
    }
    default:
        // Escape is a way out of a move like any other: the object goes back where it stood,
        // as a command ends it (CancelTool). So it is of the anchor watch's radius and the wreck
        // search being chosen: left running, their next click would set a watch or run a
        // search the skipper had turned away from. A double click is no way out: its first
        // press may just have picked the object, and a click places the move.
        if (!byDoubleClick && (IsObjectMove(state) || state == TOOL_ANCHOR_RADIUS ||
                               state == TOOL_WRECK_SEARCH_START || state == TOOL_WRECK_SEARCH_RADIUS)) {
            CancelTool();
            RedrawAll();
        }
        return;  // the other tools end with the next click or a cancel
    }
}

void CQuorlView::wheelEvent(QWheelEvent* event)
{
    event->accept();
    if (ProgramOptions.DisableMouseWheel || !ChartReady()) return;
    const int delta = event->angleDelta().y();
    if (std::abs(delta) < 120) return;
    if (ProgramOptions.ZoomByPixel) {
        const int kept = SetCursorShape(CURSOR_WAIT);
        SetZoom(GetDocument()->m_chart.GetZoomLevel() + (delta <= 0 ? 1 : -1));
        SetCursorShape(kept);
        return;
    }
    const QPoint point = event->position().toPoint();
    if (delta > 0)
        ScaleIn(point);
    else
        ScaleOut(point);
}
