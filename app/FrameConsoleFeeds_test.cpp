// What the main frame feeds the navigation console besides the processed positions: the
// cursor's position with range and bearing, and the tender's position as it comes.
#include "app/AisTestSentences.h"
#include "app/AppTestSupport.h"
#include "app/ConsolePane.h"
#include "app/FrameLayout.h"
#include "app/FrameMeasuring.h"
#include "app/MainFrame.h"
#include "app/SentenceDispatch.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/ProgramOptions.h"
#include "foundation/RegisteredMessages.h"
#include "app/QuorlStatusBar.h"
#include "foundation/DelimitedText.h"
#include "instruments/BathyUnit.h"
#include "instruments/Gps.h"
#include "instruments/Gyro.h"
#include "instruments/InstrumentTestSupport.h"
#include "instruments/ReceiveBuffer.h"
#include "instruments/Tender.h"
#include "instruments/Vessel.h"
#include "outside/notifex/RecordingSink.h"
#include "platform/qt/MessagePosting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

class FrameConsoleFeeds : public ::testing::Test {
protected:
    TestSettingsDrive drive;
    notifex::RecordingSink sink;
    // Copied when the fixture is constructed, before SetUp resets the options, so TearDown puts
    // back what was there before the test.
    ProgramOptionsDef saved = ProgramOptions;

    void SetUp() override
    {
        // Each test starts from default options and sets the program mode it needs itself.
        ProgramOptions = ProgramOptionsDef{};
        UseLoopbackUdpPort();
    }
    void TearDown() override { ProgramOptions = saved; }

    // Returns the console's live grid, not a copy: the tests fetch it once and see later updates
    // through the same reference, which is good for as long as the frame lives.
    static const CConsoleGrid& Console(CMainFrame& frame)
    {
        auto* console = qobject_cast<CConsolePane*>(frame.GetPane(framelayout::kConsolePane));
        EXPECT_NE(console, nullptr);
        return console->Values().Grid();
    }
};

}  // namespace

TEST_F(FrameConsoleFeeds, CursorMovesShowInTheConsoleWithRangeAndBearing)
{
    CMainFrame frame;
    const CConsoleGrid& grid = Console(frame);
    ProgramOptions.ProgramMode = kVesselMode;
    CVessel& vessel = *frame.GetVessel();
    vessel.active = true;
    // Positions are in radians, longitude first, with west negative.
    vessel.position = {-1.0 * kRad, 50.7 * kRad};
    const tagXY cursor{-1.0 * kRad, 50.8 * kRad};  // 6 miles north

    ReportFrameCursor(frame, cursor);
    ASSERT_TRUE(grid.Group(kConsoleCursor).visible);
    EXPECT_TRUE(grid.Row(kConsoleCursor, 4).visible);
    // A tenth of a degree of latitude is 6 minutes of arc, and a minute is about one nautical
    // mile, hence 6.0. Searching for the number leaves the unit and layout of the text open.
    EXPECT_NE(grid.Row(kConsoleCursor, 4).text.find("6.0"), std::string::npos) << grid.Row(kConsoleCursor, 4).text;
    EXPECT_TRUE(grid.Row(kConsoleCursor, 5).visible);

    // Without an active vessel there is nothing to measure from.
    vessel.active = false;
    // The same cursor is reported again so that the rows are worked out with the vessel inactive.
    // The group stays, as the cursor's own position is still known, but the range row goes.
    ReportFrameCursor(frame, cursor);
    EXPECT_TRUE(grid.Group(kConsoleCursor).visible);
    EXPECT_FALSE(grid.Row(kConsoleCursor, 4).visible);

    // Watching AIS only, range and bearing come from the base station.
    ProgramOptions.ProgramMode = kAisMonitorMode;
    // The base station lies 0.05 degrees south of the cursor, which is 3 miles. The vessel is
    // still at 50.7, 6 miles off, so a 3.0 can only have been measured from the station.
    frame.GetBaseStation()->position = {-1.0 * kRad, 50.75 * kRad};
    ReportFrameCursor(frame, cursor);
    EXPECT_NE(grid.Row(kConsoleCursor, 4).text.find("3.0"), std::string::npos) << grid.Row(kConsoleCursor, 4).text;

    // Off the chart the cursor rows go.
    ReportFrameCursor(frame, std::nullopt);
    EXPECT_FALSE(grid.Group(kConsoleCursor).visible);
}

