// The frame as a skipper meets it at sea and at the keyboard: every key opens one command only,
// the steering panes show the vessel's heading in degrees, a Garmin receiver's records move the
// vessel only with a usable fix, and a vessel that is not active leaves its panes alone.
#include "app/AisTestSentences.h"
#include "app/AppTestSupport.h"
#include "app/FrameMonitors.h"
#include "app/FrameTestFixture.h"
#include "app/QuorlStatusBar.h"
#include "app/StatusBarText.h"
#include "app/MainFrame.h"
#include "app/SentenceDispatch.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/DelimitedText.h"
#include "foundation/DataFolders.h"
#include "foundation/FileHelpers.h"
#include "foundation/ProgramOptions.h"
#include "foundation/RegisteredMessages.h"
#include "instruments/Ais.h"
#include "instruments/AisDictionary.h"
#include "instruments/Arpa.h"
#include "instruments/AisTarget.h"
#include "instruments/BaseStation.h"
#include "instruments/Buzzer.h"
#include "instruments/GarminProtocol.h"
#include "instruments/Gps.h"
#include "instruments/Gyro.h"
#include "instruments/ReceiveBuffer.h"
#include "instruments/SentenceType.h"
#include "instruments/Tender.h"
#include "instruments/Vessel.h"
#include "outside/aislib/AisInterfaceDlg.h"
#include "outside/guidance/GuidancePanes.h"
#include "outside/logging/LoggingDialogs.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/vessel/VesselDialogs.h"
#include "platform/qt/MessagePosting.h"
#include "recorders/LogBook.h"
#include "recorders/RawLog.h"
#include "tests/support/TestSupport.h"
#include "routes/Boundary.h"
#include "routes/BoundaryList.h"
#include "routes/Route.h"
#include "routes/RouteList.h"
#include "routes/Waypoint.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QToolBar>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

std::string Nmea(std::string body)
{
    AppendNmeaChecksum(body);
    return body + "\r\n";
}

void Deliver(CMainFrame& frame, std::uint16_t port, const std::string& lines)
{
    auto buffer = std::make_shared<CReceiveBuffer>();
    buffer->Write(lines);
    platform::qt::SendRegisteredMessage(&frame, UM_RECEIVE_DATA, port, 0, std::any(ReceiveBufferPtr(buffer)));
}

// Runs `inside` on the next modal dialog once it is up (polled, so that it is found however
// late the command opens it); gives up after two seconds.
void OnNextModal(std::function<void(QDialog&)> inside)
{
    auto* poll = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, tries, inside = std::move(inside)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog && ++*tries < 200)
            return;
        poll->stop();
        poll->deleteLater();
        if (dialog)
            inside(*dialog);
    });
    poll->start(10);
}

class FrameSeaPaths : public FrameTestFixture {
protected:
    void SetUp() override
    {
        FrameTestFixture::SetUp();
        ProgramOptions.WindowTabMode = 0;
        GetRouteList().RemoveAll();
        GetRouteList().SetActiveRoute(-1);
    }
    void TearDown() override
    {
        GetRouteList().RemoveAll();
        GetRouteList().SetActiveRoute(-1);
        FrameTestFixture::TearDown();
    }

    static void CollectMenu(QMenu* menu, std::set<QAction*>& actions)
    {
        for (QAction* action : menu->actions()) {
            actions.insert(action);
            if (action->menu())
                CollectMenu(action->menu(), actions);
        }
    }
};

