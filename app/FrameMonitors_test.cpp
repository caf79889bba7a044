// The main frame's live panes fed through the sentence dispatch: each sits in its dockable pane
// and shows what the received lines brought.
#include "app/AisTestSentences.h"
#include "app/FrameLayout.h"
#include "app/FrameMonitors.h"
#include "app/FrameTestFixture.h"
#include "app/MainFrame.h"
#include "app/QuorlStatusBar.h"
#include "app/StatusBarText.h"
#include "controls/DockablePane.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/DelimitedText.h"
#include "foundation/NotAvailable.h"
#include "foundation/ProgramOptions.h"
#include "foundation/RegisteredMessages.h"
#include "platform/qt/MessagePosting.h"
#include "instruments/AisPayload.h"
#include "instruments/Vessel.h"
#include "outside/aislib/AisPanes.h"
#include "outside/depthex/EchoSounderPane.h"
#include "outside/guidance/GuidancePanes.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/panes/ValueRows.h"
#include "outside/zivav/LargePanes.h"
#include "routes/Route.h"
#include "routes/RouteList.h"
#include "routes/Waypoint.h"

#include <QCoreApplication>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

std::string Sentence(std::string body)
{
    AppendNmeaChecksum(body);
    return body;
}

class FrameMonitorsTest : public FrameTestFixture {
protected:
    void SetUp() override
    {
        FrameTestFixture::SetUp();
        ProgramOptions.WindowTabMode = 0;
        GetRouteList().RemoveAll();
    }
};

TEST_F(FrameMonitorsTest, ReceivedLinesReachThePanesInTheirDocks)
{
    CMainFrame frame(nullptr, &profile);
    CFrameMonitors* monitors = frame.GetMonitors();
    ASSERT_NE(monitors, nullptr);
    using namespace framelayout;
    EXPECT_EQ(frame.GetPane(kAisTargetsPane)->widget(), monitors->AisTargets());
    EXPECT_EQ(frame.GetPane(kAisPane)->widget(), monitors->AisTarget());
    EXPECT_EQ(frame.GetPane(kLargeAisPane)->widget(), monitors->LargeAis());
    EXPECT_EQ(frame.GetPane(kLargeGpsPane)->widget(), monitors->LargeGps());
    EXPECT_EQ(frame.GetPane(kArpaTargetsPane)->widget(), monitors->ArpaTargets());
    EXPECT_EQ(frame.GetPane(kEchoSounderPane)->widget(), monitors->EchoSounder());
    EXPECT_EQ(frame.GetPane(kLeftRightPane)->widget(), monitors->LeftRight());
    EXPECT_EQ(frame.GetPane(kRollingRoadPane)->widget(), monitors->RollingRoad());

    CSentenceDispatch& dispatch = *frame.GetSentenceDispatch();
    dispatch.DispatchSentence(4, Sentence("$GPGGA,123519,5040.000,N,00118.000,W,1,08,0.9,5.4,M,46.9,M,,"));
    EXPECT_NE(monitors->LargeGps()->Rows().Value(CLargeGpsPane::kLatitude), QStringLiteral("-"));

    dispatch.DispatchSentence(8, Sentence("$SDDPT,7.5,0.0"));
    EXPECT_EQ(monitors->EchoSounder()->Rows().Value(CEchoSounderPane::kDepth), QStringLiteral("7.5 m"));

    dispatch.DispatchSentence(6, AisPositionSentence(244123456, 50.7, -1.3));
    dispatch.DispatchSentence(6, AisPositionSentence(235000002, 50.6, -1.2));
    EXPECT_EQ(monitors->AisTargets()->rowCount(), 2);
    EXPECT_EQ(monitors->AisTarget()->Mmsi(), 0);  // none selected yet

    // Choosing a row selects the target; its next report reaches the target panes.
    CAis& ais = *frame.GetAis();
    emit monitors->AisTargets()->cellDoubleClicked(monitors->AisTargets()->RowOf(235000002), 0);
    ASSERT_NE(ais.GetSelectedTarget(), nullptr);
    EXPECT_EQ(ais.GetSelectedTarget()->MMSI, 235000002);
    EXPECT_EQ(monitors->AisTarget()->Mmsi(), 235000002);
    dispatch.DispatchSentence(6, AisPositionSentence(244123456, 50.71, -1.3));
    EXPECT_EQ(monitors->LargeAis()->Mmsi(), 235000002);  // another station's report changes nothing there

    dispatch.DispatchSentence(5, Sentence("$RATTM,03,2.0,045.0,T,10.0,090.0,T,0.5,12.0,N,FERRY,T,,123519.00,A"));
    ASSERT_EQ(frame.GetArpa()->GetCount(), 1);
    EXPECT_EQ(monitors->ArpaTargets()->RowOf(3), 0);

    // A target sent by a pane (no chart window to go to): the panes show the selection.
    monitors->AisTarget()->Clear();
    const CAisTarget* sent = ais.GetSelectedTarget();
    EXPECT_EQ(platform::qt::SendRegisteredMessage(&frame, UM_AIS_TARGET_DATA, 0, 1, std::any(sent)), 1);
    EXPECT_EQ(monitors->AisTarget()->Mmsi(), 235000002);

    // The chosen AIS pane follows the selection when asked to; without a selection it goes.
    frame.show();
    frame.GetPane(kAisPane)->hide();
    frame.GetPane(kLargeAisPane)->hide();
    monitors->UpdateAisPanes(false, false);
    EXPECT_FALSE(frame.GetPane(kAisPane)->isVisible());
    monitors->UpdateAisPanes(true, true);
    EXPECT_TRUE(frame.GetPane(kLargeAisPane)->isVisible());
    EXPECT_FALSE(frame.GetPane(kAisPane)->isVisible());
    ais.SelectTarget(-1);
    monitors->UpdateAisPanes(true, true);
    EXPECT_FALSE(frame.GetPane(kLargeAisPane)->isVisible());

    // Without an active route the left-right indicator is cleared after a position.
    monitors->AfterNewPosition(*frame.GetVessel(), GetRouteList());
    EXPECT_TRUE(monitors->LeftRight()->Caption().isEmpty());
    EXPECT_TRUE(monitors->RollingRoad()->Legs().empty());

    // A route made active: its legs are on the road after the next position.
    ListAndActivateThreePointRoute();
    monitors->AfterNewPosition(*frame.GetVessel(), GetRouteList());
    ASSERT_EQ(monitors->RollingRoad()->Legs().size(), 3u);
    EXPECT_EQ(monitors->RollingRoad()->Legs()[1].name, "HURST");
    GetRouteList().RemoveAll();
    GetRouteList().SetActiveRoute(-1);
    frame.StopEverything();
}