TEST_F(FrameConsoleFeeds, TenderReportsShowInTheConsoleAsTheyCome)
{
    CMainFrame frame;
    const CConsoleGrid& grid = Console(frame);
    CTender& tender = *frame.GetTender();
    tender.source = kTenderAis;
    // The same number as in the sentence below, so that the report is taken as the tender's.
    tender.mmsi = 235000007;
    ASSERT_FALSE(grid.Group(kConsoleTender).visible);

    auto buffer = std::make_shared<CReceiveBuffer>();
    buffer->Write(AisPositionSentence(235000007, 50.7, -1.3));
    // The results are checked straight after this call without running an event loop, so the
    // message has to be handled before it returns. std::any gives its content back only as the
    // exact type stored, hence the explicit ReceiveBufferPtr.
    platform::qt::SendRegisteredMessage(&frame, UM_RECEIVE_DATA, 4, 0, std::any(ReceiveBufferPtr(buffer)));
    // Checked first, so that a report that never reached the tender is not mistaken for a console
    // fault. The tolerance of 1e-6 radians is about 6 metres on the ground.
    ASSERT_NEAR(tender.position.y, 50.7 * kRad, 1e-6);
    EXPECT_TRUE(grid.Group(kConsoleTender).visible);
    EXPECT_EQ(grid.Group(kConsoleTender).caption, "Tender - " + tender.name);
    EXPECT_FALSE(grid.Row(kConsoleTender, 0).text.empty());
}

TEST_F(FrameConsoleFeeds, TheCursorsRangeFollowsTheVesselAfterEachProcessedPosition)
{
    CMainFrame frame;
    const CConsoleGrid& grid = Console(frame);
    frame.GetVessel()->active = true;
    // Stands in for a GPS sentence: it sets the fix directly, latitude first, and then runs the
    // processing that would follow. The cursor is not reported again here, so a changed range must
    // come from ProcessNewPosition.
    const auto fixAt = [&](double latitudeDegrees) {
        frame.GetGps()->SetFix(latitudeDegrees * kRad, -1.0 * kRad, 0.0, 1, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0);
        frame.GetSentenceDispatch()->ProcessNewPosition();
    };
    fixAt(50.7);
    ReportFrameCursor(frame, tagXY{-1.0 * kRad, 50.8 * kRad});
    EXPECT_NE(grid.Row(kConsoleCursor, 4).text.find("6.0"), std::string::npos) << grid.Row(kConsoleCursor, 4).text;
    // The mouse stays still while the vessel closes the cursor.
    fixAt(50.75);
    EXPECT_NE(grid.Row(kConsoleCursor, 4).text.find("3.0"), std::string::npos) << grid.Row(kConsoleCursor, 4).text;
    ReportFrameCursor(frame, std::nullopt);
    // With the cursor off the chart, a new position must not bring its rows back from a remembered
    // cursor.
    fixAt(50.7);
    EXPECT_FALSE(grid.Group(kConsoleCursor).visible);
}

namespace {

// Takes the body by value because the checksum is appended in place.
std::string Sentence(std::string body)
{
    AppendNmeaChecksum(body);
    return body;
}

// Puts the sentences into one buffer, in the order given, and sends them as a single message from
// the given port.
void Receive(CMainFrame& frame, std::uint16_t port, const std::vector<std::string>& bodies)
{
    auto buffer = std::make_shared<CReceiveBuffer>();
    for (const std::string& body : bodies)
        buffer->Write(Sentence(body));
    platform::qt::SendRegisteredMessage(&frame, UM_RECEIVE_DATA, port, 0, std::any(ReceiveBufferPtr(buffer)));
}

}  // namespace

