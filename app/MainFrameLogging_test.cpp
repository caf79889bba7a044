/*
 * Drives a whole main frame through its command actions, the registered receive message and direct
 * timer calls, then checks recorder state, action texts and the bytes of the log files. Each test
 * builds its own frame on the fixture's profile and, where it writes logs, sets their folder
 * before the first write. The results are read straight after the triggering call because the
 * commands run within it; only the replay needs the event loop to turn. Message boxes end in a
 * recording sink, which also supplies scripted answers.
 */
#include "app/MainFrame.h"
#include "app/FrameLayout.h"
#include "controls/TestSettingsDrive.h"
#include "instruments/Vessel.h"
#include "foundation/DelimitedText.h"
#include "foundation/FileReadLimit.h"
#include "foundation/RegisteredMessages.h"
#include "instruments/ReceiveBuffer.h"
#include "outside/logging/ReplayPane.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QTimer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

class FrameLoggingTest : public ::testing::Test {
protected:
    TestSettingsDrive settings;
    // Declared after the settings drive because its path is taken from there; members are
    // destroyed in reverse order, so the profile also goes first.
    QSettings profile{QString::fromStdString((settings.drive.path() / "profile.ini").string()), QSettings::IniFormat};
    notifex::RecordingSink sink;
    quorl::test::TempDir logs;

    // The options are shared by the whole process, and the program mode in them helps decide
    // whether a log note is enabled, so a mode left by an earlier test must not carry over.
    void SetUp() override { ProgramOptions = ProgramOptionsDef{}; }

    // The last two characters are cut once the checksum is on, so a caller adds "\r\n" itself and
    // can search a log for the sentence with or without it.
    static std::string Nmea(std::string body)
    {
        AppendNmeaChecksum(body);
        body.resize(body.size() - 2);
        return body;
    }
};

TEST_F(FrameLoggingTest, LoggingButtonsSwitchEveryRecorderAndReceivedLinesReachTheRawLog)
{
    CMainFrame frame(nullptr, &profile);
    frame.GetRawLog()->SetFolder(logs.folder());
    frame.GetLogBook()->SetFolder(logs.folder());
    ASSERT_NE(frame.FindCommand(19701), nullptr);
    frame.FindCommand(19701)->trigger();
    EXPECT_TRUE(frame.GetRawLog()->IsLogging());
    EXPECT_TRUE(frame.GetLogBook()->IsLogging());
    EXPECT_TRUE(frame.GetSnapShots()->IsRunning());
    EXPECT_TRUE(frame.GetScreenRecorder()->IsRecording());

    // A line as received, with a talker the program does not know, goes to the raw log as is.
    const std::string line = Nmea("$XYHDT,12.5,T");
    auto buffer = std::make_shared<CReceiveBuffer>();
    buffer->Write(line + "\r\n");
    platform::qt::SendRegisteredMessage(&frame, UM_RECEIVE_DATA, 3, 0, std::any(ReceiveBufferPtr(buffer)));
    const std::string raw = quorl::test::ReadFileBytes(frame.GetRawLog()->GetFilePath());
    // The test sends no ZDA sentence, so this one must have been put into the log by the program
    // itself.
    EXPECT_NE(raw.find("$GPZDA,"), std::string::npos) << raw;
    EXPECT_NE(raw.find(line + "\r\n"), std::string::npos) << raw;

    frame.FindCommand(19700)->trigger();
    EXPECT_FALSE(frame.GetRawLog()->IsLogging());
    EXPECT_FALSE(frame.GetLogBook()->IsLogging());
    EXPECT_FALSE(frame.GetScreenRecorder()->IsRecording());
}

