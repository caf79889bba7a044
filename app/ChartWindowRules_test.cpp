#include "app/ChartWindowRules.h"

#include <gtest/gtest.h>

namespace {

TEST(ChartWindowRules, CaptionsOfWindowsAndPanes)
{
    ChartCaptionFacts chart{true, "2045", "", "Outer Approaches to the Solent", 75000, 1};
    EXPECT_EQ(ChartWindowCaption(chart), "2045 - Outer Approaches to the Solent    Scale: 1:75000    Datum: WGS84");
    EXPECT_EQ(ChartPaneCaption(chart), "2045 - Outer Approaches to the Solent    Scale: 1:75000");
    chart.suffix = "B";
    chart.datumFlag = 0;
    EXPECT_EQ(ChartWindowCaption(chart), "2045 B - Outer Approaches to the Solent    Scale: 1:75000    Datum: Unknown");
    EXPECT_EQ(ChartPaneCaption(chart), "2045 B - Outer Approaches to the Solent    Scale: 1:75000");
    chart.open = false;
    EXPECT_EQ(ChartWindowCaption(chart), "No Chart Selected");
    EXPECT_EQ(ChartPaneCaption(chart), "");
}

TEST(ChartWindowRules, WhenTheChartWindowsCommandsAreOffered)
{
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
