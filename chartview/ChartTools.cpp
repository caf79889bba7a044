#include "chartview/ChartTools.h"

#include "charts/ManualNotices.h"
#include "chartview/BearingLines.h"
#include "chartview/Dividers.h"
#include "outside/notifex/Notifex.h"
#include "routes/Boundary.h"
#include "routes/BoundaryList.h"
#include "routes/DatabaseSaves.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

namespace {

IChartToolObjects* toolObjects = nullptr;

void UndoBoundaryMark(IChartToolObjects& objects)
{
    CBoundaryList* boundaries = objects.Boundaries();
    if (!boundaries || boundaries->GetCount() == 0) return;
    const int last = boundaries->GetCount();
    CBoundary* boundary = boundaries->GetAt(last);
    if (!boundary) return;
    if (boundary->GetMarkCount() > 0) boundary->RemoveMark(boundary->GetMarkCount());
    if (boundary->GetMarkCount() <= 2) boundaries->RemoveAt(last);
}

void UndoRoutePoint(IChartToolObjects& objects)
{
    CRouteList* routes = objects.Routes();
    if (!routes) return;
    const int edited = routes->GetEditRoute();
    CRoute* route = routes->GetAt(edited);
    if (!route) return;
    const bool removePoint = route->GetPointCount() >= 3;
    const int result = removePoint ? route->DeletePoint(route->GetPointCount(), true) : routes->RemoveAt(edited);
    if (result == 1) {
        routes->SetEditRoute(-1);
        static_cast<void>(objects.WriteRoutes());  // a failure is said by the save, naming the file
    } else {
        ErrorMessage(removePoint ? "Failed to remove waypoint from route."
                                 : "Failed to remove route from route database.");
    }
}

}  // namespace

ChartToolStateDef& ChartToolState()
{
    static ChartToolStateDef state;
    return state;
}

int ChangeCursorShape(ChartToolStateDef& state, int shape)
{
    if (state.cursor != CURSOR_WAIT) state.rememberedCursor = state.cursor;
    state.cursor = shape;
    return state.rememberedCursor;
}

namespace {

// A save that fails names its file and why, as the tool's own saves do; one refused past the
// database's limit has been said by its writer.
template <class List>
int WriteToolDatabase(List* list)
{
    return list ? WriteChangedDatabase(*list) : 0;
}

}  // namespace

int IChartToolObjects::WriteRoutes() { return WriteToolDatabase(Routes()); }

int IChartToolObjects::WriteBoundaries() { return WriteToolDatabase(Boundaries()); }

int IChartToolObjects::LastManualNoticePointCount()
{
    CManualNtmList* list = ManualNotices();
    return list && !list->empty() && list->back() ? static_cast<int>(list->back()->m_points.size()) : 0;
}

void IChartToolObjects::RemoveLastManualNoticePoint()
{
    CManualNtmList* list = ManualNotices();
    if (!list || list->empty() || !list->back() || list->back()->m_points.empty()) return;
    list->back()->m_points.pop_back();
    list->ComputeCentre(static_cast<int>(list->size()) - 1);
}

void IChartToolObjects::RemoveLastManualNotice()
{
    CManualNtmList* list = ManualNotices();
    if (!list || list->empty()) return;
    if (list->Follower() == list->back().get()) list->SetFollower(nullptr);
    list->pop_back();
}

void IChartToolObjects::EndNoticeBoundary()
{
    CManualNtmList* list = ManualNotices();
    if (!list) return;
    list->SetFollower(nullptr);
    if (!list->Save()) FileErrorMessage(0, list->GetFilePath());
}

CEblList* IChartToolObjects::BearingLines() { return &GetEblList(); }

bool IChartToolObjects::HasCurrentDivider()
{
    CDividerList* list = Dividers();
    return list && list->GetCurrent();
}

void IChartToolObjects::RemoveLastDivider()
{
    if (CDividerList* list = Dividers(); list && list->GetCount() > 0) list->Remove(list->GetCount());
}

