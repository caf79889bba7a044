/*
 * Undoes what a mouse tool leaves half made when it is cancelled, and finds the object a tool is
 * still placing. UndoUnfinishedTool picks the undo by tool state and reaches the lists through an
 * IChartToolObjects, whose default methods turn its requests into calls on those lists and treat a
 * missing list as nothing to do. Objects built of points lose the end that follows the mouse, and
 * a boundary, notice, bearing line or newly drawn route goes whole when too little would be left.
 * The tool state and the registered objects are single values shared by the whole program.
 */
#include "chartview/ChartTools.h"

#include "charts/ManualNotices.h"
#include "chartview/BearingLines.h"
#include "chartview/Dividers.h"
#include "outside/buoys/Buoys.h"
#include "charts/qt/ManualNoticeSaves.h"
#include "outside/notifex/Notifex.h"
#include "routes/Boundary.h"
#include "routes/BoundaryList.h"
#include "routes/DatabaseSaves.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

namespace {

// Not owned: only the pointer is kept, so whoever sets it must keep the object alive until another
// one or null is set.
IChartToolObjects* toolObjects = nullptr;

// The limit applies to what is left after the last mark has gone, so the count is read again:
// three marks become two and the boundary is removed, four become three and it stays.
void UndoBoundaryMark(IChartToolObjects& objects)
{
    CBoundaryList* boundaries = objects.Boundaries();
    const int placing = boundaries ? PlacingBoundaryIndex(*boundaries) : 0;
    CBoundary* boundary = placing > 0 ? boundaries->GetAt(placing) : nullptr;
    if (!boundary) return;
    if (boundary->GetMarkCount() > 0) boundary->RemoveMark(boundary->GetMarkCount());
    if (boundary->GetMarkCount() <= 2) boundaries->RemoveAt(placing);
}

// The length is judged before the removal, unlike the boundary's: with three points or more only
// the last goes and at least two stay, with fewer the whole route goes. Only a successful removal
// ends the editing and saves.
void UndoRoutePoint(IChartToolObjects& objects)
{
    CRouteList* routes = objects.Routes();
    if (!routes) return;
    const int edited = routes->GetEditRoute();
    CRoute* route = routes->GetAt(edited);
    // An edit index that names no route ends here, before anything is changed, saved or reported.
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

bool ToolHoldsAnObject(int state) { return state != TOOL_NONE && state != TOOL_ZOOM_AREA && state != TOOL_PAN; }

ChartToolStateDef& ChartToolState()
{
    static ChartToolStateDef state;
    return state;
}

// From the cross, a change to wait returns the cross; a second wait leaves the remembered kind
// alone and returns the cross again, and so does a following change to the hand.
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
    // Without a list the answer is 0, not the 1 of a successful save.
    return list ? WriteChangedDatabase(*list) : 0;
}

}  // namespace

int IChartToolObjects::WriteRoutes() { return WriteToolDatabase(Routes()); }

int IChartToolObjects::WriteBoundaries() { return WriteToolDatabase(Boundaries()); }

int PlacingBoundaryIndex(const CBoundaryList& list)
{
    // Searched from the end, so the last one in the list wins if several have a following mark.
    for (int i = list.GetCount(); i >= 1; --i)
        if (list.GetAt(i)->LastMarkFollows()) return i;
    return 0;
}

int FollowingWaypointIndex(const CWaypointList& list)
{
    if (!list.GetFollower()) return 0;
    for (int i = list.GetCount(); i >= 1; --i)
        if (list.GetAt(i) == list.GetFollower()) return i;
    return 0;
}

int PlacingNoticeIndex(const CManualNtmList& list)
{
    if (!list.Follower()) return -1;
    // The index is unsigned, so it is compared before it is decremented: the body sees size - 1
    // down to 0, and an empty list never enters it.
    for (std::size_t i = list.size(); i-- > 0;)
        if (list[i].get() == list.Follower()) return static_cast<int>(i);
    return -1;
}

