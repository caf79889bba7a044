/*
 * Carries out a chart window's commands on its own document and view. OnCommand works out afresh
 * what is allowed from CommandState, then hands over to one method for each larger command.
 * Zooming and centring change the document first and then go through AfterZoom, which brings the
 * scroll bars, the drawing and the main frame's scale pane into line. The vessel, tender, route
 * list and boundary list belong to the main frame and are reached through Frame(). The mouse tool
 * state is static in CQuorlView, so chart windows share it, and commands that start or disturb a
 * tool cancel the running one first.
 */
#include "app/ChildFrame.h"

#include "app/MainFrame.h"
#include "app/ObjectCommands.h"
#include "app/QuorlDoc.h"
#include "charts/ChartCatalogue.h"
#include "charts/ChartChoice.h"
#include "charts/ChartZoom.h"
#include "charts/NoticeList.h"
#include "charts/qt/ChartWindows.h"
#include "chartview/ChartTools.h"
#include "chartview/QuorlView.h"
#include "controls/MainWindow.h"
#include "foundation/ProgramOptions.h"
#include "outside/dodi/Dodi.h"
#include "outside/notifex/Notifex.h"
#include "platform/qt/Text1252.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/Waypoint.h"

#include <QCloseEvent>
#include <QMdiArea>

#include <algorithm>

CChildFrame::CChildFrame(QWidget* parent) : CGeoTIFFChildFrm(parent) {}

// Null when the main window is not a CMainFrame, so callers test the result before using it.
CMainFrame* CChildFrame::Frame() const { return dynamic_cast<CMainFrame*>(GetMainWindow()); }

CQuorlDoc* CChildFrame::GetQuorlDoc() const { return dynamic_cast<CQuorlDoc*>(GetDocument()); }

CQuorlView* CChildFrame::GetQuorlView() const { return qobject_cast<CQuorlView*>(GetActiveView()); }

// Without an open chart the facts keep their defaults, and the caption rules choose the text for
// that case.
void CChildFrame::UpdateTitle()
{
    ChartCaptionFacts facts;
    if (const CGeoTIFFDoc* doc = GetDocument(); doc && doc->IsChartOpen()) {
        facts.open = true;
        facts.label = doc->GetChartLabel();
        facts.suffix = doc->GetChartSuffix();
        facts.title = doc->GetChartTitle();
        facts.scale = doc->GetChartScale();
        facts.datumFlag = doc->GetDatumFlag();
    }
    setWindowTitle(platform::qt::FromWindows1252(ChartWindowCaption(facts)));
}

// Gathers the facts the command rules decide on. Whatever has no document, view or main frame to
// supply it keeps a fallback value, so this can be called on a window that holds no chart.
ChartWindowState CChildFrame::CommandState() const
{
    ChartWindowState state;
    const CGeoTIFFDoc* doc = GetDocument();
    state.chartOpen = doc && doc->IsChartOpen();
    state.zoomLevel = doc ? doc->GetZoomLevel() : 9;
    state.zoomAreaTool = GetActiveView() && GetActiveView()->MouseMode() == 1;
    if (const CQuorlDoc* quorlDoc = GetQuorlDoc()) state.vesselFixed = quorlDoc->IsVesselFixed() == 1;
    if (CMainFrame* frame = Frame()) {
        state.vesselActive = frame->GetVessel()->active;
        state.tenderHasSource = frame->GetTender()->HasSource();
        state.routeDatabaseNamed = !frame->GetRouteList()->name.empty();
        state.boundaryDatabaseNamed = !frame->GetBoundaryList()->name.empty();
    }
    return state;
}

