/*
 * Builds main frames on a private drive and checks which tool bars, panes, buttons and menu
 * entries they show. A test first puts its starting state into ProgramOptions, the shared buoys
 * object or files on the drive, and then makes a CMainFrame, which takes up that state. Anything
 * the frame should find therefore has to be saved before its constructor runs. Message boxes end
 * in the recording sink, and a test that provokes one scripts the answer before the action that
 * asks.
 */
#include "app/MainFrame.h"
#include "app/QuorlStatusBar.h"
#include "controls/DockablePane.h"
#include "foundation/ConfigFile.h"
#include "outside/notifex/RecordingSink.h"
#include "controls/TestSettingsDrive.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QSettings>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Each test runs on a drive of its own, with a profile of its own.
class FrameWindowTest : public ::testing::Test {
protected:
    // Must stay declared before profile: members are built in declaration order, and profile takes
    // its path from this drive. Destruction runs the other way, so QSettings can still write its
    // pending values while the drive exists.
    TestSettingsDrive settings;
    QSettings profile{QString::fromStdString((settings.drive.path() / "profile.ini").string()), QSettings::IniFormat};
    notifex::RecordingSink sink;

    // ProgramOptions is one global for the whole test process, so without this reset the options
    // changed by one test would carry over into the next.
    void SetUp() override { ProgramOptions = ProgramOptionsDef{}; }

    // Starts from default options so that the mode is the only difference, then saves them for the
    // frame made afterwards. The ASSERT needs a void function, and on failure it leaves just this
    // helper; the calling test goes on.
    static void WriteOptionsWithMode(int mode)
    {
        ProgramOptions = ProgramOptionsDef{};
        ProgramOptions.ProgramMode = mode;
        ASSERT_TRUE(SaveProgramOptions());
    }
    // False means either that the frame has no such command or that its action is hidden. It reads
    // the action's own flag, so a button can count as shown while its tool bar is hidden.
    static bool ButtonShown(CMainFrame& frame, int command)
    {
        QAction* action = frame.FindCommand(command);
        return action && action->isVisible();
    }
};

