// The frame's windows and commands the chart view's object menus reach through its links.
#include "app/AisTestSentences.h"
#include "app/FrameChartViewLinks.h"
#include "app/FrameTestFixture.h"
#include "app/FrameViewWindowLinks.h"
#include "app/FrameLayout.h"
#include "app/FrameMonitors.h"
#include "app/MainFrame.h"
#include "charts/NoticeList.h"
#include "charts/qt/NoticeWindow.h"
#include "chartview/QuorlView.h"
#include "controls/DockablePane.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/ProgramOptions.h"
#include "outside/guidance/GuidancePanes.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/tide/CourseToSteerDlg.h"
#include "outside/tide/HighLowWaterDlg.h"
#include "outside/tide/HighLowWaters.h"
#include "outside/tide/SetAndDriftDlg.h"
#include "outside/tide/TidalDiamondDisplay.h"
#include "outside/tide/TideCurvePane.h"
#include "outside/tide/TideTablesDlg.h"
#include "tides/NP159.h"
#include "tides/TidalDiamond.h"
#include "tides/StandardPorts.h"
#include "tides/TidalPort.h"
#include "tides/TideTestSupport.h"
#include "overlays/WindFarms.h"
#include "recorders/LogBook.h"
#include "routes/Route.h"
#include "routes/RouteList.h"
#include "routes/Waypoint.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QSettings>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Calls the chart view's links as an object menu would, against a real main frame, and reads the
// outcome from the frame's child windows, panes and log file. Each test builds the frame on the
// fixture's profile, connects the links and then takes them from CQuorlView::Links(). A modal
// dialog holds up the call that opens it, so its answer is queued on the event loop before the
// link is called. The route list and program options are shared by all the tests, so the fixture
// resets what they depend on. Each test stops the frame's work before the frame goes out of scope.
class FrameViewWindowLinksTest : public FrameTestFixture {
protected:
    void SetUp() override
    {
        FrameTestFixture::SetUp();
        // Set before a test builds its frame, so a value left by an earlier test cannot change how
        // the frame starts.
        ProgramOptions.WindowTabMode = 0;
        GetRouteList().RemoveAll();
    }
    void TearDown() override
    {
        GetRouteList().RemoveAll();
        // With the list emptied, an index left from a test would refer to no route; -1 stands for
        // no active route.
        GetRouteList().SetActiveRoute(-1);
        FrameTestFixture::TearDown();
    }
};

// Answers the next modal dialog: an input dialog gets the text and OK; any other is rejected.
void AnswerNextDialog(const QString& text)
{
    // A zero timer fires when an event loop next runs, which for a modal dialog is its own loop.
    // So this must be called before the command that opens the dialog. The text is captured by
    // value because this function has returned by the time the lambda runs.
    QTimer::singleShot(0, [text] {
        QWidget* modal = QApplication::activeModalWidget();
        // QInputDialog is itself a QDialog, so it has to be tried first or it would be rejected
        // like the rest. With no modal window open both casts give null and nothing happens.
        if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            input->setTextValue(text);
            input->accept();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        }
    });
}

// The next modal table window's title and row count, read as it opens; then it is closed.
struct ShownTable {
    QString title;
    // Stays at -1 when no table was read, which tells that case from a table with 0 rows.
    int rows = -1;
};

// The lambda holds a reference to the caller's ShownTable, so that object has to live until the
// timer has fired. The link call made next runs the dialog's loop, and with it the timer, before
// it returns.
void ReadAndCloseNextTable(ShownTable& shown)
{
    QTimer::singleShot(0, [&shown] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        shown.title = dialog->windowTitle();
        if (auto* table = dialog->findChild<QTableWidget*>()) shown.rows = table->rowCount();
        // Ends the dialog's loop; without it the link call that opened the table would not return.
        // It runs even when the dialog holds no table, so the test fails on its row count instead
        // of hanging.
        dialog->accept();
    });
}

}  // namespace

