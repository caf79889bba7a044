// The logs the program writes by itself while logging is on, the raw log, the logbook, the
// snapshots and the screen recording, where they cannot be written (a file stands where their
// folder goes): the reception and the redraws go on, one box says the first log that failed,
// by its file's name and the reason, not once a log, a line or a picture; and the status bar's
// logging lamps show red, not logging, until a log is written again.
#include "app/FrameTestFixture.h"
#include "app/MainFrame.h"
#include "app/QuorlStatusBar.h"
#include "foundation/DelimitedText.h"
#include "foundation/RegisteredMessages.h"
#include "instruments/Ais.h"
#include "instruments/ReceiveBuffer.h"
#include "outside/notifex/RefusalBoxesForTests.h"
#include "platform/qt/MessagePosting.h"
#include "recorders/LogBook.h"
#include "recorders/LogSnapShot.h"
#include "recorders/RawLog.h"
#include "recorders/ScreenRecorder.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

class LogsThatCannotBeWritten : public FrameTestFixture {
protected:
    quorl::test::TempDir logs;

    // A line as an instrument delivers it on the frame's reception path.
    static void Receive(CMainFrame& frame, std::string body)
    {
        AppendNmeaChecksum(body);
        auto buffer = std::make_shared<CReceiveBuffer>();
        buffer->Write(body);
        platform::qt::SendRegisteredMessage(&frame, UM_RECEIVE_DATA, 4, 0, std::any(ReceiveBufferPtr(buffer)));
    }

    // The raw log and the logbook are not logging, and the status bar shows it: their names
    // and their lamps.
    static void ExpectShownNotLogging(CMainFrame& frame)
    {
        EXPECT_TRUE(frame.GetRawLog()->WriteFails());
        EXPECT_TRUE(frame.GetLogBook()->WriteFails());
        const CQuorlStatusBar& bar = *frame.GetStatusBar();
        EXPECT_TRUE(bar.ShowsNotLogging(statusbar::kRawLogName));
        EXPECT_TRUE(bar.ShowsNotLogging(statusbar::kLogBookName));
        EXPECT_EQ(bar.PaneIcon(statusbar::kDataIcon), statusbar::Icon::Stale);
        EXPECT_EQ(bar.PaneIcon(statusbar::kLogBookIcon), statusbar::Icon::Stale);
    }
};

}  // namespace

TEST_F(LogsThatCannotBeWritten, LoggingSaysOnceByTheFirstLogAndItsLampsShowItIsNotLogging)
{
    const RefusalsInBoxes refusalsInBoxes;
    // A file where the logs' folder goes.
    const std::string notAFolder = logs.folder() + "LOGS";
    std::ofstream(notAFolder) << "not a folder";
    CMainFrame frame(nullptr, &profile);
    frame.GetRawLog()->SetFolder(notAFolder + "/");
    frame.GetLogBook()->SetFolder(notAFolder + "/");
    frame.GetLogBook()->Settings().logAis = true;
    // The pictures' recorders on one day and a program clock that moves a day a redraw, so
    // that each redraw is due a picture and a frame.
    RecorderClock clock;
    clock.localNow = [] {
        DateTimeDef t{};
        t.year = 2026, t.month = 12, t.day = 17, t.hour = 0, t.minute = 30;
        return t;
    };
    clock.programSeconds = [seconds = 0.0]() mutable { return seconds += 86400.0; };
    CLogSnapShot& snapShots = *frame.GetSnapShots();
    snapShots.SetFolder(notAFolder + "/");
    snapShots.SetClock(clock);
    snapShots.enabled = true;
    CMyAVI& screen = *frame.GetScreenRecorder();
    screen.SetFolder(notAFolder + "/");
    screen.SetClock(clock);
    screen.SetReport([](const std::string&) {});
    screen.enabled = true;
    frame.FindCommand(19701)->trigger();  // logging on
    ASSERT_TRUE(frame.GetRawLog()->IsLogging());
    ASSERT_TRUE(frame.GetLogBook()->IsLogging());
    const std::size_t before = sink.boxes.size();

    // Three stations heard, each a raw-log line and a logbook row.
    for (const char* report : {"!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0", "!AIVDM,1,1,,A,15MgK45P3@G?fl0E`JbR0OwT0@MS,0",
                               "!AIVDM,1,1,,B,15Mw1U0P00qNe8bE@:Q0GOwT0<1A,0"})
        Receive(frame, report);
    EXPECT_EQ(frame.GetAis()->GetCount(), 3);
    const std::uint64_t redraws = frame.ViewRefreshes();
    for (int redraw = 0; redraw < 3; ++redraw)
        frame.RefreshAllViews(false);
    EXPECT_EQ(frame.ViewRefreshes(), redraws + 3);

    // The box comes after the reception's turn.
    QCoreApplication::processEvents();
    std::string all;
    for (std::size_t i = before; i < sink.boxes.size(); ++i) all += sink.boxes[i].text + "\n";
    ASSERT_EQ(sink.boxes.size(), before + 1) << all;
    const std::string& said = sink.boxes.back().text;
    EXPECT_EQ(said.rfind("The raw log \"" + frame.GetRawLog()->GetFilePath() +
                             "\" cannot be written: a file stands where its folder \"" + notAFolder + "\" goes.",
                         0),
              0u)
        << said;
    EXPECT_NE(said.find("The status bar shows in red each log that is not written"), std::string::npos) << said;

    // Every log shows that it is not logging.
    ExpectShownNotLogging(frame);
    EXPECT_TRUE(snapShots.WriteFails());
    EXPECT_TRUE(screen.WriteFails());
    const CQuorlStatusBar& bar = *frame.GetStatusBar();

    // The folder comes back: the next station heard is logged, and the logbook's lamp is green.
    std::filesystem::remove(notAFolder);
    std::filesystem::create_directories(notAFolder);
    Receive(frame, "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0");
    EXPECT_FALSE(frame.GetRawLog()->WriteFails());
    EXPECT_FALSE(frame.GetLogBook()->WriteFails());
    EXPECT_FALSE(bar.ShowsNotLogging(statusbar::kLogBookName));
    EXPECT_NE(bar.PaneIcon(statusbar::kLogBookIcon), statusbar::Icon::Stale);
    EXPECT_EQ(sink.boxes.size(), before + 1) << all;
    frame.StopEverything();
}

