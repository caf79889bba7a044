#pragma once
// The mouse tools of the chart views: one tool state and one cursor kind for the whole
// program, so a tool started from a menu acts in whichever chart window gets the next input,
// and the undoing of a tool's unfinished object when the tool is cancelled.

#include <functional>

#include "foundation/XY.h"

class CBoundaryList;
class CBuoys;
class CManualNtmList;
class CDividerList;
class CEblList;
class CRouteList;
class CWaypointList;

// The tool states. Values 2, 6, 7, 16 and 21 to 25 are not used.
enum CHART_TOOL : int {
    TOOL_NONE = 0,
    TOOL_ZOOM_AREA = 1,
    TOOL_PAN = 3,
    TOOL_NEW_DIVIDER = 4,
    TOOL_MOVE_DIVIDER_END = 5,
    TOOL_EBL_FROM_VESSEL = 8,
    TOOL_EBL_FROM_BASE_STATION = 9,
    TOOL_EBL_FIXED = 10,
    TOOL_ADD_BOUNDARY = 11,
    TOOL_MOVE_BOUNDARY_MARK = 12,
    TOOL_ADD_WAYPOINT = 13,
    TOOL_ADD_ROUTE = 14,
    TOOL_MOVE_WAYPOINT = 15,
    TOOL_PREPEND_ROUTE_POINTS = 17,
    TOOL_APPEND_ROUTE_POINTS = 18,
    TOOL_MOVE_ROUTE_POINT = 19,
    TOOL_ANCHOR_RADIUS = 20,
    TOOL_WRECK_SEARCH_START = 26,
    TOOL_WRECK_SEARCH_RADIUS = 27,
    TOOL_MOVE_MANUAL_NTM = 28,
    TOOL_ADD_NTM_BOUNDARY = 29,
    TOOL_MOVE_NTM_BOUNDARY_POINT = 30,
    TOOL_MOVE_CASUALTY = 31,
    TOOL_ADD_BUOY = 32,
    TOOL_MOVE_BUOY = 33,
};

// Cursor kinds: 0 arrow, 1 hand, 2 wait, 3 cross, 4 size-all.
enum CURSOR_SHAPE : int { CURSOR_ARROW = 0, CURSOR_HAND = 1, CURSOR_WAIT = 2, CURSOR_CROSS = 3, CURSOR_SIZE_ALL = 4 };

// Whether a tool state works on an object of its own: a divider, bearing line, boundary,
// waypoint, route, notice, casualty or buoy being placed or moved, the anchor radius or the
// wreck search; every state but none, the zoom rectangle and a pan. Such a tool is ended
// before a command that is not only a view of the charts runs.
bool ToolHoldsAnObject(int state);

// The program-wide values shared by every chart view.
struct ChartToolStateDef {
    int tool = TOOL_NONE;
    int cursor = CURSOR_ARROW;
    int rememberedCursor = CURSOR_ARROW;  // the kind before the last change, never the wait kind
    int routeLengthBeforeAdding = 0;      // points of the route when tool 17 or 18 started
    // The boundary mark, waypoint or route point being added has followed the mouse on the
    // chart since the tool state changed or the last one was placed, so it stands where the
    // user pointed: an off-chart click places it there (CQuorlView::PlacedWhereFollowed).
    bool placingObjectOnChart = false;
    // Where the object a move tool drags stood when the move began, as its file holds it: a
    // move is saved only where a click places it, and a cancelled move puts the object back.
    tagXY moveStart{0.0, 0.0};
    // The view whose tool circle is being dragged (the wreck search's radius, tool 27, or the
    // anchor watch's, tool 20); none once the tool ends, however it ends, so that no view goes
    // on drawing a circle of a drag that is over.
    const void* toolCircleView = nullptr;
};
ChartToolStateDef& ChartToolState();

