#pragma once
// For tests that work on the chart with the mouse: a frame the test starts, whose chart windows
// are the program's chart views on one placed chart (1111, 1:50,000, 600 x 400 pixels), with the
// waypoint, route and boundary databases in this drive's folders as the start-up names them and
// their lists empty before and after each test.
#include "app/ChildFrame.h"
#include "app/FrameStartTest.h"
#include "app/MainFrame.h"
#include "charts/CatalogueTestCharts.h"
#include "charts/qt/ChartWindows.h"
#include "chartview/QuorlView.h"
#include "foundation/DataFolders.h"
#include "instruments/SerialDevice.h"
#include "instruments/Vessel.h"
#include "outside/notifex/Notifex.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

#include <QCoreApplication>
#include <QPoint>

#include <memory>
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
    // A frame started as the program starts, on the serial ports of `ports` (the fake system's
    // by default), 1000 x 800 and shown, with the chart's window (the start's own, or the chart
    // opened as at a first start).
    std::unique_ptr<CMainFrame> StartedChartFrame(ISerialSystem* ports = nullptr)
    {
        auto frame = MakeFrame();
        if (ports)
            frame->SetSerialSystem(ports);
        frame->resize(1000, 800);
        frame->show();
        EXPECT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
        if (!frame->GetActiveChartFrame())
            frame->OpenStartCharts();
        EXPECT_NE(frame->GetActiveChartFrame(), nullptr);
        return frame;
    }

    // The same, the vessel active and left where it is on the screen.
    std::unique_ptr<CMainFrame> StartedFrame(ISerialSystem* ports = nullptr)
    {
        auto frame = StartedChartFrame(ports);
        QCoreApplication::processEvents();
        frame->GetVessel()->active = true;
        frame->GetVessel()->recentreVesselOnScreen = false;
        return frame;
    }

    static CQuorlView& View(CMainFrame& frame) { return *frame.GetActiveChartFrame()->GetQuorlView(); }

    // The frame closed as the skipper closes it (the exit question answered Yes) and the program
    // started again as a next start does, its lists empty and unnamed until the start reads them.
    std::unique_ptr<CMainFrame> ClosedAndStartedAgain(std::unique_ptr<CMainFrame> frame)
    {
        sink.Script({notifex::kYes});
        EXPECT_TRUE(frame->close());
        frame->StopEverything();
        frame.reset();
        EmptyLists();
        GetWaypointList().name.clear();
        GetRouteList().name.clear();
        GetBoundaryList().name.clear();
        auto again = MakeFrame();
        EXPECT_EQ(again->StartUp(StartConfiguration::Standard), 1);
        return again;
    }

    // The position at a point of the frame's chart window.
    static tagXY At(CMainFrame& frame, QPoint point)
    {
        tagXY at{};
        EXPECT_TRUE(View(frame).PositionAt(point, at, true)) << point.x() << "," << point.y();
        return at;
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