TEST_F(FrameLoggingTest, TheLoggingMenuFollowsTheLoggingSwitch)
{
    CMainFrame frame(nullptr, &profile);
    frame.GetRawLog()->SetFolder(logs.folder());
    frame.GetLogBook()->SetFolder(logs.folder());
    // Tool bar and menu actions can share one "ID_" object name, so the action wanted is the one
    // whose parent is a menu; null if there is none.
    const auto menuItem = [&](int id) -> QAction* {
        for (QAction* action : frame.findChildren<QAction*>(QStringLiteral("ID_%1").arg(id)))
            if (qobject_cast<QMenu*>(action->parent()))
                return action;
        return nullptr;
    };
    QAction* note = menuItem(33322);
    QAction* status = menuItem(33327);
    ASSERT_NE(note, nullptr);
    ASSERT_NE(status, nullptr);
    auto* menu = qobject_cast<QMenu*>(note->parent());
    ASSERT_NE(menu, nullptr);
    // The menu's texts and checks are refreshed only in the handler of this signal, so it is
    // emitted by hand after each change instead of opening the menu.
    emit menu->aboutToShow();
    EXPECT_EQ(note->text(), QStringLiteral("Log Note - Logging is OFF"));
    EXPECT_FALSE(note->isEnabled());
    frame.FindCommand(19701)->trigger();
    emit menu->aboutToShow();
    EXPECT_TRUE(status->isChecked());
    EXPECT_EQ(note->text(), QStringLiteral("Log Eventing to Log Book"));
    EXPECT_TRUE(note->isEnabled());
    frame.FindCommand(19700)->trigger();
    emit menu->aboutToShow();
    EXPECT_EQ(status->text(), QStringLiteral("Logging is OFF"));
}

TEST_F(FrameLoggingTest, ManOverboardWritesItsRowOnlyWhenRaised)
{
    CMainFrame frame(nullptr, &profile);
    frame.GetLogBook()->SetFolder(logs.folder());
    frame.GetLogBook()->Settings().useLogBook = true;
    frame.GetVessel()->position = {-0.0226893, 0.885757};
    QAction* mob = frame.FindCommand(32847);
    ASSERT_NE(mob, nullptr);
    mob->trigger();
    EXPECT_TRUE(frame.GetVessel()->IsManOverboard());
    EXPECT_TRUE(mob->isChecked());
    // Clearing asks a question inside the trigger call and goes ahead only on 6, so the answer has
    // to be queued beforehand. Raising asks nothing.
    sink.Script({6});  // yes: clear it
    mob->trigger();
    EXPECT_FALSE(frame.GetVessel()->IsManOverboard());
    const std::string rows = quorl::test::ReadFileBytes(frame.GetLogBook()->GetLogPath());
    // Two line ends are the *MOB row and one other line; a row written for the clearing as well
    // would make three.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 2) << rows;
    EXPECT_NE(rows.find("*MOB, "), std::string::npos);
}

