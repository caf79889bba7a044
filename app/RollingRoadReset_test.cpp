// Choosing another point of the followed route in the Routes menu's "Activate Waypoint" resets
// the rolling road at once (the legs of the point left go), and the next processed position
// loads the active route's legs again.
#include "app/FrameMonitors.h"
#include "app/FrameTestFixture.h"
#include "app/MainFrame.h"
#include "app/NmeaTestSentences.h"
#include "app/ObjectCommands.h"
#include "app/SentenceDispatch.h"
#include "controls/ListCtrl.h"
#include "foundation/DelimitedText.h"
#include "foundation/RegisteredMessages.h"
#include "instruments/InputMessages.h"
#include "instruments/ReceiveBuffer.h"
#include "instruments/Vessel.h"
#include "outside/guidance/GuidancePanes.h"
#include "platform/qt/MessagePosting.h"
#include "routes/Route.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "routes/qt/ActivationDlg.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr std::uint16_t kGpsPort = 3;

class RollingRoadReset : public FrameTestFixture {
protected:
    void TearDown() override
    {
        GetRouteList().RemoveAll();
        GetWaypointList().RemoveAll();
        FrameTestFixture::TearDown();
    }

    // A fix at 50 42' N 1 18' W through the frame's receive path, processed as a new position.
    static void Fix(CMainFrame& frame)
    {
        std::string rmc = "$GPRMC,120000.00,A,5042.0000,N,00118.0000,W,5.0,000.0,151226,,,A";
        AppendNmeaChecksum(rmc);
        auto buffer = std::make_shared<CReceiveBuffer>();
        buffer->Write(rmc + "\r\n");
        platform::qt::SendRegisteredMessage(&frame, UM_RECEIVE_DATA, kGpsPort, 0, std::any(ReceiveBufferPtr(buffer)));
        frame.GetSentenceDispatch()->ProcessNewPosition();
    }

    static void Trigger(CMainFrame& frame, int command)
    {
        QAction* action = frame.FindMenuCommand(command);
        ASSERT_NE(action, nullptr);
        emit qobject_cast<QMenu*>(action->parent())->aboutToShow();
        action->trigger();
    }
};

TEST_F(RollingRoadReset, AnotherPointOfTheFollowedRouteResetsTheRoadAtOnce)
{
    CMainFrame frame(nullptr, &profile);
    frame.SwitchGpsModeOn();
    CVessel& vessel = *frame.GetVessel();
    vessel.active = true;
    vessel.recentreVesselOnScreen = false;

    // "North" with a third point beyond NORTH, activated from the Routes menu; a first fix
    // loads its three legs into the road.
    CRoute north = NorthRoute();
    CWaypoint beyond;
    beyond.name = "BEYOND";
    beyond.position = {-1.3 / 57.29577951, 50.9 / 57.29577951};
    north.AppendPoint(beyond);
    CRouteList& routes = GetRouteList();
    routes.Add(north);
    Trigger(frame, objcommands::kActivateRoute);
    CRoute& route = *routes.GetAt(1);
    ASSERT_EQ(vessel.GetActiveRoute(), &route);
    Fix(frame);
    const CRollingRoadPane& road = *frame.GetMonitors()->RollingRoad();
    ASSERT_EQ(road.Legs().size(), 3u);

    // "Activate Waypoint": BEYOND, the third row, chosen in the dialog.
    bool answered = false;
    QTimer::singleShot(0, [&answered] {
        if (auto* dialog = qobject_cast<CActivateWaypointDlg*>(QApplication::activeModalWidget())) {
            dialog->List()->ClearSelection();  // the active point is shown selected
            dialog->List()->SelectItem(2, true);
            dialog->OnOk();
            answered = true;
        }
    });
    Trigger(frame, objcommands::kActivateRouteWaypoint);
    ASSERT_TRUE(answered);
    EXPECT_EQ(route.activePoint, 3);
    EXPECT_EQ(vessel.GetActiveWaypoint(), &route.GetPointAt(3)->waypoint);
    EXPECT_TRUE(road.Legs().empty()) << "the road kept the legs of the point left";

    // The next processed position loads the route's legs again.
    Fix(frame);
    ASSERT_EQ(road.Legs().size(), 3u);
    EXPECT_EQ(road.Legs()[2].name, "BEYOND");
}

}  // namespace
