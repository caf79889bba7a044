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
#include "instruments/Gps.h"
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
    ProgramOptionsDef saved = ProgramOptions;

    void SetUp() override
    {
        ProgramOptions = ProgramOptionsDef{};
        UseLoopbackUdpPort();
    }
    void TearDown() override { ProgramOptions = saved; }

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
    vessel.position = {-1.0 * kRad, 50.7 * kRad};
    const tagXY cursor{-1.0 * kRad, 50.8 * kRad};  // 6 miles north

    ReportFrameCursor(frame, cursor);
    ASSERT_TRUE(grid.Group(kConsoleCursor).visible);
    EXPECT_TRUE(grid.Row(kConsoleCursor, 4).visible);
    EXPECT_NE(grid.Row(kConsoleCursor, 4).text.find("6.0"), std::string::npos) << grid.Row(kConsoleCursor, 4).text;
    EXPECT_TRUE(grid.Row(kConsoleCursor, 5).visible);

    // Without an active vessel there is nothing to measure from.
    vessel.active = false;
    ReportFrameCursor(frame, cursor);
    EXPECT_TRUE(grid.Group(kConsoleCursor).visible);
    EXPECT_FALSE(grid.Row(kConsoleCursor, 4).visible);

    // Watching AIS only, range and bearing come from the base station.
    ProgramOptions.ProgramMode = kAisMonitorMode;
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
    tender.mmsi = 235000007;
    ASSERT_FALSE(grid.Group(kConsoleTender).visible);

    auto buffer = std::make_shared<CReceiveBuffer>();
    buffer->Write(AisPositionSentence(235000007, 50.7, -1.3));
    platform::qt::SendRegisteredMessage(&frame, UM_RECEIVE_DATA, 4, 0, std::any(ReceiveBufferPtr(buffer)));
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
    fixAt(50.7);
    EXPECT_FALSE(grid.Group(kConsoleCursor).visible);
}
