// A program left running through New Year goes on with the new year's tides: the tables are
// set up for it on a worker while the windows keep the old ones, and put in place at the next
// tick of the frame's clock.
#include "app/DemoFrameTestSupport.h"
#include "app/FrameStartTest.h"
#include "app/FrameLayout.h"
#include "app/FrameViewWindowLinks.h"
#include "controls/DockablePane.h"
#include "foundation/ConfigFile.h"
#include "outside/tide/HighLowWaters.h"
#include "outside/tide/TideCurvePane.h"
#include "tides/NP159.h"
#include "tides/StandardPorts.h"
#include "tides/TidalDiamond.h"
#include "tides/TideDataFiles.h"
#include "tides/TideTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>

#include <filesystem>

namespace {

TEST(TideNewYear, AProgramStartedOnNewYearsEveShowsTheNewYearsTidesAfterMidnight)
{
    tidetest::ScopedTimeZone utc("UTC");
    tidetest::ScopedProgramClock clock(tidetest::Utc(2026, 12, 31, 23, 30));
    DemoFrame demo;
    CMainFrame& frame = *demo;
    CNP159& tides = *frame.GetNP159();
    ASSERT_EQ(tides.year, 2026);
    int milford = -1;
    for (std::size_t i = 0; i < tides.ports.size(); ++i)
        if (tides.ports[i] && tides.ports[i]->name == "MILFORD HAVEN") milford = static_cast<int>(i);
    ASSERT_GE(milford, 0);
    tides.currentPort = milford;
    ShowCurrentTidePort(frame);
    CTideCurvePane* curve = FrameTideCurvePane(frame);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->Caption(), QStringLiteral("MILFORD HAVEN  31 Dec (UT)"));

    // Before midnight the ticks change nothing.
    frame.OnTimer(CMainFrame::kClockTimer);
    frame.WaitForTideYearWork();
    frame.OnTimer(CMainFrame::kClockTimer);
    EXPECT_EQ(tides.year, 2026);

    // After it the first tick sets the new year up, the next after that puts it in place.
    tidetest::ScopedProgramClock::Set(tidetest::Utc(2027, 1, 1, 0, 30));
    frame.OnTimer(CMainFrame::kClockTimer);
    frame.WaitForTideYearWork();
    frame.OnTimer(CMainFrame::kClockTimer);
    ASSERT_EQ(tides.year, 2027);
    EXPECT_EQ(tides.currentPort, milford);
    EXPECT_EQ(curve->Caption(), QStringLiteral("MILFORD HAVEN  1 Jan (UT)"));

    // The windows list the new year's high and low waters of 1 January, as tables set up for
    // 2027 give them, and the standard ports the streams use hold the new year.
    CNP159 fresh;
    fresh.SetUpYear(2027);
    const std::vector<HighLowWaterRow> shown = PortHighLowWaters(tides, milford, TodayInTideYear(tides), 1);
    const std::vector<HighLowWaterRow> expected = PortHighLowWaters(fresh, milford, 1, 1);
    ASSERT_EQ(shown.size(), expected.size());
    ASSERT_FALSE(shown.empty());
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(HighLowWaterText(shown[i]), HighLowWaterText(expected[i]));
    const CStandardPort* standard = frame.GetStandardPortList()->FindPort(tides.ports[static_cast<std::size_t>(milford)]->code);
    ASSERT_NE(standard, nullptr);
    ASSERT_GE(standard->days.size(), 366u);
    EXPECT_EQ(standard->days[1]->year, 2027);  // the last day of 2026, then 2027 on
    for (const auto& diamond : frame.GetTidalDiamond()->diamonds)
        if (diamond->standardPort) {
            bool inList = false;
            for (const auto& port : frame.GetStandardPortList()->ports) inList = inList || port.get() == diamond->standardPort;
            EXPECT_TRUE(inList) << diamond->label;
        }
}

}  // namespace