// A route followed before the receiver has a fix: the cross-track error is unknown, and the
// left-right indicator says so after the frame's new-position processing rather than showing
// a distance made of the "no value" mark.
TEST_F(FrameMonitorsTest, LeftRightIndicatorShowsAnUnknownCrossTrackAsUnknown)
{
    CMainFrame frame(nullptr, &profile);
    ListAndActivateThreePointRoute();
    CRoute* active = GetRouteList().GetAt(GetRouteList().activeIndex);
    ASSERT_NE(active, nullptr);
    CVessel& vessel = *frame.GetVessel();
    vessel.active = true;
    active->activePoint = 2;  // as the route's activation steers on to its second point
    vessel.SetActiveRoute(active);
    vessel.SetActiveWaypoint(&active->GetPointAt(2)->waypoint);
    frame.GetSentenceDispatch()->ProcessNewPosition();
    QCoreApplication::processEvents();
    const CLeftRightIndicatorView* indicator = frame.GetMonitors()->LeftRight();
    EXPECT_FALSE(indicator->CrossTrackKnown());
    // Handed on as the "no value" mark itself, not converted into a display unit.
    EXPECT_EQ(indicator->CrossTrack(), kNoValue);
    EXPECT_TRUE(indicator->Caption().startsWith(QStringLiteral("HURST"))) << indicator->Caption().toStdString();
    EXPECT_TRUE(indicator->Caption().contains(QStringLiteral("n/a"))) << indicator->Caption().toStdString();
    vessel.SetActiveRoute(nullptr);
    vessel.SetActiveWaypoint(nullptr);
    GetRouteList().RemoveAll();
    GetRouteList().SetActiveRoute(-1);
    frame.StopEverything();
}

// The status bar's AIS pane follows whether AIS lines are decoded.
TEST_F(FrameMonitorsTest, StatusBarShowsAisWhileAisIsOn)
{
    ProgramOptions.ProgramMode = kVesselMode;
    CMainFrame frame(nullptr, &profile);
    frame.UpdateDeviceStates();
    EXPECT_EQ(frame.GetStatusBar()->PaneText(statusbar::kAisLabel), "AIS");
    frame.GetAis()->active = false;
    frame.UpdateDeviceStates();
    EXPECT_EQ(frame.GetStatusBar()->PaneText(statusbar::kAisLabel), "");
    frame.StopEverything();
}

}  // namespace
