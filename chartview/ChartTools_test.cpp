/*
 * Checks how the cursor kind is remembered and what cancelling a tool removes, keeps, saves and
 * redraws. The cancel tests fill a FakeObjects, hand it to UndoUnfinishedTool and read the outcome
 * from its lists and counters. Boundaries, waypoints and routes are real lists, so the code that
 * finds and removes their items runs too, while dividers, bearing lines, notices and buoys are
 * reduced to numbers and a call log. Where one fake serves two cancels, the second starts from
 * what the first left behind.
 */
#include "chartview/ChartTools.h"

#include "outside/notifex/RecordingSink.h"
#include "routes/Boundary.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// The main frame's lists as the tools see them, with counters for the families the program
// does not hold as lists yet.
struct FakeObjects : IChartToolObjects {
    CBoundaryList boundaries;
    CWaypointList waypoints;
    CRouteList routes;
    bool currentDivider = false;
    int dividersRemoved = 0;
    // With -1 no line is being edited, so a bearing-line cancel only redraws until a test sets
    // this.
    int eblLine = -1, eblPoints = 0;
    // Kept in call order, so a test can tell that editing ended before anything was removed.
    std::vector<std::string> eblCalls;
    int noticePoints = 0, noticesRemoved = 0;
    int buoys = 0;
    int routesWritten = 0, allRefreshed = 0, thisRefreshed = 0;

    CBoundaryList* Boundaries() override { return &boundaries; }
    CWaypointList* Waypoints() override { return &waypoints; }
    CRouteList* Routes() override { return &routes; }
    bool HasCurrentDivider() override { return currentDivider; }
    // Only counts; the current divider flag stays set, so a second cancel on the same fake finds a
    // divider again.
    void RemoveLastDivider() override { ++dividersRemoved; }
    int FindEditedBearingLine() override { return eblLine; }
    int BearingLinePointCount(int) override { return eblPoints; }
    void SetBearingLineEdited(int, bool edited) override { eblCalls.push_back(edited ? "edited" : "not edited"); }
    void RemoveBearingLine(int) override { eblCalls.push_back("line"); }
    void RemoveBearingLinePoint(int, int point) override { eblCalls.push_back("point " + std::to_string(point)); }
    // EndNoticeBoundary keeps its base version, which finds no list because ManualNotices stays
    // null, so cancelling a notice here saves nothing.
    int PlacingNoticePointCount() override { return noticePoints; }
    void RemovePlacingNoticePoint() override { --noticePoints; }
    void RemovePlacingNotice() override { ++noticesRemoved; }
    void RemoveFollowingBuoy() override { buoys = buoys > 0 ? buoys - 1 : 0; }
    // The comma counts the call and then answers 1, a successful save, without writing a file.
    int WriteRoutes() override { return ++routesWritten, 1; }
    void RefreshAllViews() override { ++allRefreshed; }
    void RefreshThisView() override { ++thisRefreshed; }

    void AddBoundary(int marks)
    {
        CBoundary boundary;
        for (int i = 0; i < marks; ++i) boundary.AddMark(BoundaryMarkDef{});
        boundaries.Add(boundary);
        // Being drawn: its last mark follows the mouse.
        boundaries.GetAt(boundaries.GetCount())->SetLastMarkFollows(true);
    }
    // Points lie 0.01 apart in x, starting at 0, so the positions left show which end was cut. The
    // new route becomes the edited one; places start at 1, so the new count is its place.
    void AddRoute(int points)
    {
        CRoute route;
        for (int i = 0; i < points; ++i) {
            CWaypoint w;
            w.position = {0.01 * i, 0.9};
            route.AppendPoint(w);
        }
        routes.Add(route);
        routes.SetEditRoute(routes.GetCount());
    }
};

}  // namespace

