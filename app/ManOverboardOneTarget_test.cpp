// While Man Overboard stands the skipper sees one target, the mark: the chart draws no route in
// its followed colour (the pen the route drawing takes), the route database lists none as active and the rolling road names the
// mark alone, whether the route was followed when the mark was raised or activated from the
// Routes menu meanwhile. Once Man Overboard is cleared that route is followed, drawn and listed
// active, and its legs are on the road.
#include "app/ChildFrame.h"
#include "app/DemoFrameTestSupport.h"
#include "app/FrameMonitors.h"
#include "app/MainFrame.h"
#include "app/ObjectCommands.h"
#include "app/PlacedChartFrameTest.h"
#include "chartview/QuorlView.h"
#include "controls/ListCtrl.h"
#include "foundation/DataFolders.h"
#include "foundation/DisplayMode.h"
#include "instruments/Gps.h"
#include "instruments/Vessel.h"
#include "outside/guidance/GuidancePanes.h"
#include "outside/notifex/Notifex.h"
#include "routes/Route.h"
#include "routes/RouteList.h"
#include "routes/Waypoint.h"
#include "routes/WaypointList.h"
#include "routes/qt/RteListDlg.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kManOverboardCommand = 32847;
constexpr int kViewRouteDatabase = 32814;
constexpr int kActiveColumn = 2;
// The route's two colours, as the chart's day mode draws them.
constexpr std::uint32_t kNormalColour = 0x00C801C8;  // 0x00BBGGRR
constexpr std::uint32_t kActiveColour = 0x0003C801;

class ManOverboardOneTargetTest : public PlacedChartFrameTest {
protected:
    void TearDown() override
    {
        GetRouteList().SetActiveRoute(-1);
        PlacedChartFrameTest::TearDown();
    }

    static CQuorlView& View(CMainFrame& frame) { return *frame.GetActiveChartFrame()->GetQuorlView(); }

    static tagXY At(CMainFrame& frame, QPoint point)
    {
        tagXY at{};
        EXPECT_TRUE(View(frame).PositionAt(point, at, true)) << point.x() << "," << point.y();
        return at;
    }

    // The colour the chart draws the route's line in: the pen the route drawing takes.
    static std::uint32_t DrawnColour() { return GetRouteList().GetAt(1)->routePen.colour; }

    // The Active column of the route's row in Routes > View Database.
    static std::string ListedActive(CMainFrame& frame)
    {
        std::string shown = "no window";
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<CRteListDlg*>(QApplication::activeModalWidget())) {
                shown = dialog->List()->GetItemText(0, kActiveColumn);
                dialog->reject();
            }
        });
        EXPECT_TRUE(ChooseMenuCommand(frame, kViewRouteDatabase));
        return shown;
    }

    static std::vector<std::string> RoadNames(CMainFrame& frame)
    {
        std::vector<std::string> names;
        for (const CRollingRoadPane::Leg& leg : frame.GetMonitors()->RollingRoad()->Legs())
            names.push_back(leg.name);
        return names;
    }
};

}  // namespace

TEST_F(ManOverboardOneTargetTest, TheMarkIsTheOneTargetShownUntilItIsCleared)
{
    const struct {
        const char* what;
        bool followedBefore;  // the route followed when the mark is raised, else activated meanwhile
    } cases[] = {{"a route activated from the Routes menu meanwhile", false},
                 {"the route followed when the mark was raised", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto frame = StartedChartFrame();
        ASSERT_NE(frame->GetActiveChartFrame(), nullptr);
        QCoreApplication::processEvents();
        CVessel& vessel = *frame->GetVessel();
        vessel.active = true;
        vessel.recentreVesselOnScreen = false;
        frame->UpdateManOverboardButton();
        QAction* mob = frame->FindCommand(kManOverboardCommand);
        ASSERT_NE(mob, nullptr);
        const auto fix = [&](QPoint point) {
            const tagXY at = At(*frame, point);
            frame->GetGps()->SetFix(at.y, at.x, 0.0, 1, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0);
            frame->GetSentenceDispatch()->ProcessNewPosition();
            QCoreApplication::processEvents();
        };

        // "North", two points across the chart, in colours of its own and wide enough to see.
        GetRouteList().RemoveAll();
        GetRouteList().name = "MOBTEST";  // an open database, which Routes > View Database views
        CRoute north;
        north.name = "North";
        for (const auto& [name, point] : {std::pair{"SOUTH", QPoint(150, 330)}, std::pair{"NORTH", QPoint(450, 80)}}) {
            CWaypoint w;
            w.name = name;
            w.position = At(*frame, point);
            north.AppendPoint(w);
        }
        north.SetLineWidth(4);
        north.SetColour(kNormalColour, false);
        north.SetColour(kActiveColour, true);
        ASSERT_EQ(GetRouteList().Add(north), 1);
        fix({300, 350});
        ASSERT_EQ(DrawnColour(), GetDisplayModeColour(kNormalColour));

        const auto activate = [&] { ASSERT_TRUE(ChooseMenuCommand(*frame, objcommands::kActivateRoute)); };
        if (c.followedBefore) {
            activate();
            fix({300, 350});
            ASSERT_EQ(DrawnColour(), GetDisplayModeColour(kActiveColour));
            ASSERT_EQ(RoadNames(*frame), (std::vector<std::string>{"SOUTH", "NORTH"}));
        }
        mob->trigger();
        ASSERT_TRUE(vessel.IsManOverboard());
        if (!c.followedBefore)
            activate();
        fix({310, 340});

        EXPECT_EQ(vessel.GetActiveWaypoint(), &vessel.GetMobWaypoint());
        EXPECT_EQ(DrawnColour(), GetDisplayModeColour(kNormalColour)) << "the route is drawn as followed";
        EXPECT_EQ(ListedActive(*frame), "No");
        EXPECT_EQ(RoadNames(*frame), std::vector<std::string>{"MOB"});

        // Cleared: the route is followed, drawn and listed active, its legs on the road.
        sink.Script({notifex::kYes});
        mob->trigger();
        ASSERT_FALSE(vessel.IsManOverboard());
        fix({310, 340});
        ASSERT_NE(vessel.GetActiveRoute(), nullptr);
        EXPECT_EQ(vessel.GetActiveRoute()->name, "North");
        ASSERT_NE(vessel.GetActiveWaypoint(), nullptr);
        EXPECT_NE(vessel.GetActiveWaypoint(), &vessel.GetMobWaypoint());
        EXPECT_TRUE(vessel.GetActiveWaypoint()->active);
        EXPECT_EQ(DrawnColour(), GetDisplayModeColour(kActiveColour)) << "the route is not drawn as followed";
        EXPECT_EQ(ListedActive(*frame), "Yes");
        EXPECT_EQ(RoadNames(*frame), (std::vector<std::string>{"SOUTH", "NORTH"}));
        frame->StopEverything();
        GetRouteList().RemoveAll();
        GetRouteList().SetActiveRoute(-1);
        GetRouteList().name.clear();
    }
}