TEST_F(FrameViewWindowLinksTest, NoticeWindowShowsTheChosenNoticeAndHides)
{
    CMainFrame frame(nullptr, &profile);
    ConnectFrameChartViewLinks(frame);
    const ChartViewLinksDef& links = CQuorlView::Links();
    ASSERT_TRUE(links.showNotice && links.hideNotice);
    // The window is made on first use, so connecting the links alone must not create one.
    EXPECT_EQ(frame.findChild<CNoticeWindow*>(), nullptr);
    links.hideNotice();  // nothing to hide yet

    CNtmList notices;
    auto notice = std::make_unique<CNTM>();
    notice->m_number = "1234";
    notice->m_year = "2026";
    notice->m_subject = "Wreck";
    notice->m_lines = {"Wreck in position", "marked by a buoy"};
    // Points are in radians, longitude first: 50.7 degrees north becomes 50.7 / 57.29577951, about
    // 0.8849, and 1.3 west becomes about -0.0227.
    notice->m_points = {{-1.3 / 57.29577951, 50.7 / 57.29577951}};
    notices.push_back(std::move(notice));

    // The arguments after the list are the notice's index and the index of the point chosen in it,
    // both counted from 0.
    links.showNotice(notices, 0, 0);
    auto* window = frame.findChild<CNoticeWindow*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->FieldText(CNoticeWindow::kNumber), QStringLiteral("1234"));
    EXPECT_EQ(window->FieldText(CNoticeWindow::kSubject), QStringLiteral("Wreck"));
    EXPECT_TRUE(window->FieldText(CNoticeWindow::kText).contains(QStringLiteral("marked by a buoy")));
    // The title carries the chosen point with its latitude first, so 50.7 degrees starts with 50.
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Notice to Mariners :  50")));
    // A position the notice does not have, and an index outside the list.
    links.showNotice(notices, 0, 5);
    // The notice has one point, so index 5 names none and the title falls back to its bare form.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Notice to Mariners"));
    // The list holds one notice, so index 3 is past its end; the call only has to return without
    // harm.
    links.showNotice(notices, 3, 0);

    // Closing only hides; the next notice reuses the window.
    window->close();
    EXPECT_FALSE(window->isVisible());
    links.showNotice(notices, 0, 0);
    // A count of one shows that the closed window was shown again and no second one was made
    // beside it.
    EXPECT_EQ(frame.findChildren<CNoticeWindow*>().size(), 1);
    links.hideNotice();
    EXPECT_FALSE(window->isVisible());
    frame.StopEverything();
}

TEST_F(FrameViewWindowLinksTest, AisPaneFollowsTheMenuAndTheLogbookTakesANoteOnATarget)
{
    CMainFrame frame(nullptr, &profile);
    ConnectFrameChartViewLinks(frame);
    const ChartViewLinksDef& links = CQuorlView::Links();
    ASSERT_TRUE(links.showAisPane && links.aisPaneVisible && links.logNotesAllowed && links.logAisNote);
    // A Qt child widget is visible only when the window holding it is shown, so the frame goes up
    // before pane visibility is asked for.
    frame.show();

    links.showAisPane(true);
    EXPECT_TRUE(links.aisPaneVisible());
    // The pane that follows a selection, by the frame's choice.
    const int pane = frame.GetAisPaneChoice() ? framelayout::kLargeAisPane : framelayout::kAisPane;
    EXPECT_FALSE(frame.GetPane(pane)->isHidden());
    // The menu command changes two things together: the pane itself and the setting that opens it
    // on a selection. Both are checked again after switching off.
    EXPECT_TRUE(frame.GetOpenAisPaneOnSelection());
    links.showAisPane(false);
    EXPECT_FALSE(links.aisPaneVisible());
    EXPECT_TRUE(frame.GetPane(pane)->isHidden());
    EXPECT_FALSE(frame.GetOpenAisPaneOnSelection());

    // Feeds one position report through the frame's normal sentence path, so the note below has a
    // target at index 0.
    frame.GetSentenceDispatch()->DispatchSentence(6, AisPositionSentence(235000002, 50.6, -1.2));
    ASSERT_NE(frame.GetAis()->GetTarget(0), nullptr);

    // Notes need the logbook and its event rows.
    LogBookSettings& logSettings = frame.GetLogBook()->Settings();
    // Either switch being off is enough to refuse notes: logbook on with events off gives false.
    // The row with both on comes last, so the settings it leaves let the note below be written.
    const struct {
        bool use, events, allowed;
    } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        logSettings.useLogBook = c.use;
        logSettings.logEvents = c.events;
        EXPECT_EQ(links.logNotesAllowed(), c.allowed) << c.use << c.events;
    }

    AnswerNextDialog(QStringLiteral("Passed close to starboard"));
    links.logAisNote(0, &frame);
    // Read from disk straight after the link returns, so the entry must already be in the file by
    // then and not held for a later write.
    const std::string log = quorl::test::ReadFileBytes(frame.GetLogBook()->GetLogPath());
    EXPECT_NE(log.find("235000002"), std::string::npos) << log;
    EXPECT_NE(log.find("Passed close to starboard"), std::string::npos) << log;
    // No target there: nothing asked, nothing written.
    links.logAisNote(7, &frame);
    // The whole file is compared with the earlier reading, so any added line fails, not just one
    // about a target.
    EXPECT_EQ(quorl::test::ReadFileBytes(frame.GetLogBook()->GetLogPath()), log);
    frame.StopEverything();
}