bool CChildFrame::OnCommand(int command)
{
    // The state is worked out again at the moment of the call, so a command that was enabled when
    // a menu was drawn but no longer is does nothing. True below means the command was dealt with,
    // not that it changed something: zooming in at level 0 also gives true.
    if (!UpdateCommand(command).enabled) return false;
    switch (command) {
    case kCmdZoomIn: ZoomBy(-1); return true;
    case kCmdZoomOut: ZoomBy(1); return true;
    case kCmdZoomOneToOne: ZoomOneToOne(); return true;
    case kCmdZoomArea: ToggleZoomArea(); return true;
    case kCmdCentreOnVessel: CentreOnVessel(); return true;
    case kCmdCentreOnTender: CentreOnTender(); return true;
    case kCmdCourseToSteer:
        CancelTool();
        // The link is a callable that may be unset; the command then only cancels the tool.
        if (const auto& show = CQuorlView::Links().showCourseToSteer) show();
        return true;
    case kCmdChartFixed: ChartFixed(); return true;
    case kCmdVesselFixed: VesselFixed(); return true;
    case kCmdNewWindow: NewWindow(); return true;
    case kCmdProperties: Properties(); return true;
    case kCmdRouteByMouse: RouteByMouse(); return true;
    case kCmdBoundaryByMouse: BoundaryByMouse(); return true;
    case kCmdHighlightNotes:
        if (CQuorlView* view = GetQuorlView()) {
            const CNtmList* notes = view->GetDocument() ? view->GetDocument()->GetNotices() : nullptr;
            if (!notes || notes->empty()) {
                UserMessage("This chart has no chart notes to highlight.", this);
                // Switched off outright rather than toggled, so highlighting cannot stay on for a
                // chart without notes.
                view->SetNotesHighlighted(false);
                return true;
            }
            view->SetNotesHighlighted(!view->NotesHighlighted());
            view->Refresh(false, true);
        }
        return true;
    case kCmdGoTo:
        if (GetQuorlView()) GetQuorlView()->OnGoTo();
        return true;
    case kCmdPrintChartWindow:
    case kCmdPrintCompleteChart:
        if (GetQuorlView()) GetQuorlView()->PrintChart(command == kCmdPrintCompleteChart);
        return true;
    default: return false;
    }
}

void CChildFrame::CancelTool()
{
    if (CQuorlView* view = GetQuorlView()) view->CancelTool();
}

// To be called after the document's zoom level or chart has changed. A plain chart view has no
// Refresh, so its chart is marked for rendering again before the repaint is requested.
void CChildFrame::AfterZoom()
{
    if (CGeoTIFFView* view = GetActiveView()) view->UpdateScrollBars();
    if (CQuorlView* view = GetQuorlView()) {
        view->Refresh(true, true);
        view->Refresh(false, true);
    } else if (GetActiveView()) {
        GetDocument()->m_chart.SetRerender(true);
        GetActiveView()->update();
    }
    if (CMainFrame* frame = Frame()) frame->UpdateScalePane();
}

// A negative step zooms in, a positive one out. At level 0 a step of -1 gives -1, which is clamped
// back to 0; the level then equals the one before and nothing is redrawn.
void CChildFrame::ZoomBy(int step)
{
    CGeoTIFFDoc* doc = GetDocument();
    if (!doc || !doc->IsChartOpen()) return;
    const int before = doc->GetZoomLevel();
    doc->SetZoomLevel(std::clamp(before + step, 0, kZoomLevelCount - 1));
    if (doc->GetZoomLevel() == before) return;
    AfterZoom();
}

void CChildFrame::ZoomOneToOne()
{
    CGeoTIFFDoc* doc = GetDocument();
    if (!doc || !doc->IsChartOpen() || doc->GetZoomLevel() == kUnitZoomLevel) return;
    doc->SetZoomLevel(kUnitZoomLevel);
    AfterZoom();
}

void CChildFrame::ToggleZoomArea()
{
    CGeoTIFFView* view = GetActiveView();
    if (!view) return;
    // Mode 1 is the zoom rectangle. Another tool is cancelled only when the rectangle is about to
    // be switched on; if it is on already, the toggle alone ends it.
    if (view->MouseMode() != 1) CancelTool();
    ToggleZoomRectangle(view);
}

// The position is a pair, x then y. The chart must be open before the document can be centred on
// it, and the caption is rewritten last because the chart may be a different one.
bool CChildFrame::CentreOnPosition(const double* position)
{
    CQuorlDoc* doc = GetQuorlDoc();
    if (!doc || !doc->m_catalogue) return false;
    const std::string number = chartchoice::LargestScaleChartAt(*doc->m_catalogue, position);
    if (number.empty()) return false;
    const int status = doc->OpenChart(number, false, true);
    if (status != kChartSuccess) {
        ChartErrorMessage(status, number);
        return false;
    }
    doc->CentreOn(position);
    AfterZoom();
    UpdateTitle();
    return true;
}

void CChildFrame::CentreOnVessel()
{
    CMainFrame* frame = Frame();
    if (!frame || !frame->GetVessel()->active) return;
    const tagXY& p = frame->GetVessel()->position;
    // An active vessel may still have no position; one missing coordinate is enough to give up.
    if (p.x == kNoValue || p.y == kNoValue) return;
    const double position[2] = {p.x, p.y};
    CentreOnPosition(position);
}

