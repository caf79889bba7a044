/*
 * Checks the logging commands against real recorders that share one temporary folder, with
 * settings kept on a test drive. Resuming after a restart is tested by building a fresh recorder,
 * whose constructor reads what the switch has just stored. The man-overboard test reads the
 * logbook file back, so it covers the command and the row it leaves.
 */
#include "recorders/LoggingCommands.h"

#include <gtest/gtest.h>

#include "foundation/ProgramOptions.h"
#include "instruments/Vessel.h"
#include "recorders/LogBook.h"
#include "recorders/LogSnapShot.h"
#include "recorders/RawLog.h"
#include "recorders/RecorderTestSupport.h"
#include "recorders/ScreenRecorder.h"

namespace {

using recorders_test::FileLines;

// The settings drive is declared first so that it is in place when the recorders' constructors
// read their settings. All() fills VoyageRecorders by position with pointers into this object, so
// the order must match that struct and the result must not outlive this one.
struct Recorders {
    Recorders()
    {
        logBook.SetFolder(logs.folder());
        rawLog.SetFolder(logs.folder());
        snapShots.SetFolder(logs.folder());
        screen.SetFolder(logs.folder());
    }
    VoyageRecorders All() { return {&logBook, &rawLog, &snapShots, &screen}; }
    instruments_test::SettingsDrive drive;
    quorl::test::TempDir logs;
    CLogBook logBook;
    CRawLog rawLog;
    CLogSnapShot snapShots;
    CMyAVI screen;
};

TEST(LoggingCommands, SwitchTurnsEveryRecorderAndResumesAfterARestart)
{
    Recorders r;
    EXPECT_EQ(LoggingStatusText(r.rawLog), "Logging is OFF");
    SwitchLogging(r.All(), true);
    EXPECT_TRUE(r.rawLog.IsLogging());
    EXPECT_TRUE(r.logBook.IsLogging());
    EXPECT_TRUE(r.snapShots.IsRunning());
    EXPECT_TRUE(r.screen.IsRecording());
    EXPECT_EQ(LoggingStatusText(r.rawLog), "Logging to " + r.rawLog.GetFileTitle());
    // A note can be written while logging runs.
    const CommandState note = LogNoteState(kVesselMode, r.logBook);
    EXPECT_TRUE(note.enabled);
    EXPECT_EQ(note.text, "Log Eventing to Log Book");
    // A new logbook reads the stored settings, which shows that the switch saved useLogBook as
    // well as setting it.
    EXPECT_TRUE(CLogBook().Settings().useLogBook);
    // Stored: the next start resumes logging.
    EXPECT_TRUE(CRawLog().IsLogging());
    EXPECT_TRUE(CLogBook().IsLogging());
    // Switching on twice keeps the raw log's title.
    const std::string title = r.rawLog.GetFileTitle();
    SwitchLogging(r.All(), true);
    // The title test guards the early return in SetLogging when the state does not change.
    EXPECT_EQ(r.rawLog.GetFileTitle(), title);
    SwitchLogging(r.All(), false);
    EXPECT_FALSE(r.rawLog.IsLogging());
    EXPECT_FALSE(r.logBook.IsLogging());
    EXPECT_FALSE(r.snapShots.IsRunning());
    EXPECT_FALSE(r.screen.IsRecording());
    EXPECT_FALSE(CRawLog().IsLogging());
}

TEST(LoggingCommands, LogNoteTextsByModeAndSwitches)
{
    Recorders r;
    // The first two cases have both switches on, so the mode alone must disable the note. The
    // third has events on but the logbook unused, which must give the "OFF" text and not the
    // eventing one.
    struct Case {
        int mode;
        bool use, events, enabled;
        const char* text;
    } cases[] = {
        {kAisMonitorMode, true, true, false, "Log Note - Only Vessel Mode"},
        {kReplayMode, true, true, false, "Log Note - Only Vessel Mode"},
        {kVesselMode, false, true, false, "Log Note - Logging is OFF"},
        {kVesselTenderMode, true, true, true, "Log Eventing to Log Book"},
        {kVesselMode, true, false, false, "Log Note - Eventing is OFF"},
    };
    for (const Case& c : cases) {
        r.logBook.Settings().useLogBook = c.use;
        r.logBook.Settings().logEvents = c.events;
        const CommandState s = LogNoteState(c.mode, r.logBook);
        EXPECT_EQ(s.enabled, c.enabled) << c.text;
        EXPECT_EQ(s.text, c.text);
    }
    EXPECT_EQ(ExportState(0).text, "NO Memory Stick present");
    EXPECT_EQ(ExportState(1).text, "Export Data to Memory Stick");
}

TEST(LoggingCommands, ManOverboardRaisesWithARowAndClearsOnlyWhenConfirmed)
{
    Recorders r;
    CVessel vessel;
    // Radians, longitude first: 0.885757 is latitude 50.750 degrees, looked for in the row below.
    vessel.position = {-0.0226893, 0.885757};
    vessel.sog = 6.0;
    vessel.cog = 1.5707963267948966;
    // Negative stands for no heading and must come out as an empty field.
    vessel.heading = -1.0;
    r.logBook.Settings().useLogBook = true;
    int asked = 0;
    // Raising must not ask: the callback counts its calls, and the count stays 0.
    EXPECT_TRUE(ToggleManOverboardCommand(vessel, r.logBook, 2, [&] { return ++asked, false; }));
    EXPECT_TRUE(vessel.IsManOverboard());
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(ToggleManOverboardCommand(vessel, r.logBook, 2, [&] { return ++asked, false; }));
    EXPECT_TRUE(vessel.IsManOverboard());
    EXPECT_TRUE(ToggleManOverboardCommand(vessel, r.logBook, 2, [&] { return ++asked, true; }));
    EXPECT_FALSE(vessel.IsManOverboard());
    // Asked once for the refused clearing and once for the confirmed one.
    EXPECT_EQ(asked, 2);
    const auto rows = FileLines(r.logBook.GetLogPath());
    ASSERT_EQ(rows.size(), 2u);  // header and the one raising row
    EXPECT_TRUE(rows[1].starts_with("*MOB, ")) << rows[1];
    EXPECT_NE(rows[1].find(", MOB, 50.750"), std::string::npos) << rows[1];
    // After the fix come the empty heading, the speed of 6 and the course, pi/2 radians as 90
    // degrees.
    EXPECT_NE(rows[1].find(", 3D Fix, , 6.000, 90.000, "), std::string::npos) << rows[1];

    // Without the logbook in use no row; an inactive vessel does nothing.
    r.logBook.Settings().useLogBook = false;
    // A null callback is enough here because raising does not use it.
    EXPECT_TRUE(ToggleManOverboardCommand(vessel, r.logBook, 2, nullptr));
    EXPECT_EQ(FileLines(r.logBook.GetLogPath()).size(), 2u);
    vessel.active = false;
    // Even with a yes at hand an inactive vessel keeps its condition.
    EXPECT_FALSE(ToggleManOverboardCommand(vessel, r.logBook, 2, [] { return true; }));
    EXPECT_TRUE(vessel.IsManOverboard());
}

}  // namespace