TEST_F(FrameViewWindowLinksTest, RollingRoadTidalCurveAndNoticePointPosition)
{
    CMainFrame frame(nullptr, &profile);
    ConnectFrameChartViewLinks(frame);
    const ChartViewLinksDef& links = CQuorlView::Links();
    ASSERT_TRUE(links.reloadRollingRoad && links.tidePortCommand && links.editPosition);
    frame.show();

    ListAndActivateThreePointRoute();
    links.reloadRollingRoad();
    // Three route points give three entries here, not the two stretches between them.
    EXPECT_EQ(frame.GetMonitors()->RollingRoad()->Legs().size(), 3u);
    GetRouteList().SetActiveRoute(-1);
    // Clearing the active route does not count as a reload in this test; the link is called again,
    // and it must then empty the legs.
    links.reloadRollingRoad();
    EXPECT_TRUE(frame.GetMonitors()->RollingRoad()->Legs().empty());

    // "Tidal Curve" is the frame's tide-curve pane command; "Show" leaves the pane as it is.
    CMyDockablePane* curve = frame.GetPane(framelayout::kTideCurvePane);
    ASSERT_NE(curve, nullptr);
    // The command toggles the pane, so the test compares with the state found here and works
    // whether the layout starts with it hidden or shown.
    const bool before = curve->isHidden();
    links.tidePortCommand(0, "Tidal Curve", &frame);
    EXPECT_NE(curve->isHidden(), before);
    // The pane's content is put in on first use, so the slot must hold the curve widget once the
    // command has run.
    EXPECT_NE(qobject_cast<CTideCurvePane*>(curve->widget()), nullptr);
    links.tidePortCommand(0, "Show", &frame);
    EXPECT_NE(curve->isHidden(), before);

    // The position dialog cancelled leaves the point where it was.
    tagXY position{0.01, 0.8};
    // The text matters only to a QInputDialog; any other dialog gets reject(), which is the cancel
    // wanted here.
    AnswerNextDialog({});
    EXPECT_FALSE(links.editPosition(position, &frame));
    // Compared exactly, because a cancelled edit must not even pass the values through the
    // dialog's rounding.
    EXPECT_EQ(position.x, 0.01);
    EXPECT_EQ(position.y, 0.8);
    frame.StopEverything();
}

TEST_F(FrameViewWindowLinksTest, WindFarmMenuOpensTheTurbineAndBoundaryWindows)
{
    CMainFrame frame(nullptr, &profile);
    ConnectFrameChartViewLinks(frame);
    const ChartViewLinksDef& links = CQuorlView::Links();
    ASSERT_TRUE(links.windFarmCommand);
    CTurbineList& farms = *frame.GetTurbines();
    CWindFarmBoundaryList& boundaries = *frame.GetWindFarmBoundaries();
    // Emptied first so that the farm and boundary added below take index 0, which the selections
    // then name.
    farms.clear();
    boundaries.clear();
    auto farm = std::make_unique<CTurbine>();
    farm->name = "Rampion";
    farm->push_back(std::make_unique<TurbineDef>());
    farms.push_back(std::move(farm));
    // The wind-farm command takes no index; the farm or boundary it opens comes from the selection
    // kept in each list.
    farms.selectedWindFarm = 0;
    auto boundary = std::make_unique<CWindFarmBoundary>();
    boundary->name = "Rampion";
    boundary->push_back({0.0, 0.88});
    boundary->push_back({0.01, 0.88});
    boundaries.push_back(std::move(boundary));
    boundaries.selectedBoundary = 0;

    // Both windows have the same title, so the row count tells them apart: one turbine gives 1
    // row, two boundary points give 2.
    for (const auto& [command, rows] : {std::pair<const char*, int>{"Properties", 1}, {"Boundary", 2}}) {
        // Made anew on each pass, so a window that fails to open leaves -1 and cannot pass on the
        // previous reading.
        ShownTable shown;
        ReadAndCloseNextTable(shown);
        links.windFarmCommand(command, &frame);
        EXPECT_EQ(shown.title, QStringLiteral("Rampion")) << command;
        EXPECT_EQ(shown.rows, rows) << command;
    }
    frame.StopEverything();
}

