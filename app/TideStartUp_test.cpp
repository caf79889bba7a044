// The tides as the program starts them: the user's diamond file linked to its standard ports
// in the standard start, the user's tide data files read in both starts, and what could not be
// used said once.
#include "app/FrameStartTest.h"
#include "app/InputsAtBox.h"
#include "app/MainFrame.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/DateTime.h"
#include "instruments/InputTestSupport.h"
#include "outside/notifex/RecordingSink.h"
#include "tides/TideDataFiles.h"
#include "tides/TideTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSettings>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

void Write(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(quorl::test::WriteFileBytes(path, bytes)) << path;
}

// A port record of the user's "Part3" file with Milford Haven's constants.
std::string PortRecord(const std::string& code, const std::string& name)
{
    static const double kMilford[13] = {3.85, 173, 2.22, 217, 0.81, 131, 0.07, 355, 0.07, 320, 0.01, 354, 0.001};
    return tidetest::PortFileRecord(code, name, kMilford);
}

const notifex::Box* TideNotice(const notifex::RecordingSink& sink, int* count)
{
    const notifex::Box* found = nullptr;
    *count = 0;
    for (const auto& box : sink.boxes) {
        if (box.text.rfind("Some tide data could not be used:", 0) == 0) {
            found = &box;
            ++*count;
        }
    }
    return found;
}

class TideStartUpTest : public FrameStartTest {
protected:
    notifex::RecordingSink sink;
};

// The user's diamond file off Milford Haven: its diamonds of port 496 have a stream now, its
// diamond of a port without high and low waters has none and is said once.
TEST_F(TideStartUpTest, StandardStartLinksTheDiamondFileAndGivesRealStreams)
{
    Write(GetTideFolder() + "TidalDiamond.TDD",
          tidetest::DiamondFileRecord(49, 496, 51.68, -5.17) + tidetest::DiamondFileRecord(50, 509, 51.55, -3.95));
    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    CTidalDiamond& diamonds = *frame->GetTidalDiamond();
    ASSERT_EQ(diamonds.diamonds.size(), 2u);
    TidalDiamondDef& milford = *diamonds.diamonds[0];
    ASSERT_NE(milford.standardPort, nullptr);
    EXPECT_EQ(milford.portName, "MILFORD HAVEN");
    EXPECT_EQ(diamonds.diamonds[1]->standardPort, nullptr);

    int notices = 0;
    const notifex::Box* notice = TideNotice(sink, &notices);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notices, 1);
    EXPECT_NE(notice->text.find("(0509); they show no stream"), std::string::npos) << notice->text;

    // The stream at the diamond is a real one (over two hours it runs, whatever the moment).
    EXPECT_TRUE(diamonds.HasStreamAt(milford.position.x, milford.position.y));
    EXPECT_FALSE(diamonds.HasStreamAt(diamonds.diamonds[1]->position.x, diamonds.diamonds[1]->position.y));
    const std::int64_t now = GetSystemTimeAsTimeT();
    double most = 0.0;
    for (std::int64_t t = now; t <= now + 2 * 3600; t += 1800)
        most = std::max(most, diamonds.GetStreamAt(milford.position.x, milford.position.y, t, *frame->GetNP159()).second);
    EXPECT_GT(most, 0.0);

    // The stream thread gives the diamond its arrow and leaves the other without one.
    CTidalStreamThread* thread = frame->GetTidalStreamThread();
    ASSERT_NE(thread, nullptr);
    thread->Resume();
    bool arrow = false;
    for (std::int64_t t = now; t <= now + 2 * 3600 && !arrow; t += 1800) {
        const std::uint64_t checks = thread->ChecksDone();
        thread->SetTime(t);
        ASSERT_TRUE(thread->WaitForChecks(checks + 2, std::chrono::seconds(10)));
        std::lock_guard<std::mutex> lock(diamonds.StreamMutex());
        for (const POINT& p : milford.arrow)
            arrow = arrow || p.x != 0 || p.y != 0;
        for (const POINT& p : diamonds.diamonds[1]->arrow) {
            EXPECT_EQ(p.x, 0);
            EXPECT_EQ(p.y, 0);
        }
    }
    EXPECT_TRUE(arrow);
    frame->StopEverything();
}

// The user's tide data of the year are read at start-up in both starts; a port of the files
// replaces the built-in port of the same number or adds a standard port's high and low waters,
// and a damaged file is said with the rest.
TEST_F(TideStartUpTest, UserTideFilesAreReadInBothStartsAndTheirProblemsSaidOnce)
{
    const std::string part3 = GetTideFilePath(GetLocalYear(), "Part3");
    Write(part3, PortRecord("0496", "MY MILFORD HAVEN") + PortRecord("999", "MY HARBOUR") +
                     PortRecord("509", "MY SWANSEA") + "cut");
    for (StartConfiguration configuration : {StartConfiguration::Standard, StartConfiguration::Simulation}) {
        sink.boxes.clear();
        auto frame = MakeFrame();
        ASSERT_EQ(frame->StartUp(configuration), 1);
        const CNP159& tides = *frame->GetNP159();
        const CTidalPort* milford = tides.FindPortByCode("496");
        ASSERT_NE(milford, nullptr);
        EXPECT_EQ(milford->name, "MY MILFORD HAVEN");
        ASSERT_NE(tides.FindPortByCode("999"), nullptr);
        EXPECT_NE(tides.FindPortByCode("489"), nullptr);  // the built-in ports stay
        // A file's standard port that is not built in gets its high and low waters.
        const CStandardPort* swansea = frame->GetStandardPortList()->FindPort("509");
        ASSERT_NE(swansea, nullptr);
        EXPECT_GT(swansea->days.size(), 700u);

        int notices = 0;
        const notifex::Box* notice = TideNotice(sink, &notices);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notices, 1);
        EXPECT_NE(notice->text.find(part3 + " ends with an incomplete record"), std::string::npos) << notice->text;
        frame->StopEverything();
    }
}

}  // namespace

// A damaged tide file of the user's is said at start-up; the program does not sit deaf to its
// position inputs while that notice waits for its OK (a wheelhouse PC restarted with nobody at
// it gets its fixes all the same).
TEST_F(TideStartUpTest, TheTideNoticeWaitsForItsOkWithTheInputsAlreadyOpen)
{
    Write(GetTideFilePath(GetLocalYear(), "Part3"), PortRecord("999", "MY HARBOUR") + "cut");
    InputsAtBox watch("Some tide data could not be used:");
    auto frame = MakeFrame();
    watch.frame = [&frame] { return frame.get(); };
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    ASSERT_TRUE(frame->GetStartUpReport().udpListening);
    EXPECT_EQ(watch.shown, 1);
    EXPECT_TRUE(watch.listening);
    frame->StopEverything();
}

// The program's own tide data start without a word: the notice is for what the user's files
// and diamonds could not give.
TEST_F(TideStartUpTest, TheProgramsOwnTideDataStartWithoutANotice)
{
    for (StartConfiguration configuration : {StartConfiguration::Standard, StartConfiguration::Simulation}) {
        sink.boxes.clear();
        auto frame = MakeFrame();
        ASSERT_EQ(frame->StartUp(configuration), 1);
        int notices = 0;
        const notifex::Box* notice = TideNotice(sink, &notices);
        EXPECT_EQ(notices, 0) << (notice ? notice->text : std::string());
        EXPECT_NE(frame->GetNP159()->FindPortByCode("513"), nullptr);  // Barry
        frame->StopEverything();
    }
}