// Sets the cursor kind, remembering the current one unless it is the wait kind; returns the
// remembered kind (what a caller that showed the wait cursor passes back afterwards).
int ChangeCursorShape(ChartToolStateDef& state, int shape);

// The objects the tools edit, as the tools need them: the main frame's lists. Families whose
// lists the program does not hold yet answer "nothing there".
class IChartToolObjects {
public:
    virtual ~IChartToolObjects() = default;

    virtual CBoundaryList* Boundaries() { return nullptr; }
    virtual CWaypointList* Waypoints() { return nullptr; }
    virtual CRouteList* Routes() { return nullptr; }
    virtual CBuoys* Buoys() { return nullptr; }
    // The route dialog on a route finished with the mouse: 1 when the user confirmed it. The
    // program without its dialog keeps the route as drawn.
    virtual int EditRoute(int route) { return 1; }

    // The divider list (the main frame's) and the bearing-line list (the program's).
    virtual CDividerList* Dividers() { return nullptr; }
    virtual CEblList* BearingLines();

    // Dividers: the divider being placed, and removing the last divider.
    virtual bool HasCurrentDivider();
    virtual void RemoveLastDivider();
    // Bearing lines: the line being edited (-1 none), its positions, and removals.
    virtual int FindEditedBearingLine();
    virtual int BearingLinePointCount(int line);
    virtual void SetBearingLineEdited(int line, bool edited);
    virtual void RemoveBearingLine(int line);
    virtual void RemoveBearingLinePoint(int line, int point);
    // Manual notices: the list, the boundary points of the notice whose boundary the tool is
    // drawing (the list's follower, wherever it stands in the list), and removals of its last
    // point and of the notice itself (over the list when there is one).
    virtual CManualNtmList* ManualNotices() { return nullptr; }
    virtual int PlacingNoticePointCount();
    virtual void RemovePlacingNoticePoint();
    virtual void RemovePlacingNotice();
    // Ends the notice boundary's following point (CManualNtmList::SetFollower) and saves the
    // notices as the list then shows them.
    virtual void EndNoticeBoundary();
    // Buoy database: the buoy that follows the mouse (CBuoys::Follower) taken out.
    virtual void RemoveFollowingBuoy();

    // Saves the route or boundary database after a change; 1 on success. A save that fails is
    // said naming the file; one refused past the database's limit has been said by its writer.
    [[nodiscard]] virtual int WriteRoutes();
    [[nodiscard]] virtual int WriteBoundaries();
    // Redraws every chart view, and the one view that cancels.
    virtual void RefreshAllViews() {}
    virtual void RefreshThisView() {}
};

// The 0-based place of the notice whose boundary the tool is drawing (CManualNtmList's
// follower); -1 when none is.
int PlacingNoticeIndex(const CManualNtmList& list);
// The 1-based place of the boundary being drawn by the mouse: the one whose last mark follows
// the mouse (CBoundary::LastMarkFollows), wherever it stands in the list; 0 when none is.
int PlacingBoundaryIndex(const CBoundaryList& list);
// The 1-based place of the waypoint that follows the mouse (CWaypointList's follower); 0 none.
int FollowingWaypointIndex(const CWaypointList& list);

// The objects of the program's tools; none until the main frame sets them (the tools then
// undo nothing but the state).
IChartToolObjects* GetChartToolObjects();
// The same, or an object that holds nothing but the program's bearing lines.
IChartToolObjects& ChartToolObjectsOrNone();
void SetChartToolObjects(IChartToolObjects* objects);

// Undoes the unfinished object of a tool state (the removal the tool's first clicks made);
// `zoomRectangleInProgress` holds back the view's own redraw. Reports a failed route removal
// to the user. The object that followed the mouse was never saved; what it leaves behind is
// saved as the lists then show it (a boundary of two marks left is removed, and its file
// forgets it too), so the next start reads what the user last saw.
void UndoUnfinishedTool(int state, IChartToolObjects& objects, bool zoomRectangleInProgress);