TEST_F(FrameViewWindowLinksTest, CourseToSteerWindowOpensAndFollowsTheVessel)
{
    CMainFrame frame(nullptr, &profile);
    ConnectFrameChartViewLinks(frame);
    const ChartViewLinksDef& links = CQuorlView::Links();
    ASSERT_TRUE(links.showCourseToSteer);
    EXPECT_EQ(frame.findChild<CCourseToSteerDlg*>(), nullptr);
    links.showCourseToSteer();
    auto* window = frame.findChild<CCourseToSteerDlg*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_NE(window->ShownText().indexOf(QStringLiteral("No Active Waypoint")), -1);

    CWaypoint waypoint;
    waypoint.name = "NAB";
    // Degrees times 0.017453292519943 give radians, longitude first. The vessel is put on the same
    // meridian at 50.0, so the waypoint lies half a degree, 30 nautical miles, due north.
    waypoint.position = {-1.0 * 0.017453292519943, 50.5 * 0.017453292519943};
    frame.GetVessel()->position = {-1.0 * 0.017453292519943, 50.0 * 0.017453292519943};
    frame.GetVessel()->sog = 5.0;
    frame.GetVessel()->SetActiveWaypoint(&waypoint);
    UpdateCourseToSteerWindow(frame);
    EXPECT_NE(window->ShownText().indexOf(QStringLiteral("Waypoint: NAB")), -1) << window->ShownText().toStdString();
    // The waypoint is declared after the frame and so is destroyed before it; clearing it here
    // keeps the vessel from holding its address past that.
    frame.GetVessel()->SetActiveWaypoint(nullptr);
    links.showCourseToSteer();
    // Showing the window again must reuse the one already open and refresh its text from the
    // vessel.
    EXPECT_EQ(frame.findChildren<CCourseToSteerDlg*>().size(), 1);
    EXPECT_NE(window->ShownText().indexOf(QStringLiteral("No Active Waypoint")), -1);
    frame.StopEverything();
}

TEST_F(FrameViewWindowLinksTest, TidalDiamondPropertiesShowTheDiamond)
{
    CMainFrame frame(nullptr, &profile);
    ConnectFrameChartViewLinks(frame);
    const ChartViewLinksDef& links = CQuorlView::Links();
    ASSERT_TRUE(links.tidalDiamondCommand);
    auto& diamonds = frame.GetTidalDiamond()->diamonds;
    // Emptied so that the diamond added below is number 0 and number 5 does not exist.
    diamonds.clear();
    auto diamond = std::make_unique<TidalDiamondDef>();
    diamond->label = "049A";
    diamonds.push_back(std::move(diamond));

    links.tidalDiamondCommand(5, "Properties", &frame);  // no such diamond
    EXPECT_EQ(frame.findChild<CSetAndDriftDlg*>(), nullptr);
    links.tidalDiamondCommand(0, "Set and Drift", &frame);
    // Each command opens its own window only, so Set and Drift must not bring up the properties
    // display as well.
    EXPECT_EQ(frame.findChild<CTidalDiamondDisplay*>(), nullptr);
    auto* drift = frame.findChild<CSetAndDriftDlg*>();
    ASSERT_NE(drift, nullptr);
    EXPECT_TRUE(drift->isVisible());
    EXPECT_TRUE(drift->ShownText().startsWith(QStringLiteral("Tidal Diamond 049A")));
    links.tidalDiamondCommand(0, "Properties", &frame);
    auto* window = frame.findChild<CTidalDiamondDisplay*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tidal Diamond 049A"));
    diamonds.clear();
    frame.StopEverything();
}

TEST_F(FrameViewWindowLinksTest, TidalPortPropertiesShowThePortTable)
{
    CMainFrame frame(nullptr, &profile);
    ConnectFrameChartViewLinks(frame);
    const ChartViewLinksDef& links = CQuorlView::Links();
    auto& ports = frame.GetNP159()->ports;
    auto port = std::make_unique<CTidalPort>();
    port->name = "TEST PORT";
    ports.push_back(std::move(port));
    // The port is added behind those the frame already has, so its index is the last one, and
    // index + 1 is the first that names no port.
    const int index = static_cast<int>(ports.size()) - 1;

    ShownTable shown;
    ReadAndCloseNextTable(shown);
    links.tidePortCommand(index, "Properties", &frame);
    EXPECT_EQ(shown.title, QStringLiteral("TEST PORT"));
    EXPECT_GT(shown.rows, 5);
    // No answer is queued for this call, so a window opened by mistake would hold the test here.
    links.tidePortCommand(index + 1, "Properties", &frame);  // no such port: nothing opens
    ports.pop_back();
    frame.StopEverything();
}

