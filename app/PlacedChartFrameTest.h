#pragma once
// For tests that work on the chart with the mouse: a frame the test starts, whose chart windows
// are the program's chart views on one placed chart (1111, 1:50,000, 600 x 400 pixels), with the
// waypoint, route and boundary databases in this drive's folders as the start-up names them and
// their lists empty before and after each test.
#include "app/FrameStartTest.h"
#include "charts/CatalogueTestCharts.h"
#include "charts/qt/ChartWindows.h"
#include "chartview/QuorlView.h"
#include "foundation/DataFolders.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

#include <string>
#include <gtest/gtest.h>

class PlacedChartFrameTest : public FrameStartTest {
protected:
    void SetUp() override
    {
        FrameStartTest::SetUp();
        CQuorlView::UseForChartWindows();
        std::string error;
        ASSERT_TRUE(charttest::InstallPlacedChart("1111", 50000, 600, 400, &error)) << error;
        savedRouteFolder_ = GetRouteDatabaseFolder();
        SetRouteDatabaseFolder(GetRoutesFolder());
        SetWaypointDatabaseFolder(GetWaypointsFolder());
        SetBoundaryFolder(GetBoundariesFolder());
        EmptyLists();
    }
    void TearDown() override
    {
        EmptyLists();
        GetWaypointList().name.clear();
        GetBoundaryList().name.clear();
        SetRouteDatabaseFolder(savedRouteFolder_);
        SetChartViewFactory(nullptr);
        FrameStartTest::TearDown();
    }
    static void EmptyLists()
    {
        GetWaypointList().RemoveAll();
        GetRouteList().RemoveAll();
        GetBoundaryList().RemoveAll();
    }

private:
    std::string savedRouteFolder_;
};