void CChildFrame::CentreOnTender()
{
    CMainFrame* frame = Frame();
    if (!frame || !frame->GetTender()->HasPosition()) return;
    const double position[2] = {frame->GetTender()->position.x, frame->GetTender()->position.y};
    CentreOnPosition(position);
}

// Leaves vessel-fixed view if it is on; the scroll bars are brought up to date either way.
void CChildFrame::ChartFixed()
{
    CancelTool();
    CQuorlDoc* doc = GetQuorlDoc();
    if (!doc) return;
    if (doc->IsVesselFixed() == 1) {
        doc->SetVesselFixed(0);
        doc->RefreshView(true);
    }
    if (GetActiveView()) GetActiveView()->UpdateScrollBars();
}

void CChildFrame::VesselFixed()
{
    CancelTool();
    CQuorlDoc* doc = GetQuorlDoc();
    if (!doc || doc->IsVesselFixed() == 1) return;
    // Centring can open another chart, so the 1:1 zoom comes after it and applies to the chart
    // that stays in the window.
    CentreOnVessel();
    ZoomOneToOne();
    doc->SetVesselFixed(1);
    doc->RefreshView(true);
}

void CChildFrame::NewWindow()
{
    CMainFrame* frame = Frame();
    if (!frame || !frame->GetChartCatalogue()) return;
    CChartCatalogue* catalogue = frame->GetChartCatalogue();
    // The chart number comes from the catalogue, not from this window's document, so the new
    // window may show a different chart.
    OpenChartWindow(frame->MdiArea(), catalogue, catalogue->GetLastChartNumber());
}

void CChildFrame::Properties()
{
    CancelTool();
    CGeoTIFFDoc* doc = GetDocument();
    if (doc && doc->IsChartOpen()) ViewChartProperties(&doc->m_chart, doc->GetNotices(), this);
}

// Starts a route with a single point that carries the route's name. The tool is switched on only
// at the end, so a failure on the way leaves no tool running without a route.
void CChildFrame::RouteByMouse()
{
    CancelTool();
    CMainFrame* frame = Frame();
    if (!frame) return;
    CRouteList* routes = frame->GetRouteList();
    CRoute route;
    routes->MakeDefaultRouteName(route.name);
    CWaypoint first;
    first.name = route.name;
    first.labelMode = ProgramOptions.RouteLabelMode;
    if (route.AppendPoint(first) != 1) {
        ErrorMessage("Failed to create new route.", this);
        return;
    }
    if (routes->Add(route) != 1) {
        ErrorMessage("Failed to add route to database.", this);
        return;
    }
    // Routes are numbered from 1, so the count is also the number of the one just added: with
    // three routes before, the new one is 4.
    routes->SetEditRoute(routes->GetCount());
    // Not placed yet: the point follows the mouse, unsaved, until a click places it.
    routes->GetAt(routes->GetCount())->SetFloatingEnd(CRoute::kLastPointFloats);
    CQuorlView::SetToolState(TOOL_ADD_ROUTE);
}

void CChildFrame::BoundaryByMouse()
{
    CancelTool();
    CMainFrame* frame = Frame();
    if (!frame) return;
    // The tool starts only if the boundary was really added.
    if (objcommands::AddBoundaryForMouse(*frame->GetBoundaryList())) CQuorlView::SetToolState(TOOL_ADD_BOUNDARY);
}

void CChildFrame::focusInEvent(QFocusEvent* event)
{
    CGeoTIFFChildFrm::focusInEvent(event);
    if (!IsMaximisedFlag()) UpdateTitle();
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    // A tool placing or moving an object ends with the window it runs in (or any chart
    // window closed meanwhile): what was placed stays, a moved object goes back where its
    // file holds it, so nothing is left following a mouse that no window follows.
    if (ToolHoldsAnObject(CQuorlView::GetToolState())) CancelTool();
    CGeoTIFFChildFrm::closeEvent(event);
    // Whether the close was accepted is known only after the base class has handled it. The pane
    // update is queued to run once this event is finished, and Qt drops it if the main frame is
    // destroyed first.
    if (CMainFrame* frame = Frame(); frame && event->isAccepted())
        QMetaObject::invokeMethod(frame, [frame] { frame->UpdateScalePane(); }, Qt::QueuedConnection);
}