TEST_F(FrameConsoleFeeds, AFeedThatStopsIsShownLostAndComesBackWithItsNextSentence)
{
    // Time moves only through Advance, so minutes of silence cost no waiting. Declared before the
    // frame, the clock is also destroyed after it.
    instruments_test::SteppedClock clock;
    CMainFrame frame;
    const CConsoleGrid& grid = Console(frame);
    CQuorlStatusBar& bar = *frame.GetStatusBar();
    ProgramOptions.ProgramMode = kVesselTenderMode;
    // The mode is given separately to the options, the console pane and the status bar, so that
    // the three agree before the first feed.
    qobject_cast<CConsolePane*>(frame.GetPane(framelayout::kConsolePane))->SetProgramMode(kVesselTenderMode);
    bar.SetDeviceStates(kVesselTenderMode, true, true, true, false, false);
    CVessel& vessel = *frame.GetVessel();
    vessel.active = true;
    CGps& gps = *frame.GetGps();
    gps.m_active = true;
    gps.Reset();
    frame.GetGyro()->m_headingSentenceType = kSentenceHDT;
    frame.GetEchoSounder()->m_active = true;
    CTender& tender = *frame.GetTender();
    tender.source = kTenderAis;
    tender.mmsi = 235000007;

    // One round of data from every source: GPS, heading and depth on port 3, the tender's AIS
    // report on port 4, then one clock tick called by hand. The position 5045.000,N is 50 degrees
    // 45 minutes, or 50.75. The second goes only into the sentence text; it does not move the
    // stepped clock.
    const auto feed = [&](int second) {
        char time[16];
        std::snprintf(time, sizeof time, "1200%02d.00", second);
        Receive(frame, 3,
                {std::string("$GPGGA,") + time + ",5045.000,N,00110.000,W,1,09,0.9,5.0,M,47.0,M,,",
                 std::string("$GPRMC,") + time + ",A,5045.000,N,00110.000,W,18.0,090.0,151226,,,A",
                 "$GPGSA,A,3,01,02,03,04,05,06,07,08,09,,,,1.5,0.9,1.2", "$HEHDT,090.0,T", "$SDDPT,10.0,0.5"});
        auto buffer = std::make_shared<CReceiveBuffer>();
        buffer->Write(AisPositionSentence(235000007, 50.74, -1.17));
        platform::qt::SendRegisteredMessage(&frame, UM_RECEIVE_DATA, 4, 0, std::any(ReceiveBufferPtr(buffer)));
        frame.OnTimer(CMainFrame::kClockTimer);
    };
    feed(0);
    clock.Advance(1);
    feed(1);
    ASSERT_TRUE(grid.Group(kConsoleGps).visible);
    EXPECT_EQ(grid.Group(kConsoleGps).captionColour, ConsoleColour::None);
    EXPECT_EQ(grid.Row(kConsoleGps, 0).text, "3D Fix");
    EXPECT_NE(grid.Row(kConsoleGps, 1).text, "n/a");
    ASSERT_TRUE(grid.Group(kConsoleGyro).visible);
    ASSERT_TRUE(grid.Group(kConsoleEchoSounder).visible);
    ASSERT_TRUE(grid.Group(kConsoleTender).visible);
    EXPECT_FALSE(vessel.positionStale);
    EXPECT_FALSE(bar.IsStale(CQuorlStatusBar::kGps));

    // Within the GPS's interval nothing changes.
    clock.Advance(15);
    // 15 seconds after the last feed.
    frame.OnTimer(CMainFrame::kClockTimer);
    EXPECT_EQ(grid.Group(kConsoleGps).captionColour, ConsoleColour::None);

    // The feed stops: 75 seconds later every source is shown lost, the tender's AIS too. The
    // icons' last flashes are long over.
    for (int f = 0; f < CQuorlStatusBar::kFlasherCount; ++f)
        bar.OnFlashTimer(f);
    // 15 + 60 makes 75 seconds of silence. That is past the limits of the GPS, gyro and echo
    // sounder, but short of the 180 seconds allowed for AIS, so the tender still keeps its normal
    // caption below.
    clock.Advance(60);
    frame.OnTimer(CMainFrame::kClockTimer);
    for (int g : {kConsoleGps, kConsoleGyro, kConsoleEchoSounder}) {
        SCOPED_TRACE(g);
        EXPECT_TRUE(grid.Group(g).visible);
        EXPECT_EQ(grid.Group(g).captionColour, ConsoleColour::Error);
    }
    EXPECT_EQ(grid.Row(kConsoleGps, 0).text, "No Fix");
    EXPECT_EQ(grid.Row(kConsoleGps, 1).text, "n/a");
    EXPECT_EQ(grid.Row(kConsoleGps, 2).text, "n/a");
    EXPECT_FALSE(grid.Row(kConsoleGps, 5).visible);  // satellites
    // The speed row may be hidden here; its text matters only if it is shown.
    if (grid.Row(kConsoleGps, 8).visible)
        EXPECT_EQ(grid.Row(kConsoleGps, 8).text, "n/a");  // SOG
    EXPECT_EQ(grid.Row(kConsoleGyro, 0).text, "n/a");
    EXPECT_EQ(grid.Row(kConsoleEchoSounder, 0).text, "n/a");
    EXPECT_EQ(grid.Group(kConsoleTender).captionColour, ConsoleColour::None);  // AIS: 3 minutes
    // The loss is also marked on the vessel itself, not just in the console and the status bar.
    EXPECT_TRUE(vessel.positionStale);
    EXPECT_EQ(bar.PaneIcon(statusbar::kGpsIcon), statusbar::Icon::Stale);
    EXPECT_EQ(bar.PaneIcon(statusbar::kHeadingIcon), statusbar::Icon::Stale);
    EXPECT_EQ(bar.PaneIcon(statusbar::kDepthIcon), statusbar::Icon::Stale);
    // 75 + 120 makes 195 seconds of silence, now past the 3 minutes for AIS.
    clock.Advance(120);
    frame.OnTimer(CMainFrame::kClockTimer);
    EXPECT_EQ(grid.Group(kConsoleTender).captionColour, ConsoleColour::Error);
    EXPECT_EQ(grid.Row(kConsoleTender, 0).text, "n/a");
    EXPECT_EQ(bar.PaneIcon(statusbar::kTenderIcon), statusbar::Icon::Stale);

    // The next sentences bring everything back.
    feed(10);
    // A single feed and its clock tick must be enough to bring back all four sources.
    for (int g : {kConsoleGps, kConsoleGyro, kConsoleEchoSounder, kConsoleTender}) {
        SCOPED_TRACE(g);
        EXPECT_EQ(grid.Group(g).captionColour, ConsoleColour::None);
    }
    EXPECT_EQ(grid.Row(kConsoleGps, 0).text, "3D Fix");
    EXPECT_NE(grid.Row(kConsoleGps, 1).text, "n/a");
    EXPECT_NE(grid.Row(kConsoleGyro, 0).text, "n/a");
    EXPECT_NE(grid.Row(kConsoleEchoSounder, 0).text, "n/a");
    EXPECT_FALSE(vessel.positionStale);
    // Which icon replaces the stale one is left open.
    for (int pane : {statusbar::kGpsIcon, statusbar::kHeadingIcon, statusbar::kDepthIcon, statusbar::kTenderIcon})
        EXPECT_NE(bar.PaneIcon(pane), statusbar::Icon::Stale) << pane;
}