TEST_F(FrameLoggingTest, ReplayedLinesAreDispatchedLikeReceivedOnes)
{
    CMainFrame frame(nullptr, &profile);
    ASSERT_NE(frame.GetReplayPane(), nullptr);
    const std::string path = logs.folder() + "voyage.LOG";
    ASSERT_TRUE(quorl::test::WriteFileBytes(path, Nmea("$HEHDT,77.0,T") + "\r\n"));
    ASSERT_TRUE(frame.GetReplayPane()->LoadFile(path));
    const double before = frame.GetGyro()->m_trueHeading;
    frame.GetReplayPane()->Play();
    QElapsedTimer waited;
    waited.start();
    // Replay advances on the event loop, so events are pumped in slices of up to 50 ms until the
    // heading changes. After ten seconds the loop gives up and the check below fails instead of
    // the test hanging.
    while (frame.GetGyro()->m_trueHeading == before && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_NEAR(frame.GetGyro()->m_trueHeading, 77.0, 1e-9);
}

TEST_F(FrameLoggingTest, DecodedAisPositionReportsBecomeLogBookRows)
{
    CMainFrame frame(nullptr, &profile);
    frame.GetLogBook()->SetFolder(logs.folder());
    // Switches on the logbook alone, without the start command that would start the other
    // recorders too.
    frame.GetLogBook()->Settings().status = true;
    frame.GetLogBook()->Settings().logAis = true;
    std::string line = "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0";
    AppendNmeaChecksum(line);
    auto buffer = std::make_shared<CReceiveBuffer>();
    buffer->Write(line);
    platform::qt::SendRegisteredMessage(&frame, UM_RECEIVE_DATA, 4, 0, std::any(ReceiveBufferPtr(buffer)));
    const std::string rows = quorl::test::ReadFileBytes(frame.GetLogBook()->GetLogPath());
    // The leading line end requires the row to begin a line of its own, after an earlier one.
    EXPECT_NE(rows.find("\nAISA, "), std::string::npos) << rows;
}

TEST_F(FrameLoggingTest, ManOverboardButtonFollowsTheVesselAndTheCondition)
{
    CMainFrame frame(nullptr, &profile);
    CVessel& vessel = *frame.GetVessel();
    vessel.position = {-0.0226893, 0.885757};
    QAction* mob = frame.FindCommand(32847);
    ASSERT_NE(mob, nullptr);
    vessel.active = false;
    // Calling the timer handler directly gives the tick that carries the vessel's state to the
    // button, without waiting for the clock.
    frame.OnTimer(CMainFrame::kClockTimer);
    EXPECT_FALSE(mob->isEnabled());
    // Qt ignores a trigger on a disabled action, so the condition must stay clear.
    mob->trigger();
    EXPECT_FALSE(vessel.IsManOverboard());

    vessel.active = true;
    frame.OnTimer(CMainFrame::kClockTimer);
    EXPECT_TRUE(mob->isEnabled());
    EXPECT_FALSE(mob->isChecked());
    // Raised without the button: it shows the condition at the next tick.
    vessel.ToggleManOverboard(true);
    EXPECT_FALSE(mob->isChecked());
    frame.OnTimer(CMainFrame::kClockTimer);
    EXPECT_TRUE(mob->isChecked());
    vessel.active = false;
    frame.OnTimer(CMainFrame::kClockTimer);
    EXPECT_FALSE(mob->isEnabled());
    // The condition is still raised here, but the check mark needs an active vessel as well.
    EXPECT_FALSE(mob->isChecked());
}

}  // namespace

// "Log Note" on a logbook that cannot be written (a plain file where its folder goes): each
// note says so in one box, the first as every later one, naming the logbook.
TEST_F(FrameLoggingTest, ALogNoteThatCannotBeWrittenIsSaidInOneBoxEachTime)
{
    const std::string blocker = logs.folder() + "blocker";
    ASSERT_TRUE(quorl::test::WriteFileBytes(blocker, "not a folder"));
    CMainFrame frame(nullptr, &profile);
    frame.GetLogBook()->SetFolder(blocker + "/");
    frame.GetLogBook()->Settings().useLogBook = true;
    frame.GetVessel()->position = {-0.0226893, 0.885757};
    QAction* note = frame.FindCommand(framelayout::kLogNoteCommand);
    ASSERT_NE(note, nullptr);
    ReadRefusalsHere refusals;
    // Two rounds, because the frame's general logging box is shown once a run; a note that relied
    // on it would be silent the second time.
    for (int time = 1; time <= 2; ++time) {
        // Queued before the trigger, which blocks in the input box; the zero timer then fires
        // inside that box's own event loop and fills it in.
        QTimer::singleShot(0, [] {
            auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(input, nullptr);
            input->setTextValue(QStringLiteral("Anchored off the Needles"));
            input->accept();
        });
        note->trigger();
        // Boxes and collected refusals are added up, so a failure told both ways counts as two and
        // fails.
        const std::size_t said = sink.boxes.size() + refusals.Take().size();
        EXPECT_EQ(said, 1u) << time;
        ASSERT_FALSE(sink.boxes.empty()) << time;
        EXPECT_NE(sink.boxes.back().text.find(frame.GetLogBook()->GetLogPath()), std::string::npos)
            << sink.boxes.back().text;
        sink.boxes.clear();
    }
}
