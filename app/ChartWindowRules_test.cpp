/*
 * Checks the plain rules for chart windows by value alone: where a saved window may be put, what
 * the captions say, and which commands are enabled or ticked. Two of the three tests walk a table
 * of cases, each with a `what` text that names the row when an expectation fails. The tests build
 * their own input and share no state, so they can run in any order.
 */
#include "app/ChartWindowRules.h"

#include <gtest/gtest.h>

namespace {

// The size has to be settled before the place, because the place depends on it: the bar saved at
// top 650 grows from 24 to 240 high, so its top must rise to 700 - 240 = 460.
TEST(ChartWindowRules, ASavedWindowPlaceIsMadeUsableWithinTheAvailableArea)
{
    // With the corner at 0,0 the largest left is 1000 less the width and the largest top 700 less
    // the height: 600 x 400 saved at 5000, 4000 lands at 400, 300.
    const WindowRect area{0, 0, 1000, 700};
    struct Case {
        const char* what;
        WindowRect saved, expected;
    } cases[] = {
        {"a good place stays", {50, 40, 600, 400}, {50, 40, 600, 400}},
        {"a tiny minimised bar grows to the minimum", {10, 650, 160, 24}, {10, 460, 320, 240}},
        {"off every screen to the right and below", {5000, 4000, 600, 400}, {400, 300, 600, 400}},
        {"off to the left and above", {-3000, -900, 600, 400}, {0, 0, 600, 400}},
        {"larger than the area", {-10, -10, 4000, 3000}, {0, 0, 1000, 700}},
        {"an empty record", {0, 0, 0, 0}, {0, 0, 320, 240}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UsableWindowRect(c.saved, area, 320, 240), c.expected) << c.what;
    // An area smaller than the minimum is filled.
    EXPECT_EQ(UsableWindowRect({0, 0, 100, 100}, {0, 0, 200, 150}, 320, 240), (WindowRect{0, 0, 200, 150}));
    // A second screen to the left of the first.
    EXPECT_EQ(UsableWindowRect({-1500, 100, 800, 600}, {-1280, 0, 1280, 1024}, 320, 240),
              (WindowRect{-1280, 100, 800, 600}));
}

TEST(ChartWindowRules, CaptionsOfWindowsAndPanes)
{
    ChartCaptionFacts chart{true, "2045", "", "Outer Approaches to the Solent", 75000, 1};
    EXPECT_EQ(ChartWindowCaption(chart), "2045 - Outer Approaches to the Solent    Scale: 1:75000    Datum: WGS84");
    EXPECT_EQ(ChartPaneCaption(chart), "2045 - Outer Approaches to the Solent    Scale: 1:75000");
    // Only a suffix that is not empty adds a space and itself after the label; the empty one above
    // left no double space.
    chart.suffix = "B";
    chart.datumFlag = 0;
    EXPECT_EQ(ChartWindowCaption(chart), "2045 B - Outer Approaches to the Solent    Scale: 1:75000    Datum: Unknown");
    EXPECT_EQ(ChartPaneCaption(chart), "2045 B - Outer Approaches to the Solent    Scale: 1:75000");
    // Label, title and scale are still filled in here, so this flag alone decides that no chart is
    // named.
    chart.open = false;
    EXPECT_EQ(ChartWindowCaption(chart), "No Chart Selected");
    EXPECT_EQ(ChartPaneCaption(chart), "");
}

TEST(ChartWindowRules, WhenTheChartWindowsCommandsAreOffered)
{
    // The zoom level stays at its default of 9, which the rules treat as 1:1; 0 is the end for
    // zooming in and 18 for zooming out.
    ChartWindowState open;
    open.chartOpen = true;
    open.vesselActive = true;
    open.tenderHasSource = true;
    open.routeDatabaseNamed = true;
    open.boundaryDatabaseNamed = true;
    ChartWindowState none;  // no chart

    struct Case {
        const char* what;
        int command;
        ChartWindowState state;
        bool enabled, checked;
    };
    // Works on a copy, so each row changes `open` in one respect and the rows after it start from
    // it unchanged.
    auto with = [](ChartWindowState s, auto change) {
        change(s);
        return s;
    };
    const Case cases[] = {
        {"zoom in at 1:1", kCmdZoomIn, open, true, false},
        {"zoom in at level 0", kCmdZoomIn, with(open, [](auto& s) { s.zoomLevel = 0; }), false, false},
        {"zoom out at level 18", kCmdZoomOut, with(open, [](auto& s) { s.zoomLevel = 18; }), false, false},
        {"zoom out at 17", kCmdZoomOut, with(open, [](auto& s) { s.zoomLevel = 17; }), true, false},
        {"1:1 at 1:1", kCmdZoomOneToOne, open, false, false},
        {"1:1 at 8", kCmdZoomOneToOne, with(open, [](auto& s) { s.zoomLevel = 8; }), true, false},
        {"zoom area on", kCmdZoomArea, with(open, [](auto& s) { s.zoomAreaTool = true; }), true, true},
        {"zoom without chart", kCmdZoomIn, none, false, false},
        {"centre on vessel", kCmdCentreOnVessel, open, true, false},
        {"centre while vessel fixed", kCmdCentreOnVessel, with(open, [](auto& s) { s.vesselFixed = true; }), false, false},
        {"tender without source", kCmdCentreOnTender, with(open, [](auto& s) { s.tenderHasSource = false; }), false, false},
        {"course to steer, vessel off", kCmdCourseToSteer, with(open, [](auto& s) { s.vesselActive = false; }), false, false},
        {"chart fixed without chart", kCmdChartFixed, none, true, true},
        {"vessel fixed marked", kCmdVesselFixed, with(open, [](auto& s) { s.vesselFixed = true; }), true, true},
        {"chart fixed while vessel fixed", kCmdChartFixed, with(open, [](auto& s) { s.vesselFixed = true; }), true, false},
        {"properties without chart", kCmdProperties, none, false, false},
        {"highlight with chart", kCmdHighlightNotes, open, true, false},
        {"route with no database name", kCmdRouteByMouse, with(open, [](auto& s) { s.routeDatabaseNamed = false; }), false, false},
        {"boundary by mouse", kCmdBoundaryByMouse, open, true, false},
        {"new window", kCmdNewWindow, none, true, false},
    };
    for (const Case& c : cases) {
        const CommandUpdate u = ChartWindowCommandUpdate(c.command, c.state);
        EXPECT_EQ(u.enabled, c.enabled) << c.what;
        EXPECT_EQ(u.checked, c.checked) << c.what;
    }
}

}  // namespace