// A clicked port follows into the curve pane and an open high and low water window; the
// standard-port commands open the Tide library's windows on it.
TEST_F(FrameViewWindowLinksTest, TidalPortWindowsFollowTheClickedPort)
{
    // Fixes the local time zone for this test, so that today and the tide times do not depend on
    // the machine's setting.
    tidetest::ScopedTimeZone zone("UTC");
    CMainFrame frame(nullptr, &profile);
    ConnectFrameChartViewLinks(frame);
    const ChartViewLinksDef& links = CQuorlView::Links();
    CNP159& tides = *frame.GetNP159();
    tides.SetUpYear(2020);
    ASSERT_GE(tides.ports.size(), 2u);
    const int standard = 0;
    const int secondary = 1;
    auto port = std::make_unique<CStandardPort>();
    // A port counts as standard when the standard port list has its code. Listing port 0's code
    // makes it one; port 1's code is checked to be absent, which makes it the secondary port.
    port->code = tides.ports[standard]->code;
    port->name = tides.ports[standard]->name;
    frame.GetStandardPortList()->ports.push_back(std::move(port));
    ASSERT_EQ(frame.GetStandardPortList()->FindPort(tides.ports[secondary]->code), nullptr);

    // The curve pane takes the tide data's current port, so this is set before each "Show" as well
    // as passing the index.
    tides.currentPort = standard;
    links.tidePortCommand(standard, "Show", &frame);
    auto* curve = qobject_cast<CTideCurvePane*>(frame.GetPane(framelayout::kTideCurvePane)->widget());
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->CurrentPortNumber(), standard);
    EXPECT_EQ(frame.findChild<CHighLowWaterDlg*>(), nullptr);  // "Show" opens no window

    links.tidePortCommand(standard, "Hi/Low Water", &frame);
    auto* window = frame.findChild<CHighLowWaterDlg*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->ShownText().startsWith(QString::fromStdString(tides.ports[standard]->name)));
    const std::vector<HighLowWaterRow> today = PortHighLowWaters(tides, standard, TodayInTideYear(tides), 1);
    // Stops the test here if there are no rows, since front() on an empty vector is undefined.
    ASSERT_FALSE(today.empty());
    EXPECT_TRUE(window->ShownText().contains(QString::fromStdString(HighLowWaterText(today.front()))));

    // A secondary port: the pane follows, the window closes and "Hi/Low Water" does nothing.
    tides.currentPort = secondary;
    links.tidePortCommand(secondary, "Show", &frame);
    EXPECT_EQ(curve->CurrentPortNumber(), secondary);
    EXPECT_FALSE(window->isVisible());
    links.tidePortCommand(secondary, "Hi/Low Water", &frame);
    EXPECT_FALSE(window->isVisible());
    // Back to the standard port: a hidden window stays hidden.
    tides.currentPort = standard;
    links.tidePortCommand(standard, "Show", &frame);
    EXPECT_FALSE(window->isVisible());

    QString shown;
    // Has to be called before each "Tide Tables" command, as one timer answers one dialog. It acts
    // on that dialog type alone.
    auto closeTables = [&shown] {
        QTimer::singleShot(0, [&shown] {
            if (auto* tables = qobject_cast<CTideTablesPrintPreviewDlg*>(QApplication::activeModalWidget())) {
                // Adding the row count leaves the string non-empty whenever the dialog appeared,
                // which the last check relies on.
                shown = tables->windowTitle() + QString::number(tables->Table()->rowCount());
                tables->reject();
            }
        });
    };
    closeTables();
    links.tidePortCommand(standard, "Tide Tables", &frame);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Tide Tables - ") + QString::fromStdString(tides.ports[standard]->name)))
        << shown.toStdString();
    shown.clear();
    closeTables();
    links.tidePortCommand(secondary, "Tide Tables", &frame);  // not a standard port: no tables
    // No dialog ran an event loop this time, so the queued timer may still be waiting. Letting it
    // fire here uses it up while shown is alive, and it finds no dialog to read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.isEmpty());
    frame.StopEverything();
}