namespace {

// A standard start whose user's tide data file is that of the old year: its port 509
// "SWANSEA (USER)" gives the diamond file's diamond on port 509 its stream until New Year.
class TideNewYearUserFiles : public FrameStartTest {
protected:
    notifex::RecordingSink sink;
};

int PortNamed(const CNP159& tides, const std::string& name)
{
    for (std::size_t i = 0; i < tides.ports.size(); ++i)
        if (tides.ports[i] && tides.ports[i]->name == name) return static_cast<int>(i);
    return -1;
}

TEST_F(TideNewYearUserFiles, TheShownPortKeepsItsNumberAndWhatTheNewYearLacksIsSaid)
{
    tidetest::ScopedTimeZone utc("UTC");
    tidetest::ScopedProgramClock clock(tidetest::Utc(2026, 12, 31, 23, 30));
    static const double kConstants[13] = {5.3, 190, 3.1, 240, 1.1, 140, 0.07, 355, 0.07, 320, 0.01, 354, 0.001};
    const auto write = [](const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(quorl::test::WriteFileBytes(path, bytes)) << path;
    };
    const std::string harbour = tidetest::PortFileRecord("999", "MY HARBOUR", kConstants);
    const std::string swansea = tidetest::PortFileRecord("509", "SWANSEA (USER)", kConstants);
    struct Case {
        const char* what;
        bool newYearFile;           // the user has a file for 2027 too, without MY HARBOUR
        const char* shownAfter;     // the port the curve shows after midnight
        bool portNoticed;           // a notice names the port that went
    } const cases[] = {
        {"old year's file only", false, "Port Cardigan", true},
        {"the new year's file lists the port elsewhere", true, "SWANSEA (USER)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(GetTideFolder());
        write(GetTideFilePath(2026, "Part3"), harbour + swansea);
        if (c.newYearFile) write(GetTideFilePath(2027, "Part3"), swansea);
        write(GetTideFolder() + "TidalDiamond.TDD", tidetest::DiamondFileRecord(50, 509, 51.55, -3.95));
        tidetest::ScopedProgramClock::Set(tidetest::Utc(2026, 12, 31, 23, 30));
        sink.boxes.clear();
        auto frame = MakeFrame();
        ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
        EXPECT_TRUE(sink.boxes.empty()) << sink.boxes.front().text;
        CNP159& tides = *frame->GetNP159();
        ASSERT_EQ(tides.year, 2026);
        TidalDiamondDef& diamond = *frame->GetTidalDiamond()->diamonds.at(0);
        ASSERT_NE(diamond.standardPort, nullptr);
        tides.currentPort = PortNamed(tides, "SWANSEA (USER)");
        ASSERT_EQ(tides.currentPort, 11);  // after the ten built-in ports and MY HARBOUR
        ShowCurrentTidePort(*frame);
        CTideCurvePane* curve = FrameTideCurvePane(*frame);
        ASSERT_NE(curve, nullptr);
        EXPECT_EQ(curve->Caption(), QStringLiteral("SWANSEA (USER)  31 Dec (UT)"));

        tidetest::ScopedProgramClock::Set(tidetest::Utc(2027, 1, 1, 0, 30));
        frame->OnTimer(CMainFrame::kClockTimer);
        frame->WaitForTideYearWork();
        frame->OnTimer(CMainFrame::kClockTimer);
        QCoreApplication::processEvents();  // a box of the tick is shown after it
        ASSERT_EQ(tides.year, 2027);

        // The curve shows the port it names: the same port under its new number, or the
        // first port when the new year has none of that number.
        EXPECT_EQ(tides.currentPort, PortNamed(tides, c.shownAfter));
        EXPECT_EQ(curve->Caption(), QString::fromLatin1(c.shownAfter) + QStringLiteral("  1 Jan (UT)"));
        CNP159 settings;  // a restart shows that port too
        EXPECT_EQ(settings.currentPort, tides.currentPort);

        // Whatever the new year's data cannot give is said, as a start with them says it.
        const std::string said = sink.boxes.empty() ? std::string() : sink.boxes.front().text;
        if (c.portNoticed) {
            EXPECT_EQ(sink.boxes.size(), 1u);
            EXPECT_EQ(said.rfind("Some tide data could not be used:", 0), 0u) << said;
            EXPECT_NE(said.find("SWANSEA (USER)"), std::string::npos) << said;
            EXPECT_NE(said.find("Port Cardigan"), std::string::npos) << said;
            EXPECT_NE(said.find("(0509); they show no stream"), std::string::npos) << said;
            EXPECT_EQ(diamond.standardPort, nullptr);
        } else {
            EXPECT_TRUE(sink.boxes.empty()) << said;
            EXPECT_NE(diamond.standardPort, nullptr);
        }
        frame->StopEverything();
    }
}


// A port the user chose that the new year's data lack (a file's port in place of a built-in one,
// or one of the user's own) is named at midnight and at a restart in the new year alike, in the
// same notice; the settings keep the choice, so the file of the new year that lists the port
// again is followed.
TEST_F(TideNewYearUserFiles, APortThatLapsesIsNamedAtMidnightAndAtARestartAlike)
{
    tidetest::ScopedTimeZone utc("UTC");
    tidetest::ScopedProgramClock clock(tidetest::Utc(2026, 12, 31, 23, 30));
    static const double kConstants[13] = {5.3, 190, 3.1, 240, 1.1, 140, 0.07, 355, 0.07, 320, 0.01, 354, 0.001};
    const auto write = [](const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(quorl::test::WriteFileBytes(path, bytes)) << path;
    };
    const auto caption = [](CMainFrame& frame) {
        CTideCurvePane* curve = FrameTideCurvePane(frame);
        return curve ? curve->Caption().toStdString() : std::string();
    };
    struct Case {
        const char* what;
        const char* code;
        const char* name;
        const char* shownInstead;
    } const cases[] = {
        {"a file's port in place of a built-in one", "496", "MILFORD HAVEN (USER)", "MILFORD HAVEN"},
        {"a port of the user's own", "999", "MY HARBOUR", "Port Cardigan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string record = tidetest::PortFileRecord(c.code, c.name, kConstants);
        std::filesystem::remove_all(GetTideFolder());
        std::filesystem::remove(CConfigFile().MakeFilePath("NP159"));
        write(GetTideFilePath(2026, "Part3"), record);
        tidetest::ScopedProgramClock::Set(tidetest::Utc(2026, 12, 31, 23, 30));
        sink.boxes.clear();
        auto frame = MakeFrame();
        ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
        ASSERT_TRUE(sink.boxes.empty()) << sink.boxes.front().text;
        ASSERT_TRUE(ChooseTidePortInListing(*frame, PortNamed(*frame->GetNP159(), c.name)));
        ASSERT_EQ(caption(*frame), std::string(c.name) + "  31 Dec (UT)");

        // Midnight passes on the program's clock.
        tidetest::ScopedProgramClock::Set(tidetest::Utc(2027, 1, 1, 0, 30));
        frame->OnTimer(CMainFrame::kClockTimer);
        frame->WaitForTideYearWork();
        frame->OnTimer(CMainFrame::kClockTimer);
        QCoreApplication::processEvents();  // a box of the tick is shown after it
        ASSERT_EQ(frame->GetNP159()->year, 2027);
        EXPECT_EQ(caption(*frame), std::string(c.shownInstead) + "  1 Jan (UT)");
        const std::string line = std::string("The tide data of 2027 have no port ") + c.code + " (" + c.name +
                                 "); the tide windows show " + c.shownInstead + " instead.";
        ASSERT_EQ(sink.boxes.size(), 1u);
        const std::string atMidnight = sink.boxes.front().text;
        EXPECT_NE(atMidnight.find(line), std::string::npos) << atMidnight;
        frame->StopEverything();
        frame.reset();

        // A restart in the new year says the same and shows the same port.
        sink.boxes.clear();
        tidetest::ScopedProgramClock::Set(tidetest::Utc(2027, 1, 1, 0, 40));
        frame = MakeFrame();
        ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
        ASSERT_EQ(sink.boxes.size(), 1u);
        EXPECT_EQ(sink.boxes.front().text, atMidnight);
        EXPECT_EQ(caption(*frame), std::string(c.shownInstead) + "  1 Jan (UT)");
        frame->StopEverything();
        frame.reset();

        // The user's file of the new year lists the port again: the next start shows it.
        write(GetTideFilePath(2027, "Part3"), record);
        sink.boxes.clear();
        frame = MakeFrame();
        ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
        EXPECT_TRUE(sink.boxes.empty()) << sink.boxes.front().text;
        EXPECT_EQ(caption(*frame), std::string(c.name) + "  1 Jan (UT)");
        frame->StopEverything();
    }
}

}  // namespace