TEST(ChartToolState, WaitCursorIsNeverRemembered)
{
    ChartToolStateDef state;
    state.cursor = CURSOR_CROSS;
    EXPECT_EQ(ChangeCursorShape(state, CURSOR_WAIT), CURSOR_CROSS);
    EXPECT_EQ(ChangeCursorShape(state, CURSOR_WAIT), CURSOR_CROSS) << "a second wait returns the same";
    EXPECT_EQ(ChangeCursorShape(state, CURSOR_HAND), CURSOR_CROSS) << "leaving the wait keeps the old one";
    EXPECT_EQ(state.cursor, CURSOR_HAND);
    // The hand is remembered now, because the cursor had already left the wait kind before this
    // change.
    EXPECT_EQ(ChangeCursorShape(state, CURSOR_ARROW), CURSOR_HAND);
}

// Takes both sides of the limit: losing one mark leaves two of three, which is too few for a
// boundary, but three of four, which is enough.
TEST(CancelTool, BoundaryOfThreeMarksGoesWholeAndOfFourKeepsThree)
{
    FakeObjects three;
    three.AddBoundary(3);
    UndoUnfinishedTool(TOOL_ADD_BOUNDARY, three, false);
    EXPECT_EQ(three.boundaries.GetCount(), 0);
    EXPECT_EQ(three.allRefreshed, 1);

    FakeObjects four;
    four.AddBoundary(4);
    UndoUnfinishedTool(TOOL_ADD_BOUNDARY, four, false);
    ASSERT_EQ(four.boundaries.GetCount(), 1);
    EXPECT_EQ(four.boundaries.GetAt(1)->GetMarkCount(), 3);

    FakeObjects none;
    UndoUnfinishedTool(TOOL_ADD_BOUNDARY, none, false);  // nothing to undo, nothing breaks
    // The redraw does not depend on something having been removed.
    EXPECT_EQ(none.allRefreshed, 1);
}

// Also checks that both outcomes end the editing and write the routes exactly once.
TEST(CancelTool, RouteOfTwoPointsGoesWholeAndOfThreeLosesItsLastPoint)
{
    FakeObjects two;
    two.AddRoute(2);
    UndoUnfinishedTool(TOOL_ADD_ROUTE, two, false);
    EXPECT_EQ(two.routes.GetCount(), 0);
    EXPECT_EQ(two.routes.GetEditRoute(), -1);
    EXPECT_EQ(two.routesWritten, 1);

    FakeObjects three;
    three.AddRoute(3);
    UndoUnfinishedTool(TOOL_ADD_ROUTE, three, false);
    ASSERT_EQ(three.routes.GetCount(), 1);
    EXPECT_EQ(three.routes.GetAt(1)->GetPointCount(), 2);
    EXPECT_EQ(three.routes.GetEditRoute(), -1);
    EXPECT_EQ(three.routesWritten, 1);
    EXPECT_EQ(three.allRefreshed, 1);
}

TEST(CancelTool, WithoutARouteBeingEditedNothingIsRemovedOrReported)
{
    // Collects the message boxes, so that an empty collection shows a missing route is not
    // reported as a failed removal.
    notifex::RecordingSink sink;
    FakeObjects objects;
    objects.AddRoute(3);
    objects.routes.SetEditRoute(5);  // no such route
    UndoUnfinishedTool(TOOL_ADD_ROUTE, objects, false);
    EXPECT_TRUE(sink.boxes.empty());
    EXPECT_EQ(objects.routes.GetAt(1)->GetPointCount(), 3);
    EXPECT_EQ(objects.routesWritten, 0);

    // A route with no points cannot lose its last point, and so the whole route is removed.
    FakeObjects empty;
    CRoute route;
    empty.routes.Add(route);
    empty.routes.SetEditRoute(1);
    UndoUnfinishedTool(TOOL_ADD_ROUTE, empty, false);
    EXPECT_EQ(empty.routes.GetCount(), 0);
}