// Qt fires neither of two enabled actions that share a key; each key belongs to one command.
TEST_F(FrameSeaPaths, NoTwoCommandsOfTheFrameShareAKey)
{
    ProgramOptions.ProgramMode = kVesselMode;
    CMainFrame frame(nullptr, &profile);
    frame.SwitchGpsModeOn();  // the vessel active: man overboard is enabled
    std::set<QAction*> actions;
    for (QAction* top : frame.menuBar()->actions()) {
        actions.insert(top);
        if (top->menu())
            CollectMenu(top->menu(), actions);
    }
    for (QToolBar* bar : frame.findChildren<QToolBar*>())
        for (QAction* action : bar->actions()) {
            actions.insert(action);
            if (action->menu())
                CollectMenu(action->menu(), actions);
        }
    for (QAction* action : frame.actions())
        actions.insert(action);

    std::map<QString, std::vector<QString>> byKey;
    for (QAction* action : actions)
        for (const QKeySequence& key : action->shortcuts())
            if (!key.isEmpty())
                byKey[key.toString()].push_back(action->text() + " (" + action->objectName() + ")");
    for (const auto& [key, users] : byKey) {
        QStringList names(users.begin(), users.end());
        EXPECT_EQ(users.size(), 1u) << key.toStdString() << ": " << names.join(", ").toStdString();
    }
    const auto command = [&frame](int id) {
        const auto found = frame.findChildren<QAction*>(QStringLiteral("ID_%1").arg(id));
        return found.isEmpty() ? nullptr : found.front();
    };
    ASSERT_NE(command(32839), nullptr);
    EXPECT_EQ(command(32839)->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
    ASSERT_NE(command(32847), nullptr);
    EXPECT_FALSE(command(32847)->shortcut().isEmpty());
    frame.StopEverything();
}

// The vessel's heading is kept in radians; the rolling road is drawn and labelled in degrees.
TEST_F(FrameSeaPaths, TheRollingRoadShowsTheGyroHeadingInDegrees)
{
    ProgramOptions.ProgramMode = kVesselMode;
    CMainFrame frame(nullptr, &profile);
    frame.GetGyro()->m_headingSentenceType = kSentenceHDT;
    frame.SwitchGpsModeOn();
    Deliver(frame, 4,
            Nmea("$GPRMC,123519,A,5040.000,N,00118.000,W,5.0,250.0,150326,,") + Nmea("$HEHDT,244.0,T"));
    CRollingRoadPane* road = frame.GetMonitors()->RollingRoad();
    ASSERT_NE(road, nullptr);
    EXPECT_NEAR(road->Direction(), 244.0, 1e-6);
    frame.StopEverything();
}

TEST_F(FrameSeaPaths, WithoutAHeadingTheRollingRoadShowsTheCourseInDegrees)
{
    ProgramOptions.ProgramMode = kVesselMode;
    CMainFrame frame(nullptr, &profile);
    frame.SwitchGpsModeOn();
    Deliver(frame, 4, Nmea("$GPRMC,123519,A,5040.000,N,00118.000,W,5.0,250.0,150326,,"));
    EXPECT_NEAR(frame.GetMonitors()->RollingRoad()->Direction(), 250.0, 1e-6);
    frame.StopEverything();
}

// The Garmin fix codes: 0 unusable, 1 invalid, 2 2D, 3 3D, 4 2D differential, 5 3D differential.
TEST_F(FrameSeaPaths, GarminRecordsTakeTheirFixQualityAndOnlyUsableOnesMoveTheVessel)
{
    ProgramOptions.ProgramMode = kVesselMode;
    CMainFrame frame(nullptr, &profile);
    frame.SwitchGpsModeOn();
    CGps& gps = *frame.GetGps();
    gps.m_zadovMode = 2;
    CVessel& vessel = *frame.GetVessel();

    struct Case {
        std::uint16_t code;
        const char* text;
        bool moves;
    };
    const Case cases[] = {{3, "3D Fix", true},   {0, "No Fix", false}, {2, "2D Fix", true}, {1, "No Fix", false},
                          {5, "3D Fix", true},   {4, "2D Fix", true},  {6, "No Fix", false}};
    double latitude = 50.0;
    for (const Case& c : cases) {
        latitude += 0.01;
        const double before = vessel.position.y;
        garmin::Pvt pvt;
        pvt.fix = c.code;
        pvt.latitude = latitude * kRad;
        pvt.longitude = -1.3 * kRad;
        platform::qt::SendRegisteredMessage(&frame, UM_GARMIN, 51, 0, std::any(pvt));
        EXPECT_EQ(gps.GetFixModeText(), c.text) << "fix code " << c.code;
        if (c.moves)
            EXPECT_NEAR(vessel.position.y, latitude * kRad, 1e-12) << "fix code " << c.code;
        else
            EXPECT_EQ(vessel.position.y, before) << "fix code " << c.code;
    }
    frame.StopEverything();
}

// With the vessel inactive, a received fix redraws the charts only: the steering panes keep
// what they showed rather than follow a stale vessel.
TEST_F(FrameSeaPaths, AnInactiveVesselLeavesTheSteeringPanesAlone)
{
    ProgramOptions.ProgramMode = kVesselMode;
    CMainFrame frame(nullptr, &profile);
    CLeftRightIndicatorView* leftRight = frame.GetMonitors()->LeftRight();
    CRollingRoadPane* road = frame.GetMonitors()->RollingRoad();
    ASSERT_NE(leftRight, nullptr);
    ASSERT_NE(road, nullptr);
    CRoute route;
    for (const char* name : {"START", "HURST"}) {
        CWaypoint waypoint;
        waypoint.name = name;
        waypoint.position = {-1.3 * kRad, (name[0] == 'S' ? 50.6 : 50.7) * kRad};
        route.AppendPoint(waypoint);
    }
    GetRouteList().Add(route);
    leftRight->Update("HELD", 0.25, "NM");
    frame.GetVessel()->active = false;  // switched off on the vessel sheet
    Deliver(frame, 4, Nmea("$GPRMC,123519,A,5040.000,N,00118.000,W,5.0,250.0,150326,,"));
    EXPECT_EQ(leftRight->Caption().left(4), QStringLiteral("HELD"));
    EXPECT_TRUE(road->Legs().empty());
    EXPECT_LT(road->Direction(), 0.0);
    frame.StopEverything();
}

// A route is steered but the cross-track error is not yet known: the indicator says so.
TEST_F(FrameSeaPaths, AnUnknownCrossTrackErrorIsShownAsUnknown)
{
    CLeftRightIndicatorView indicator;
    indicator.Update("HURST", kNoValue, "NM");
    EXPECT_EQ(indicator.Caption(), QStringLiteral("HURST  n/a"));
    EXPECT_FALSE(indicator.CrossTrackKnown());
    indicator.Update("HURST", -0.5, "NM");
    EXPECT_EQ(indicator.Caption(), QStringLiteral("HURST  0.50 NM L"));
    EXPECT_TRUE(indicator.CrossTrackKnown());
}

// Watching AIS only, each target's range, bearing and CPA are measured from the base station.
TEST_F(FrameSeaPaths, InAisMonitorModeTargetsGetTheirCpaFromTheBaseStation)
{
    CMainFrame frame(nullptr, &profile);
    ProgramOptions.ProgramMode = kAisMonitorMode;
    frame.GetBaseStation()->position = {-1.3 * kRad, 50.7 * kRad};
    Deliver(frame, 6, AisPositionSentence(235000002, 50.8, -1.3) + "\r\n");
    CAisTarget* target = nullptr;
    ASSERT_TRUE(frame.GetAis()->FindTarget(235000002, &target));
    ASSERT_NE(target, nullptr);
    EXPECT_NEAR(target->range / 1852.0, 6.0, 0.05);
    EXPECT_FALSE(target->rangeText.empty());
    EXPECT_TRUE(target->cpaValid);
    EXPECT_FALSE(target->cpaText.empty());
    frame.StopEverything();
}

// The relay board sounds line 1 while the vessel is in danger (here: dragging its anchor) and
// line 2 while a man is overboard; each goes quiet when its alarm ends.
TEST_F(FrameSeaPaths, TheBuzzerLinesFollowTheAnchorWatchAndManOverboard)
{
    ProgramOptions.ProgramMode = kVesselMode;
    CMainFrame frame(nullptr, &profile);
    frame.SwitchGpsModeOn();
    const BuzzerAlarms& alarms = frame.GetBuzzer()->m_alarms;
    CVessel& vessel = *frame.GetVessel();
    const auto fixAt = [&](const char* latitude) {
        Deliver(frame, 4, Nmea(std::string("$GPRMC,123519,A,") + latitude + ",N,00118.000,W,0.0,0.0,150326,,"));
        frame.GetSentenceDispatch()->ProcessNewPosition();
    };
    fixAt("5040.000");
    EXPECT_FALSE(alarms.alarm1Active);
    vessel.SetAnchorWatchRadius(50.0);  // as the chart window's anchor tool lays it
    fixAt("5040.010");                  // 18 m: inside the circle
    EXPECT_FALSE(alarms.alarm1Active);
    fixAt("5040.100");  // 185 m: dragging
    EXPECT_TRUE(alarms.alarm1Active);
    vessel.SetAnchorWatchRadius(kNoValue);  // the watch ended from the vessel's menu
    fixAt("5040.100");
    EXPECT_FALSE(alarms.alarm1Active);

    QAction* mob = frame.FindCommand(32847);
    ASSERT_NE(mob, nullptr);
    mob->trigger();
    EXPECT_TRUE(alarms.alarm2Active);
    sink.Script({6});  // yes: clear it
    mob->trigger();
    EXPECT_FALSE(alarms.alarm2Active);
    EXPECT_FALSE(alarms.alarm1Silenced);
    frame.StopEverything();
}

// Line 1 sounds for the vessel's other dangers too: off its route's track by more than the
// route's tolerance, and across an alarmed boundary; each ends when the vessel is back.
TEST_F(FrameSeaPaths, BuzzerLineOneFollowsTheOffTrackAndBoundaryAlarms)
{
    ProgramOptions.ProgramMode = kVesselMode;
    CMainFrame frame(nullptr, &profile);
    frame.SwitchGpsModeOn();
    const BuzzerAlarms& alarms = frame.GetBuzzer()->m_alarms;
    CVessel& vessel = *frame.GetVessel();
    const auto fixAt = [&](const char* latitude, const char* longitude) {
        Deliver(frame, 4, Nmea(std::string("$GPRMC,123519,A,") + latitude + ",N," + longitude + ",W,5.0,0.0,150326,,"));
        frame.GetSentenceDispatch()->ProcessNewPosition();
    };

    // Northwards along 1 18' W, a tenth of a mile either side allowed.
    CRoute route = NorthRoute();
    vessel.SetActiveRoute(&route);
    vessel.SetActiveWaypoint(&route.GetPointAt(2)->waypoint);
    fixAt("5042.000", "00118.000");  // on the track
    EXPECT_FALSE(vessel.IsCrossTrackAlarm());
    EXPECT_FALSE(alarms.alarm1Active);
    fixAt("5042.000", "00117.500");  // 0.3 mile east of it
    EXPECT_TRUE(vessel.IsCrossTrackAlarm());
    EXPECT_TRUE(alarms.alarm1Active);
    fixAt("5042.000", "00118.000");
    EXPECT_FALSE(alarms.alarm1Active);
    vessel.SetActiveRoute(nullptr);
    vessel.SetActiveWaypoint(nullptr);

    // A wind farm the vessel must not enter, east of the meridian of 1 17' W.
    CBoundary farm;
    farm.name = "Wind Farm";
    farm.alarmOnEntry = true;
    for (auto [x, y] : {std::pair{-1.28, 50.6}, {-1.2, 50.6}, {-1.2, 50.8}, {-1.28, 50.8}}) {
        BoundaryMarkDef mark;
        mark.position = {x * kRad, y * kRad};
        farm.AddMark(mark);
    }
    GetBoundaryList().Add(farm);
    fixAt("5042.000", "00118.000");  // outside
    EXPECT_FALSE(alarms.alarm1Active);
    fixAt("5042.000", "00115.000");  // inside
    EXPECT_TRUE(alarms.alarm1Active);
    fixAt("5042.000", "00118.000");
    EXPECT_FALSE(alarms.alarm1Active);
    GetBoundaryList().RemoveAll();
    frame.StopEverything();
}

// The status bar's logging panes follow every write: an AIS row lights the logbook icon and
// names the logbook's file, and the raw log's pane names the file of the hour being written.
TEST_F(FrameSeaPaths, TheLoggingPanesFollowEveryWriteAcrossTheHourlyRollOver)
{
    ProgramOptions.ProgramMode = kVesselMode;
    quorl::test::TempDir logs;
    CMainFrame frame(nullptr, &profile);
    DateTimeDef local = DateTimeDef::FromCalendar(2026, 12, 13, 5, 59, 0);
    RecorderClock clock;
    clock.localNow = [&local] { return local; };
    CRawLog& raw = *frame.GetRawLog();
    CLogBook& book = *frame.GetLogBook();
    raw.SetFolder(logs.folder());
    raw.SetClock(clock);
    raw.SetHourInterval(6);
    book.SetFolder(logs.folder());
    book.SetClock(clock);
    book.Settings().logAis = true;
    book.Settings().hourInterval = 3;
    frame.FindCommand(19701)->trigger();
    CQuorlStatusBar& bar = *frame.GetStatusBar();
    EXPECT_TRUE(bar.PaneText(statusbar::kRawLogName).contains(QStringLiteral("0000"))) << bar.PaneText(statusbar::kRawLogName).toStdString();
    ASSERT_EQ(bar.PaneIcon(statusbar::kLogBookIcon), statusbar::Icon::Idle);

    local = DateTimeDef::FromCalendar(2026, 12, 13, 6, 0, 5);
    Deliver(frame, 6, AisPositionSentence(235000002, 50.8, -1.3) + "\r\n");
    EXPECT_EQ(bar.PaneIcon(statusbar::kLogBookIcon), statusbar::Icon::Active);
    EXPECT_TRUE(bar.PaneText(statusbar::kRawLogName).contains(QStringLiteral("0600"))) << bar.PaneText(statusbar::kRawLogName).toStdString();
    EXPECT_EQ(bar.PaneText(statusbar::kLogBookName).toStdString(), GetFileBaseName(book.GetLogPath()));
    EXPECT_TRUE(bar.PaneText(statusbar::kLogBookName).contains(QStringLiteral("06"))) << bar.PaneText(statusbar::kLogBookName).toStdString();
    frame.FindCommand(19700)->trigger();
    frame.StopEverything();
}

// The AIS interface window shows the periodic report as it goes and counts down to the next.
TEST_F(FrameSeaPaths, TheAisInterfaceWindowCountsDownToTheNextReport)
{
    ProgramOptions.ProgramMode = kVesselMode;
    CMainFrame frame(nullptr, &profile);
    frame.GetAis()->settings.reportOn = true;
    frame.GetAis()->settings.reportInterval = 2;
    QAction* properties = nullptr;
    for (QAction* action : frame.findChildren<QAction*>(QStringLiteral("ID_33131")))
        if (qobject_cast<QMenu*>(action->parent()))
            properties = action;
    ASSERT_NE(properties, nullptr);
    QString report, countDown;
    bool opened = false;
    OnNextModal([&](QDialog& dialog) {
        QDialog* form = &dialog;
        opened = true;
        const auto line = [form](const char* label) {
            const auto* text = form->findChild<QLabel*>(QString::fromLatin1(label));
            return text ? text->text() : QString();
        };
        frame.OnTimer(3);  // the first tick sends the report
        report = line(kAisInterfaceReportLine);
        frame.OnTimer(3);  // the next counts down
        countDown = line(kAisInterfaceCountDownLine);
        form->reject();
    });
    properties->trigger();
    ASSERT_TRUE(opened);
    EXPECT_TRUE(report.contains(QStringLiteral("ABM"))) << report.toStdString();
    EXPECT_TRUE(countDown == QStringLiteral("120 s") || countDown == QStringLiteral("119 s")) << countDown.toStdString();
    frame.StopEverything();
}

// The status bar names the ARPA while its sentences are read.
TEST_F(FrameSeaPaths, TheStatusBarShowsTheArpaWhileItIsOn)
{
    ProgramOptions.ProgramMode = kVesselMode;
    CMainFrame frame(nullptr, &profile);
    frame.UpdateDeviceStates();
    EXPECT_EQ(frame.GetStatusBar()->PaneText(statusbar::kArpaLabel), "ARPA");
    frame.GetArpa()->settings.enableZadov = false;
    frame.UpdateDeviceStates();
    EXPECT_EQ(frame.GetStatusBar()->PaneText(statusbar::kArpaLabel), "");
    frame.StopEverything();
}

// A tender fed by NMEA: its port is chosen on the tender sheet, saved, and from then on (and at
// the next start) that port's lines move the tender and never the GPS.
TEST_F(FrameSeaPaths, TheTenderSheetChoosesTheTendersPortAndTheFrameUsesIt)
{
    const std::string fix = Nmea("$GPGGA,123519,5040.000,N,00118.000,W,1,08,0.9,5.4,M,46.9,M,,");
    std::uint16_t chosen = 0;
    {
        CMainFrame frame(nullptr, &profile);
        ProgramOptions.ProgramMode = kVesselTenderMode;
        frame.GetTender()->source = kTenderNmea;
        QAction* sheet = nullptr;
        for (QAction* action : frame.findChildren<QAction*>(QStringLiteral("ID_33250")))
            sheet = action;
        ASSERT_NE(sheet, nullptr);
        bool opened = false;
        OnNextModal([&](QDialog& form) {
            auto* position = form.findChild<QComboBox*>(QString::fromLatin1(kTenderPositionPortLine));
            if (!position || position->count() < 2)
                return form.reject();
            opened = true;
            // The first input offered after "None" (the network input when no serial port is on).
            position->setCurrentIndex(1);
            chosen = static_cast<std::uint16_t>(position->itemText(1).toUInt());
            form.accept();
        });
        sheet->trigger();
        ASSERT_TRUE(opened);
        ASSERT_NE(chosen, 0);
        EXPECT_EQ(frame.GetTender()->positionPort, chosen);
        Deliver(frame, chosen, fix);
        EXPECT_NEAR(frame.GetTender()->position.y, (50.0 + 40.0 / 60.0) * kRad, 1e-9);
        EXPECT_EQ(frame.GetGps()->m_positionSource, -1);  // the GPS never took it
        frame.StopEverything();
    }
    CMainFrame again(nullptr, &profile);
    ASSERT_EQ(again.GetTender()->positionPort, chosen);
    Deliver(again, chosen, fix);
    EXPECT_TRUE(again.GetTender()->HasPosition());
    EXPECT_EQ(again.GetGps()->m_positionSource, -1);
    again.StopEverything();
}

// Runs `inside` on the modal window the command opens, then closes it (accepting when asked).
template <class Window>
bool WithModal(QAction* command, const std::function<bool(Window&)>& inside)
{
    bool opened = false;
    OnNextModal([&](QDialog& dialog) {
        auto* window = dynamic_cast<Window*>(&dialog);
        if (!window)
            return dialog.reject();
        opened = true;
        if (inside(*window))
            window->accept();
        else
            window->reject();
    });
    command->trigger();
    return opened;
}

QAction* LoggingMenuItem(CMainFrame& frame, int command)
{
    for (QAction* action : frame.findChildren<QAction*>(QStringLiteral("ID_%1").arg(command)))
        if (qobject_cast<QMenu*>(action->parent()))
            return action;
    return nullptr;
}

// The Logging menu's windows: the logbook as written, the AIS dictionary corrected and saved,
// the logs copied to a memory stick, and the logging set-up saved for the next start.
TEST_F(FrameSeaPaths, TheLoggingMenuOpensTheLogbookDictionaryCopyAndSetUp)
{
    ProgramOptions.ProgramMode = kVesselMode;
    quorl::test::TempDir logs, stick;
    CMainFrame frame(nullptr, &profile);
    CLogBook& book = *frame.GetLogBook();
    book.SetFolder(logs.folder());
    book.Settings().useLogBook = true;
    frame.FindCommand(19701)->trigger();
    frame.GetVessel()->active = true;
    frame.GetVessel()->position = {-1.3 * kRad, 50.7 * kRad};
    ASSERT_TRUE(book.LogVessel("OWN", frame.GetVessel()->position, 2, 90.0, 5.0, 91.0));

    for (int command : {33323, 33324, 33329, 33330})
        ASSERT_NE(LoggingMenuItem(frame, command), nullptr) << command;

    QString shown;
    ASSERT_TRUE(WithModal<CViewLogBookDlg>(LoggingMenuItem(frame, 33323), [&](CViewLogBookDlg& d) {
        for (int row = 0; row < d.LineCount(); ++row)
            shown += d.LineText(row) + QLatin1Char('\n');
        return false;
    }));
    EXPECT_TRUE(shown.contains(QStringLiteral("VESL"))) << shown.toStdString();

    CAisDictionary& dictionary = frame.GetAis()->dictionary;
    dictionary.SetPath(logs.folder() + "Dictionary.AIS");
    AisDictionaryDef record;
    record.MMSI = 235000002;
    record.name = "SEA DGO";
    dictionary.Add(record);
    record.MMSI = 235000003;
    record.name = "GONE";
    dictionary.Add(record);
    ASSERT_TRUE(WithModal<CAisDictionaryDlg>(LoggingMenuItem(frame, 33324), [](CAisDictionaryDlg& d) {
        d.Table()->item(0, 1)->setText(QStringLiteral("SEA DOG"));
        d.Table()->selectRow(1);
        d.DeleteSelected();
        return true;
    }));
    ASSERT_EQ(dictionary.size(), 1u);
    EXPECT_EQ(dictionary[0].name, "SEA DOG");
    CAisDictionary reread;
    reread.SetPath(logs.folder() + "Dictionary.AIS");
    ASSERT_TRUE(reread.Load());
    ASSERT_EQ(reread.size(), 1u);
    EXPECT_EQ(reread[0].name, "SEA DOG");

    // Without a memory stick the command does nothing; with one it copies the logs there.
    frame.SetRemovableVolumes([] { return std::vector<std::string>{}; });
    LoggingMenuItem(frame, 33329)->trigger();  // returns at once: no window opens
    EXPECT_TRUE(std::filesystem::is_empty(stick.folder()));
    const std::string volume = stick.folder();
    frame.SetRemovableVolumes([volume] { return std::vector<std::string>{volume}; });
    const std::string logsFolder = GetLogsFolder();
    std::filesystem::create_directories(logsFolder + "2026/December/RAW_DATA");
    ASSERT_TRUE(quorl::test::WriteFileBytes(logsFolder + "2026/December/RAW_DATA/13Dec2026@0600.TXT", "$IIHDT,1,T*00\r\n"));
    ASSERT_TRUE(WithModal<CCopyLogFilesDlg>(frame.FindCommand(33329), [](CCopyLogFilesDlg&) { return true; }));
    EXPECT_EQ(quorl::test::ReadFileBytes(volume + "LOGS/2026/December/RAW_DATA/13Dec2026@0600.TXT"), "$IIHDT,1,T*00\r\n");

    ASSERT_FALSE(book.Settings().logAis);
    ASSERT_TRUE(WithModal<QDialog>(LoggingMenuItem(frame, 33330), [](QDialog& d) {
        auto* ais = d.findChild<QCheckBox*>(QStringLiteral("Log AIS Targets"));
        if (!ais)
            return false;
        ais->setChecked(true);
        return true;
    }));
    EXPECT_TRUE(book.Settings().logAis);
    CLogBook again;
    EXPECT_TRUE(again.Settings().logAis);
    frame.FindCommand(19700)->trigger();
    frame.StopEverything();
}

}  // namespace
