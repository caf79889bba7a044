// Radar targets received by the main frame become logbook rows when the logbook logs ARPA;
// each entry shows in the status bar.
#include "app/AppTestSupport.h"
#include "app/MainFrame.h"
#include "app/QuorlStatusBar.h"
#include "app/SentenceDispatch.h"
#include "app/StatusBarText.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/DelimitedText.h"
#include "foundation/FileHelpers.h"
#include "foundation/ProgramOptions.h"
#include "foundation/RegisteredMessages.h"
#include "instruments/Gps.h"
#include "instruments/ReceiveBuffer.h"
#include "instruments/Vessel.h"
#include "outside/notifex/RecordingSink.h"
#include "platform/qt/MessagePosting.h"
#include "tests/support/TestSupport.h"

#include <QSettings>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test builds a CMainFrame on the fixture's own profile and log folder, hands it NMEA
// sentences through Receive, and then reads the log file back from disk, where ArpaRows picks out
// the lines to check. The folder and the logbook's switches are set before the sentences go in,
// since the file is read straight afterwards. The frame is local to the test body, so it is gone
// before the fixture's members are. ProgramOptions is global to the process, so SetUp resets it
// and TearDown puts it back.
class ArpaLogBookTest : public ::testing::Test {
protected:
    // Must stay above profile, whose initializer takes its path from this drive: members are built
    // in declaration order.
    TestSettingsDrive settings;
    QSettings profile{QString::fromStdString((settings.drive.path() / "profile.ini").string()), QSettings::IniFormat};
    notifex::RecordingSink sink;
    quorl::test::TempDir logs;
    // Copied while the fixture is constructed, so before SetUp overwrites the options.
    ProgramOptionsDef saved = ProgramOptions;

    void SetUp() override
    {
        ProgramOptions = ProgramOptionsDef{};
        UseLoopbackUdpPort();
    }
    void TearDown() override { ProgramOptions = saved; }

    static void Receive(CMainFrame& frame, const std::vector<std::string>& bodies)
    {
        auto buffer = std::make_shared<CReceiveBuffer>();
        // Taken by value because the checksum is appended in place; callers write their sentences
        // without one.
        for (std::string line : bodies) {
            AppendNmeaChecksum(line);
            buffer->Write(line);
        }
        // The pointer is converted first, because a std::any only gives back the exact type it was
        // made with.
        platform::qt::SendRegisteredMessage(&frame, UM_RECEIVE_DATA, 4, 0, std::any(ReceiveBufferPtr(buffer)));
    }
    static std::vector<std::string> ArpaRows(const std::string& log)
    {
        std::vector<std::string> rows;
        // Counts "ARPA" only at the start of a line: "ARPA,1\nGPS,ARPA\n" gives the single row
        // "ARPA,1". A last line without a newline is taken to its end.
        for (std::size_t at = log.find("ARPA"); at != std::string::npos; at = log.find("ARPA", at + 1))
            if (at == 0 || log[at - 1] == '\n') rows.push_back(log.substr(at, log.find('\n', at) - at));
        return rows;
    }
};

TEST_F(ArpaLogBookTest, TrackedTargetsAreLoggedOnlyWhenAsked)
{
    CMainFrame frame(nullptr, &profile);
    CLogBook& book = *frame.GetLogBook();
    book.SetFolder(logs.folder());
    book.Settings().status = true;
    // Logging itself is on, so an empty result can only come from this switch.
    book.Settings().logArpa = false;
    Receive(frame, {"$RATLL,04,5030.600,N,00130.000,W,BUOY,120000.00,T,"});
    EXPECT_TRUE(ArpaRows(quorl::test::ReadFileBytes(book.GetLogPath())).empty());

    book.Settings().logArpa = true;
    Receive(frame, {"$RATLL,04,5030.600,N,00130.000,W,BUOY,120000.00,T,",
                    "$RATLL,05,5031.000,N,00131.000,W,SHIP,120000.00,L,"});
    const std::vector<std::string> rows = ArpaRows(quorl::test::ReadFileBytes(book.GetLogPath()));
    // Two rows, not three: the sentence received while the switch was off is not logged later.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0].find("#T04"), std::string::npos) << rows[0];
    EXPECT_NE(rows[0].find("Track"), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find("Lost"), std::string::npos) << rows[1];
}

TEST_F(ArpaLogBookTest, RadarSpeedsInKilometresAreLoggedInKnots)
{
    CMainFrame frame(nullptr, &profile);
    CLogBook& book = *frame.GetLogBook();
    book.SetFolder(logs.folder());
    book.Settings().status = true;
    book.Settings().logArpa = true;
    // The own position first, from which the target's range and bearing place it.
    frame.GetArpa()->SetOwnPosition(-1.5 * 3.14159265358979323846 / 180.0, 50.5 * 3.14159265358979323846 / 180.0);
    // The K unit makes the speed 18.52 km/h, and 18.52 / 1.852 = 10.0 knots.
    Receive(frame, {"$RATTM,02,1.0,45.0,T,18.52,90.0,T,0.5,10.0,K,SHIP,T,,120000.00,A"});
    const std::vector<std::string> rows = ArpaRows(quorl::test::ReadFileBytes(book.GetLogPath()));
    ASSERT_EQ(rows.size(), 1u);
    // The speed is the ninth field; the row's time of day may itself hold "18.5" (hh:mm:18.5xx).
    std::vector<std::string> fields;
    for (std::size_t from = 0;;) {
        const std::size_t comma = rows[0].find(',', from);
        std::string field = rows[0].substr(from, comma - from);
        // A field of blanks only becomes empty, as erase then runs to the end.
        field.erase(0, field.find_first_not_of(' '));
        fields.push_back(field);
        // Tested after the push, so that the last field, which no comma ends, is kept.
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    ASSERT_GT(fields.size(), 8u) << rows[0];
    // The sentence also carries 10.0 as its time to closest approach, so only the speed's own
    // field, compared from its start, proves the conversion.
    EXPECT_EQ(fields[8].rfind("10.0", 0), 0u) << rows[0];
    for (const std::string& field : fields)
        EXPECT_NE(field.rfind("18.5", 0), 0u) << rows[0];
}

TEST_F(ArpaLogBookTest, EachEntryLightsTheLogBookIconAndNamesItsFile)
{
    CMainFrame frame(nullptr, &profile);
    CLogBook& book = *frame.GetLogBook();
    CQuorlStatusBar& bar = *frame.GetStatusBar();
    book.SetFolder(logs.folder());
    book.Settings().status = true;
    book.Settings().logArpa = true;
    ASSERT_TRUE(bar.PaneText(statusbar::kLogBookName).isEmpty());
    Receive(frame, {"$RATLL,04,5030.600,N,00130.000,W,BUOY,120000.00,T,"});
    EXPECT_TRUE(bar.IsFlashing(statusbar::kLogBookIcon));
    EXPECT_EQ(bar.PaneText(statusbar::kLogBookName).toStdString(), GetFileBaseName(book.GetLogPath()));

    // A processed position of the active vessel does the same.
    bar.OnFlashTimer(CQuorlStatusBar::kLogBook);
    // Without the icon out here, the last check would pass on the flash left by the radar target.
    ASSERT_FALSE(bar.IsFlashing(statusbar::kLogBookIcon));
    frame.GetVessel()->active = true;
    frame.GetGps()->SetFix(0.88, -0.02, 0.0, 1, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0);
    frame.GetSentenceDispatch()->ProcessNewPosition();
    EXPECT_TRUE(bar.IsFlashing(statusbar::kLogBookIcon));
}

}  // namespace