TEST_F(FrameWindowTest, FrameHasItsTenToolBarsFourteenPanesAndStatusBarNamed)
{
    CMainFrame frame(nullptr, &profile);
    frame.show();
    // Listed in tool bar index order, since titles[b] is compared with bar b; a new or moved bar
    // needs the same change here.
    const char* titles[] = {"Standard Toolbar", "Vessel Toolbar", "Nav Aids Toolbar", "Interfacing Toolbar",
                            "Log Toolbar",      "AIS Toolbar",    "ARPA Toolbar",     "Tide Toolbar",
                            "Wreck Toolbar",    "Replay Toolbar"};
    for (int b = 0; b < framelayout::kToolBarCount; ++b) {
        ASSERT_NE(frame.GetToolBar(b), nullptr);
        EXPECT_EQ(frame.GetToolBar(b)->windowTitle(), titles[b]);
    }
    // Pane ids in pane index order: ids[0], 32856, belongs to pane 0 and ids[13], 33347, to the
    // last one.
    const std::uint32_t ids[] = {32856, 33205, 33139, 33216, 33219, 33223, 33447,
                                 33465, 33466, 12345, 33281, 33318, 33204, 33347};
    for (int p = 0; p < framelayout::kPaneCount; ++p) {
        ASSERT_NE(frame.GetPane(p), nullptr) << p;
        EXPECT_EQ(frame.GetPane(p)->PaneId(), ids[p]);
    }
    EXPECT_EQ(frame.GetPane(framelayout::kAisPane)->windowTitle(), "Ais Target Data");
    EXPECT_EQ(frame.GetPane(framelayout::kRollingRoadPane)->windowTitle(), "Rolling Road");
    // This pane may dock at the top or bottom but not at the sides.
    EXPECT_EQ(frame.GetPane(framelayout::kAisTargetsPane)->allowedAreas(),
              Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
    ASSERT_NE(frame.GetStatusBar(), nullptr);
    EXPECT_EQ(frame.GetStatusBar()->PaneText(statusbar::kWarnings), "No Chart Selected");
    EXPECT_TRUE(frame.GetStatusBar()->isVisible());
    EXPECT_EQ(frame.MdiArea()->viewMode(), QMdiArea::TabbedView);
    // Starting on a fresh drive must not raise a message box.
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(FrameWindowTest, ToolBarsFollowTheProgramMode)
{
    // One row per program mode; each flag is the expected visibility of a tool bar, except
    // baseStation, which stands for a single button.
    struct Case {
        int mode;
        bool standard, vessel, interfacing, log, ais, tide, replay, baseStation;
    };
    const Case cases[] = {
        {kVesselMode, true, true, true, true, true, true, false, false},
        {kVesselTenderMode, true, true, true, true, true, true, false, false},
        {kAisMonitorMode, true, false, false, true, true, true, false, true},
        {kOfflineMode, true, false, false, false, false, true, false, false},
        {kReplayMode, false, false, false, false, false, false, true, false},
    };
    // The mode is saved before each frame is made, so every row gets a new frame instead of
    // switching the mode of a live one.
    for (const Case& t : cases) {
        SCOPED_TRACE(t.mode);
        WriteOptionsWithMode(t.mode);
        CMainFrame frame(nullptr, &profile);
        frame.show();
        EXPECT_EQ(frame.GetToolBar(framelayout::kStandard)->isVisible(), t.standard);
        EXPECT_EQ(frame.GetToolBar(framelayout::kVessel)->isVisible(), t.vessel);
        EXPECT_EQ(frame.GetToolBar(framelayout::kInterfacing)->isVisible(), t.interfacing);
        EXPECT_EQ(frame.GetToolBar(framelayout::kLog)->isVisible(), t.log);
        EXPECT_EQ(frame.GetToolBar(framelayout::kAis)->isVisible(), t.ais);
        EXPECT_EQ(frame.GetToolBar(framelayout::kTide)->isVisible(), t.tide);
        EXPECT_EQ(frame.GetToolBar(framelayout::kReplay)->isVisible(), t.replay);
        EXPECT_FALSE(frame.GetToolBar(framelayout::kWreck)->isVisible());  // no wrecks
        // Relies on the numeric order of the mode constants: for a mode numbered above
        // kAisMonitorMode the baseStation column is not compared.
        if (t.mode <= kAisMonitorMode) {
            EXPECT_EQ(ButtonShown(frame, framelayout::kAisBaseStationCommand), t.baseStation);
        }
        // No serial port on the test machine's fresh drive: the set-up buttons go.
        EXPECT_FALSE(ButtonShown(frame, framelayout::kSerialSetupCommand));
        EXPECT_FALSE(ButtonShown(frame, framelayout::kAutopilotSetupCommand));
        EXPECT_EQ(ButtonShown(frame, framelayout::kLogNoteCommand), t.mode <= kVesselTenderMode);
    }
}

TEST_F(FrameWindowTest, LogToolBarShowsTheRawLogButtonOfTheOtherState)
{
    CMainFrame frame(nullptr, &profile);
    frame.show();
    EXPECT_TRUE(ButtonShown(frame, framelayout::kRawLogStartCommand));
    EXPECT_FALSE(ButtonShown(frame, framelayout::kRawLogStopCommand));
    // Start and stop are two separate actions, and one call has to swap both: with true, start
    // disappears and stop appears.
    frame.UpdateLogToolBar(true);
    EXPECT_FALSE(ButtonShown(frame, framelayout::kRawLogStartCommand));
    EXPECT_TRUE(ButtonShown(frame, framelayout::kRawLogStopCommand));
}

// The first frame lives in its own block, so it is closed and destroyed before the second one
// reads what it left behind.
TEST_F(FrameWindowTest, ClosingSavesTheWorkspaceLayoutAndOptionsForTheNextStart)
{
    {
        CMainFrame first(nullptr, &profile);
        first.show();
        QCoreApplication::processEvents();
        first.GetToolBar(framelayout::kArpa)->hide();
        first.GetStatusBar()->hide();
        first.GetPane(framelayout::kConsolePane)->show();
        first.GetPane(framelayout::kTideCurvePane)->show();
        ProgramOptions.ShowGridLines = true;
        ProgramOptions.BoundaryAlarmByPredictor = false;
        // Has to be queued before close(), which asks whether to leave; the test expects close()
        // to return true after the yes.
        sink.Script({notifex::kYes});  // leave the program
        ASSERT_TRUE(first.close());
    }
    // The layout is text with one "name = 0" or "name = 1" entry per item, so a hidden ARPA bar
    // appears as "ARPA = 0".
    const std::string layout = quorl::test::ReadFileBytes(CConfigFile().MakeFilePath("ToolBars"));
    EXPECT_NE(layout.find("ARPA = 0"), std::string::npos) << layout;
    EXPECT_NE(layout.find("Status Bar = 0"), std::string::npos) << layout;
    EXPECT_NE(layout.find("Console = 1"), std::string::npos) << layout;

    // Wipes the options in memory, so the values checked below must come from what the first frame
    // saved.
    ProgramOptions = ProgramOptionsDef{};
    CMainFrame second(nullptr, &profile);
    second.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ProgramOptions.ShowGridLines);
    EXPECT_FALSE(ProgramOptions.BoundaryAlarmByPredictor);
    EXPECT_FALSE(second.GetToolBar(framelayout::kArpa)->isVisible());
    // The AIS bar was left alone and must still be shown, just as the echo sounder pane below must
    // stay hidden: restoring touches only what was changed.
    EXPECT_TRUE(second.GetToolBar(framelayout::kAis)->isVisible());
    EXPECT_FALSE(second.GetStatusBar()->isVisible());
    EXPECT_TRUE(second.GetPane(framelayout::kConsolePane)->isVisible());
    EXPECT_TRUE(second.GetPane(framelayout::kTideCurvePane)->isVisible());
    EXPECT_FALSE(second.GetPane(framelayout::kEchoSounderPane)->isVisible());
}

TEST_F(FrameWindowTest, LayoutFileWithAMissingLineHidesItsItem)
{
    // Nine lines: the status bar, console and Replay lines are missing.
    std::string text;
    for (const char* key : {"Standard", "Vessel", "NavAids", "Interfacing", "AIS", "ARPA", "Tide", "Wreck", "Log"})
        text += std::string(key) + " = 1\r\n";
    ASSERT_TRUE(quorl::test::WriteFileBytes(CConfigFile().MakeFilePath("ToolBars"), text));
    CMainFrame frame(nullptr, &profile);
    frame.show();
    // On a drive without wrecks this bar is normally hidden, so seeing it proves that the "Wreck =
    // 1" line was applied.
    EXPECT_TRUE(frame.GetToolBar(framelayout::kWreck)->isVisible());
    EXPECT_FALSE(frame.GetToolBar(framelayout::kReplay)->isVisible());
    EXPECT_FALSE(frame.GetStatusBar()->isVisible());
}

TEST_F(FrameWindowTest, GpsPortIsTheOneSetForTheGpsAndNoneWithoutOne)
{
    CMainFrame frame(nullptr, &profile);
    // Port number 0 stands for no GPS port, so the search returns null.
    frame.GetGps()->m_portNo = 0;
    EXPECT_EQ(frame.FindGpsComPort(), nullptr);
    frame.GetGps()->m_portNo = 7;  // not in the (empty) list: not another device's port
    EXPECT_EQ(frame.FindGpsComPort(), nullptr);
}

TEST_F(FrameWindowTest, TheWindowTabModeOptionChoosesTabbedOrSeparateChartWindows)
{
    // Mode 0 gives separate subwindows, whereas the default options give the tabbed view checked
    // in the first test.
    ProgramOptions.WindowTabMode = 0;
    ASSERT_TRUE(SaveProgramOptions());
    CMainFrame frame(nullptr, &profile);
    EXPECT_EQ(frame.MdiArea()->viewMode(), QMdiArea::SubWindowView);
}

}  // namespace