int IChartToolObjects::FindEditedBearingLine()
{
    CEblList* list = BearingLines();
    const int line = list ? list->FindEdited() : 0;
    return line > 0 ? line : -1;
}

int IChartToolObjects::BearingLinePointCount(int line)
{
    CEblList* list = BearingLines();
    return list ? list->GetPointCount(line) : 0;
}

void IChartToolObjects::SetBearingLineEdited(int line, bool edited)
{
    if (CEblList* list = BearingLines()) list->SetEdited(edited, line);
}

void IChartToolObjects::RemoveBearingLine(int line)
{
    if (CEblList* list = BearingLines()) list->Remove(line);
}

void IChartToolObjects::RemoveBearingLinePoint(int line, int point)
{
    if (CEblList* list = BearingLines()) list->RemovePoint(point, line);
}

IChartToolObjects* GetChartToolObjects() { return toolObjects; }

IChartToolObjects& ChartToolObjectsOrNone()
{
    static IChartToolObjects none;
    return toolObjects ? *toolObjects : none;
}
void SetChartToolObjects(IChartToolObjects* objects) { toolObjects = objects; }

void UndoUnfinishedTool(int state, IChartToolObjects& objects, bool zoomRectangleInProgress)
{
    switch (state) {
    case TOOL_NEW_DIVIDER:
        if (objects.HasCurrentDivider()) {
            objects.RemoveLastDivider();
            if (!zoomRectangleInProgress) objects.RefreshThisView();
        }
        break;
    case TOOL_EBL_FROM_VESSEL:
    case TOOL_EBL_FROM_BASE_STATION:
    case TOOL_EBL_FIXED: {
        const int line = objects.FindEditedBearingLine();
        if (line >= 0) {
            const int count = objects.BearingLinePointCount(line);
            objects.SetBearingLineEdited(line, false);
            if (count < 3)
                objects.RemoveBearingLine(line);
            else
                objects.RemoveBearingLinePoint(line, count);
        }
        objects.RefreshAllViews();
        break;
    }
    case TOOL_ADD_BOUNDARY:
        UndoBoundaryMark(objects);
        static_cast<void>(objects.WriteBoundaries());  // a failure is said by the save, naming the file
        objects.RefreshAllViews();
        break;
    case TOOL_ADD_WAYPOINT:
        if (CWaypointList* waypoints = objects.Waypoints(); waypoints && waypoints->GetCount() > 0)
            waypoints->RemoveLast(1);
        objects.RefreshAllViews();
        break;
    case TOOL_ADD_ROUTE:
        UndoRoutePoint(objects);
        objects.RefreshAllViews();
        break;
    case TOOL_PREPEND_ROUTE_POINTS:
    case TOOL_APPEND_ROUTE_POINTS:
        // The floating point goes (the points placed before it stay) and the route is saved as
        // it then stands.
        if (CRouteList* routes = objects.Routes()) {
            if (CRoute* route = routes->GetAt(routes->GetEditRoute()); route && route->GetPointCount() >= 2) {
                route->DeletePoint(state == TOOL_PREPEND_ROUTE_POINTS ? 1 : route->GetPointCount(), true);
                static_cast<void>(objects.WriteRoutes());  // a failure is said by the save, naming the file
                objects.RefreshAllViews();
            }
            routes->SetEditRoute(-1);
        }
        break;
    case TOOL_ADD_NTM_BOUNDARY:
        if (objects.LastManualNoticePointCount() > 0) {
            objects.RemoveLastManualNoticePoint();
            if (objects.LastManualNoticePointCount() <= 2) objects.RemoveLastManualNotice();
        }
        objects.EndNoticeBoundary();
        objects.RefreshAllViews();
        break;
    case TOOL_ADD_BUOY:
        if (objects.BuoyCount() > 0) objects.RemoveLastBuoy();
        objects.RefreshAllViews();
        break;
    default:
        break;
    }
}