// No folder for the logs can be found or made (a file where the LOGS folder goes on the drive):
// the same one box naming the file and the reason, the same red lamps, and logging resumes as
// soon as the folder can be made.
TEST_F(LogsThatCannotBeWritten, NoLogsFolderIsSaidOnceAndLoggingResumesWhenItCanBeMade)
{
    const RefusalsInBoxes refusalsInBoxes;
    const std::filesystem::path notAFolder = settings.drive.path() / "LOGS";
    std::ofstream(notAFolder) << "not a folder";
    CMainFrame frame(nullptr, &profile);
    frame.GetLogBook()->Settings().logAis = true;
    frame.FindCommand(19701)->trigger();  // logging on
    ASSERT_TRUE(frame.GetRawLog()->IsLogging());
    ASSERT_TRUE(frame.GetLogBook()->IsLogging());
    const std::size_t before = sink.boxes.size();

    for (const char* report : {"!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0", "!AIVDM,1,1,,A,15MgK45P3@G?fl0E`JbR0OwT0@MS,0"})
        Receive(frame, report);
    QCoreApplication::processEvents();
    std::string all;
    for (std::size_t i = before; i < sink.boxes.size(); ++i) all += sink.boxes[i].text + "\n";
    ASSERT_EQ(sink.boxes.size(), before + 1) << all;
    const std::string& said = sink.boxes.back().text;
    const std::string rawPath = frame.GetRawLog()->GetFilePath();
    EXPECT_EQ(rawPath.rfind(notAFolder.string() + "/", 0), 0u) << rawPath;
    EXPECT_EQ(said.rfind("The raw log \"" + rawPath + "\" cannot be written: a file stands where its folder \"" +
                             notAFolder.string() + "\" goes.",
                         0),
              0u)
        << said;
    ExpectShownNotLogging(frame);
    const CQuorlStatusBar& bar = *frame.GetStatusBar();

    // The file goes: the next station heard makes the folder and is in both logs.
    std::filesystem::remove(notAFolder);
    Receive(frame, "!AIVDM,1,1,,B,15Mw1U0P00qNe8bE@:Q0GOwT0<1A,0");
    EXPECT_FALSE(frame.GetRawLog()->WriteFails());
    EXPECT_FALSE(frame.GetLogBook()->WriteFails());
    EXPECT_FALSE(bar.ShowsNotLogging(statusbar::kRawLogName));
    EXPECT_FALSE(bar.ShowsNotLogging(statusbar::kLogBookName));
    EXPECT_NE(quorl::test::ReadFileBytes(frame.GetRawLog()->GetFilePath()).find("15Mw1U0P00qNe8bE@:Q0GOwT0<1A"),
              std::string::npos);
    EXPECT_NE(quorl::test::ReadFileBytes(frame.GetLogBook()->GetLogPath()).find("AIS"), std::string::npos);
    EXPECT_EQ(sink.boxes.size(), before + 1) << all;
    frame.StopEverything();
}

// The top of the logs' folder cannot be made (here a link to nowhere stands in its place, which
// the system refuses whoever runs the program; a card turned read-only or a folder the user may
// not write in is refused the same way): the box says why the folder cannot be made, in the
// system's own words, not only that it is missing.
TEST_F(LogsThatCannotBeWritten, TheBoxSaysWhyTheLogsFolderCannotBeMadeInTheSystemsWords)
{
    const RefusalsInBoxes refusalsInBoxes;
    const std::filesystem::path top = settings.drive.path() / "LOGS";
    std::filesystem::create_directory_symlink(logs.path() / "gone" / "LOGS", top);
    // What the system says to making it, whatever that is.
    ASSERT_NE(::mkdir(top.c_str(), 0777), 0);
    const std::string systemSays = std::generic_category().message(errno);
    CMainFrame frame(nullptr, &profile);
    frame.GetLogBook()->Settings().logAis = true;
    frame.FindCommand(19701)->trigger();  // logging on
    const std::size_t before = sink.boxes.size();

    Receive(frame, "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0");
    QCoreApplication::processEvents();
    std::string all;
    for (std::size_t i = before; i < sink.boxes.size(); ++i) all += sink.boxes[i].text + "\n";
    ASSERT_EQ(sink.boxes.size(), before + 1) << all;
    const std::string& said = sink.boxes.back().text;
    EXPECT_EQ(said.rfind("The raw log \"" + frame.GetRawLog()->GetFilePath() + "\" cannot be written: its folder \"" +
                             top.string() + "\" cannot be made: " + systemSays + ".",
                         0),
              0u)
        << said;
    ExpectShownNotLogging(frame);
    EXPECT_FALSE(std::filesystem::exists(logs.path() / "gone"));
    frame.StopEverything();
}