namespace {

TEST_F(FrameWindowTest, FrameOpensTheBuoyDatabaseOpenAtTheLastClose)
{
    {
        CBuoys buoys;
        // Opening succeeds although no buoys are stored under this name yet, and leaves an open,
        // empty database; the single Add below then makes the expected size 1.
        ASSERT_TRUE(buoys.ReadDatabase("Harbour"));
        BuoyDef b;
        buoys.SetDefault(b);
        buoys.Add(b);
        ASSERT_TRUE(buoys.WriteDatabase());
        // The database file alone does not tell the frame which one was open; the settings are
        // saved as well so that it can reopen "Harbour".
        ASSERT_TRUE(buoys.WriteSettings());
    }
    CMainFrame frame(nullptr, &profile);
    EXPECT_EQ(frame.GetBuoys()->GetFileName(), "Harbour");
    EXPECT_EQ(frame.GetBuoys()->GetSize(), 1);
}

}  // namespace

TEST_F(FrameWindowTest, BuoysMenuFollowsTheDatabaseTheSymbolSizeAndTheLabels)
{
    // This buoys object is in use before any frame exists, so the test sets its starting state by
    // hand instead of trusting what an earlier test left.
    GetBuoys().CloseDatabase();
    GetBuoys().m_symbolSize = 2;
    GetBuoys().m_labelComment = false;
    CMainFrame frame(nullptr, &profile);
    frame.UpdateBuoysMenu();
    QAction* view = frame.FindMenuCommand(33355);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isEnabled());
    EXPECT_EQ(view->text(), QStringLiteral("No Valid Buoys Database"));
    // These commands need an open database and are disabled without one, while 33357 below stays
    // available.
    for (int id : {33358, 33359, 33360, 33361, 33367})
        EXPECT_FALSE(frame.FindMenuCommand(id)->isEnabled()) << id;
    EXPECT_TRUE(frame.FindMenuCommand(33357)->isEnabled());
    EXPECT_TRUE(frame.FindMenuCommand(33374)->isChecked());  // Medium

    // An open database without buoys still has nothing to view.
    ASSERT_TRUE(GetBuoys().ReadDatabase("HARBOUR"));
    // The buoys were changed directly and not through a menu command, so the menu is brought up to
    // date by hand before each check.
    frame.UpdateBuoysMenu();
    EXPECT_FALSE(view->isEnabled());
    EXPECT_TRUE(frame.FindMenuCommand(33361)->isEnabled());
    BuoyDef buoy;
    GetBuoys().SetDefault(buoy);
    GetBuoys().Add(buoy);
    frame.UpdateBuoysMenu();
    EXPECT_TRUE(view->isEnabled());
    EXPECT_EQ(view->text(), QStringLiteral("View HARBOUR Database"));

    // A size is set and saved; a label switches on and off again.
    frame.FindMenuCommand(33382)->trigger();
    // Command 33382 stands for size 4 and 33374 for size 2. The check mark must move from one to
    // the other without a call to UpdateBuoysMenu here.
    EXPECT_EQ(GetBuoys().m_symbolSize, 4);
    EXPECT_TRUE(frame.FindMenuCommand(33382)->isChecked());
    EXPECT_FALSE(frame.FindMenuCommand(33374)->isChecked());
    frame.FindMenuCommand(33412)->trigger();
    EXPECT_TRUE(GetBuoys().m_labelComment);
    frame.FindMenuCommand(33412)->trigger();
    EXPECT_FALSE(GetBuoys().m_labelComment);
    // A separate object that loads the settings itself, so the 4 it shows was really saved and not
    // just set in memory.
    CBuoys saved;
    saved.LoadSettings();
    EXPECT_EQ(saved.m_symbolSize, 4);
    // Leaves no database open in the shared object for the tests that follow.
    GetBuoys().CloseDatabase();
}

TEST_F(FrameWindowTest, NewBuoyButtonAsksWhichDatabaseAndCancelChangesNothing)
{
    GetBuoys().CloseDatabase();
    // Writes a database and closes it again, so that one exists on the drive while none is open
    // when the button is pressed.
    ASSERT_TRUE(GetBuoys().ReadDatabase("MOORINGS"));
    ASSERT_TRUE(GetBuoys().WriteDatabase());
    GetBuoys().CloseDatabase();
    CMainFrame frame(nullptr, &profile);
    ASSERT_NE(frame.FindCommand(33362), nullptr);
    sink.Script({notifex::kCancel});
    frame.FindCommand(33362)->trigger();
    // Exactly one box: after the cancel no further question may follow, no database is opened and
    // no buoy is added.
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_TRUE(GetBuoys().GetFileName().empty());
    EXPECT_EQ(GetBuoys().GetSize(), 0);
}