int IChartToolObjects::PlacingNoticePointCount()
{
    CManualNtmList* list = ManualNotices();
    const int placing = list ? PlacingNoticeIndex(*list) : -1;
    return placing >= 0 ? static_cast<int>((*list)[static_cast<std::size_t>(placing)]->m_points.size()) : 0;
}

void IChartToolObjects::RemovePlacingNoticePoint()
{
    CManualNtmList* list = ManualNotices();
    const int placing = list ? PlacingNoticeIndex(*list) : -1;
    if (placing < 0) return;
    ManualNtmDef& notice = *(*list)[static_cast<std::size_t>(placing)];
    if (notice.m_points.empty()) return;
    notice.m_points.pop_back();
    // The centre was worked out with the point that has just gone.
    list->ComputeCentre(placing);
}

void IChartToolObjects::RemovePlacingNotice()
{
    CManualNtmList* list = ManualNotices();
    const int placing = list ? PlacingNoticeIndex(*list) : -1;
    if (placing < 0) return;
    // The follower is a bare pointer to a notice held by the list, so it is cleared before the
    // erase takes that notice out.
    list->SetFollower(nullptr);
    list->erase(list->begin() + placing);
}

void IChartToolObjects::EndNoticeBoundary()
{
    CManualNtmList* list = ManualNotices();
    if (!list) return;
    list->SetFollower(nullptr);
    SaveManualNoticesAskedFor(*list, nullptr);
}

void IChartToolObjects::RemoveFollowingBuoy()
{
    if (CBuoys* buoys = Buoys(); buoys && buoys->Follower() >= 0) buoys->RemoveAt(buoys->Follower());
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

// Line numbers start at 1; no list, or an answer of 0 or less, becomes the -1 that means no line
// is being edited.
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
    // The list takes the point before the line, the reverse of this method's order.
    if (CEblList* list = BearingLines()) list->RemovePoint(point, line);
}

IChartToolObjects* GetChartToolObjects() { return toolObjects; }

IChartToolObjects& ChartToolObjectsOrNone()
{
    static IChartToolObjects none;
    return toolObjects ? *toolObjects : none;
}
void SetChartToolObjects(IChartToolObjects* objects) { toolObjects = objects; }

// A state without a case, such as a pan or a move tool, changes and redraws nothing.
// ChartToolState() is not touched here, so resetting the tool is left to the caller.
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
            // The count is read and the edited mark cleared while the line number is still good,
            // before any removal. A line of two points goes whole; one of five loses point 5 and
            // keeps four.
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
        if (CWaypointList* waypoints = objects.Waypoints())
            if (const int following = FollowingWaypointIndex(*waypoints); following > 0) waypoints->RemoveAt(following);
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
            // Points are numbered from 1: a prepended point floats at the front, an appended one
            // at the end. A route of fewer than two points is neither cut nor saved, but its
            // editing still ends below.
            if (CRoute* route = routes->GetAt(routes->GetEditRoute()); route && route->GetPointCount() >= 2) {
                route->DeletePoint(state == TOOL_PREPEND_ROUTE_POINTS ? 1 : route->GetPointCount(), true);
                static_cast<void>(objects.WriteRoutes());  // a failure is said by the save, naming the file
                objects.RefreshAllViews();
            }
            routes->SetEditRoute(-1);
        }
        break;
    case TOOL_ADD_NTM_BOUNDARY:
        // EndNoticeBoundary has to come last, since it clears the follower by which the steps
        // before it find the notice. Three points drop to two and the notice goes; four drop to
        // three and it stays.
        if (objects.PlacingNoticePointCount() > 0) {
            objects.RemovePlacingNoticePoint();
            if (objects.PlacingNoticePointCount() <= 2) objects.RemovePlacingNotice();
        }
        objects.EndNoticeBoundary();
        objects.RefreshAllViews();
        break;
    case TOOL_ADD_BUOY:
        objects.RemoveFollowingBuoy();
        objects.RefreshAllViews();
        break;
    default:
        break;
    }
}
