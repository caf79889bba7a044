// Waypoints added by mouse as a skipper adds them: Add Waypoint > By Mouse with "Allow Multiple
// Waypoints", clicks on the chart, the mouse left resting somewhere, then the program closed
// and started again. The waypoint that follows the mouse is shown but never saved.
#include "app/DemoFrameTestSupport.h"
#include "app/ChildFrame.h"
#include "app/MouseForTests.h"
#include "app/ObjectCommands.h"
#include "app/PlacedChartFrameTest.h"
#include "charts/ChartNames.h"
#include "chartview/ChartTools.h"
#include "chartview/QuorlView.h"
#include "foundation/DataFolders.h"
#include "routes/WaypointList.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using mouse_test::Click;
using mouse_test::Send;

// The positions of the waypoint database file as the list names it.
std::vector<tagXY> StoredPositions(const std::string& name)
{
    CWaypointList stored;
    stored.name = name;
    std::vector<tagXY> at;
    if (stored.Read() == 1)
        for (int i = 1; i <= stored.GetCount(); ++i) at.push_back(stored.GetAt(i)->position);
    stored.RemoveAll();
    return at;
}

class WaypointsByMouseTest : public PlacedChartFrameTest {
protected:
    void SetUp() override
    {
        PlacedChartFrameTest::SetUp();
        GetWaypointList().SetFileName("WDB1");
    }
};

}  // namespace

TEST_F(WaypointsByMouseTest, TheWaypointFollowingTheMouseIsNeverSavedNorBackAfterARestart)
{
    ASSERT_TRUE(ProgramOptions.AllowMultipleWaypoints);
    const QPoint a(60, 50), b(160, 140), resting(260, 70);
    tagXY atA, atB;
    {
        auto frame = MakeFrame();
        CQuorlView* view = mouse_test::ShowWithStartCharts(*frame);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->PositionAt(a, atA, true));
        ASSERT_TRUE(view->PositionAt(b, atB, true));

        ASSERT_TRUE(ChooseMenuCommand(*frame, objcommands::kAddWaypointByMouse));
        ASSERT_EQ(CQuorlView::GetToolState(), TOOL_ADD_WAYPOINT);
        Click(*view, a);
        Click(*view, b);
        Send(*view, QEvent::MouseMove, resting);  // the third follows the mouse and rests here
        ASSERT_EQ(GetWaypointList().GetCount(), 3) << "the follower is shown with the placed two";
        EXPECT_EQ(StoredPositions("WDB1").size(), 2u) << "saved while the tool runs";

        // Closed through the program's own shut-down, the tool still running.
        sink.Script({notifex::kYes});
        EXPECT_TRUE(frame->close());
        frame->StopEverything();
    }
    const std::vector<tagXY> stored = StoredPositions("WDB1");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_NEAR(stored[0].x, atA.x, 1e-9);
    EXPECT_NEAR(stored[0].y, atA.y, 1e-9);
    EXPECT_NEAR(stored[1].x, atB.x, 1e-9);
    EXPECT_NEAR(stored[1].y, atB.y, 1e-9);

    // The next start reads the two back, and no third.
    GetWaypointList().RemoveAll();
    GetWaypointList().name.clear();
    auto again = MakeFrame();
    ASSERT_EQ(again->StartUp(StartConfiguration::Standard), 1);
    EXPECT_EQ(again->GetStartUpReport().waypointRead, 1);
    EXPECT_EQ(GetWaypointList().name, "WDB1");
    EXPECT_EQ(GetWaypointList().GetCount(), 2);
    again->StopEverything();
}