// Each block starts with a fresh fake, so the counts it expects begin at zero.
TEST(CancelTool, TableOfTheOtherTools)
{
    {
        FakeObjects o;
        o.currentDivider = true;
        UndoUnfinishedTool(TOOL_NEW_DIVIDER, o, false);
        EXPECT_EQ(o.dividersRemoved, 1);
        EXPECT_EQ(o.thisRefreshed, 1);
        // The divider is removed again here, but the flag holds back the redraw, so the count
        // stays at the 1 of the first cancel.
        UndoUnfinishedTool(TOOL_NEW_DIVIDER, o, true);
        EXPECT_EQ(o.thisRefreshed, 1) << "no redraw while a zoom rectangle is dragged";
    }
    {
        FakeObjects o;
        o.eblLine = 2;
        // Two points are below the three needed to lose just one, so the line goes whole.
        o.eblPoints = 2;
        UndoUnfinishedTool(TOOL_EBL_FIXED, o, false);
        EXPECT_EQ(o.eblCalls, (std::vector<std::string>{"not edited", "line"}));
        o.eblCalls.clear();
        // With five points only the last one, number 5, goes.
        o.eblPoints = 5;
        UndoUnfinishedTool(TOOL_EBL_FROM_VESSEL, o, false);
        EXPECT_EQ(o.eblCalls, (std::vector<std::string>{"not edited", "point 5"}));
    }
    {
        FakeObjects o;
        CWaypoint w;
        o.waypoints.Add(w);
        o.waypoints.Add(w);
        // The second of two equal waypoints follows the mouse, so one must remain after the
        // cancel.
        o.waypoints.SetFollower(o.waypoints.GetAt(2));
        UndoUnfinishedTool(TOOL_ADD_WAYPOINT, o, false);
        EXPECT_EQ(o.waypoints.GetCount(), 1);
    }
    {
        FakeObjects o;
        // The fake's count drops from 3 to 2 before it is tested against the limit, so the notice
        // goes as well.
        o.noticePoints = 3;
        UndoUnfinishedTool(TOOL_ADD_NTM_BOUNDARY, o, false);
        EXPECT_EQ(o.noticePoints, 2);
        EXPECT_EQ(o.noticesRemoved, 1);
        // Four points drop to three, and the removal count stays at the 1 of the cancel above.
        o.noticePoints = 4;
        UndoUnfinishedTool(TOOL_ADD_NTM_BOUNDARY, o, false);
        EXPECT_EQ(o.noticesRemoved, 1);
    }
    {
        FakeObjects o;
        o.buoys = 2;
        UndoUnfinishedTool(TOOL_ADD_BUOY, o, false);
        EXPECT_EQ(o.buoys, 1);
        o.buoys = 0;
        UndoUnfinishedTool(TOOL_ADD_BUOY, o, false);
        EXPECT_EQ(o.buoys, 0);
    }
    // Points added to either end of an edited route: the floating point goes, the points
    // placed stay, and the route is saved as it then stands.
    for (const auto& [state, first, last] : {std::tuple{TOOL_PREPEND_ROUTE_POINTS, 0.01, 0.03},
                                             std::tuple{TOOL_APPEND_ROUTE_POINTS, 0.0, 0.02}}) {
        FakeObjects o;
        // The points lie at x 0, 0.01, 0.02 and 0.03. Prepending cuts the first, leaving 0.01 to
        // 0.03; appending cuts the last, leaving 0 to 0.02.
        o.AddRoute(4);
        UndoUnfinishedTool(state, o, false);
        const CRoute& route = *o.routes.GetAt(1);
        EXPECT_EQ(o.routes.GetEditRoute(), -1) << state;
        ASSERT_EQ(route.GetPointCount(), 3) << state;
        EXPECT_NEAR(route.GetPointAt(1)->waypoint.position.x, first, 1e-12) << state;
        EXPECT_NEAR(route.GetPointAt(3)->waypoint.position.x, last, 1e-12) << state;
        EXPECT_EQ(o.routesWritten, 1) << state;
    }
    // None of these states has an undo, and 99 is no tool state at all. The edited route and the
    // buoy are there so that a removal made by mistake would show.
    for (int state : std::initializer_list<int>{TOOL_NONE, TOOL_PAN, TOOL_MOVE_WAYPOINT, TOOL_MOVE_BUOY, 99}) {
        FakeObjects o;
        o.AddRoute(3);
        o.buoys = 1;
        UndoUnfinishedTool(state, o, false);
        EXPECT_EQ(o.routes.GetAt(1)->GetPointCount(), 3) << state;
        EXPECT_EQ(o.buoys, 1) << state;
        EXPECT_EQ(o.allRefreshed, 0) << state;
    }
}
