// The main frame's road from a received line to the chart windows: a real receiver log sent
// over UDP on 127.0.0.1 moves the GPS and the own vessel to the fixes gpsdecode reads from the
// same log; after each processed position a chart window whose view lost the vessel is centred
// on it, only while "Recentre Vessel On Screen" is on.
#include "app/AisTestSentences.h"
#include "app/AppTestSupport.h"
#include "app/CommandRules.h"
#include "app/DemoFrameTestSupport.h"
#include "app/ChartView.h"
#include "app/ChildFrame.h"
#include "app/QuorlPane.h"
#include "app/FrameLayout.h"
#include "controls/DockablePane.h"
#include "outside/aislib/SafetyMessagePane.h"
#include "app/MainFrame.h"
#include "app/ModemAndHarbourForTests.h"
#include "app/QuorlDoc.h"
#include "charts/CatalogueTestCharts.h"
#include "charts/ChartNames.h"
#include "charts/qt/ChartWindows.h"
#include "controls/TestSettingsDrive.h"
#include "instruments/InputTestSupport.h"
#include "instruments/ReceiveBuffer.h"
#include "instruments/qt/UdpReader.h"
#include "outside/notifex/RecordingSink.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"
#include "foundation/DataFolders.h"
#include "tests/support/EventWait.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sstream>

namespace {

constexpr double kRadiansToDegrees = 180.0 / 3.14159265358979323846;

class NewPositionTest : public ::testing::Test {
protected:
    TestSettingsDrive settings;
    QSettings profile{QString::fromStdString((settings.drive.path() / "profile.ini").string()), QSettings::IniFormat};
    notifex::RecordingSink sink;
    input_test::FakeSerialSystem serial;

    void SetUp() override
    {
        ProgramOptions = ProgramOptionsDef{};
        ProgramOptions.CheckComPortsAtStart = false;
        ProgramOptions.WindowTabMode = 0;
        ASSERT_TRUE(SaveProgramOptions());
        ASSERT_TRUE(UseLoopbackUdpPort(0));
        GetWaypointList().RemoveAll();
        GetWaypointList().name.clear();
        GetRouteList().RemoveAll();
        GetRouteList().name.clear();
        GetBoundaryList().RemoveAll();
        GetBoundaryList().name.clear();
    }
    void TearDown() override
    {
        ProgramOptions = ProgramOptionsDef{};
        GetBoundaryList().RemoveAll();
    }
};

TEST_F(NewPositionTest, ARealLogOverUdpMovesTheVesselToTheFixesGpsdecodeReads)
{
    // gpsdecode's fixes: time of day (ms) -> latitude, longitude in degrees.
    std::map<long long, std::pair<double, double>> fixes;
    for (const std::string& row :
         quorl::test::ReadLogLines(std::string(QUORL_SOURCE_DIR) + "/tools/gps_references/gpsdecode_quectel-l76k-nmea.txt")) {
        if (row[0] == '#')
            continue;
        std::stringstream fields(row);
        std::string time, lat, lon;
        std::getline(fields, time, '|');
        std::getline(fields, lat, '|');
        std::getline(fields, lon, '|');
        fixes[std::llround(std::stod(time) * 1000.0)] = {std::stod(lat), std::stod(lon)};
    }
    ASSERT_GT(fixes.size(), 100u);

    CMainFrame frame(nullptr, &profile);
    frame.SetSerialSystem(&serial);
    ASSERT_EQ(frame.StartUp(StartConfiguration::Standard), 1);
    const quint16 udpPort = frame.GetUdpReader(0)->BoundPort();
    ASSERT_NE(udpPort, 0);
    ASSERT_TRUE(frame.GetVessel()->active);

    // The log as a receiver sends it: one datagram per GGA and the lines after it, the next sent
    // once the frame has taken every line of the one before, as it has long before a receiver's
    // next fix a second later. The test itself sends as fast as the frame takes, busy machine or
    // not; a sender that waited only for the reader's thread ran the event loop not at all while
    // that thread kept up, and filled the reader's 64 KiB with the log's 130 kB.
    const CUdpReader& reader = *frame.GetUdpReader(0);
    QUdpSocket sender;
    std::string datagram;
    std::uint64_t datagrams = 0;
    const auto send = [&] {
        if (datagram.empty())
            return;
        sender.writeDatagram(QByteArray::fromStdString(datagram), QHostAddress::LocalHost, udpPort);
        datagram.clear();
        ++datagrams;
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return reader.Datagrams() + reader.Dropped() >= datagrams && reader.Buffer()->Count() == 0; }))
            << datagrams << " sent, " << reader.Datagrams() << " taken, " << reader.Buffer()->Count() << " bytes not taken by the frame";
    };
    for (const std::string& line : quorl::test::ReadLogLines(quorl::test::SharedDataPath("nmea/quectel-l76k-nmea.log"))) {
        if (line.find("GGA,") == 3)
            send();
        datagram += line;
    }
    send();
    ASSERT_GT(datagrams, 100u);
    EXPECT_EQ(reader.Dropped(), 0u);

    // The GPS ends on the log's last fix (a GLL a fifth of a second after gpsdecode's last,
    // a metre or less from it); the vessel, processed at most once a second, on one of the fixes.
    const auto& [lastTime, lastFix] = *fixes.rbegin();
    CGps* gps = frame.GetGps();
    ASSERT_TRUE(ProcessEventsUntil([&, lastTime = lastTime] { return std::llround(gps->m_utcSeconds * 1000.0) >= lastTime; }))
        << gps->m_utcSeconds;
    EXPECT_NEAR(gps->m_latitude * kRadiansToDegrees, lastFix.first, 1e-6);
    EXPECT_NEAR(gps->m_longitude * kRadiansToDegrees, lastFix.second, 1e-6);
    const CVessel* vessel = frame.GetVessel();
    ASSERT_TRUE(vessel->HasPosition());
    bool onAFix = false;
    for (const auto& [time, fix] : fixes)
        onAFix |= std::fabs(vessel->position.y * kRadiansToDegrees - fix.first) < 1e-8 &&
                  std::fabs(vessel->position.x * kRadiansToDegrees - fix.second) < 1e-8;
    EXPECT_TRUE(onAFix) << vessel->position.y * kRadiansToDegrees << " " << vessel->position.x * kRadiansToDegrees;
    EXPECT_GE(frame.GetSentenceDispatch()->Processed(), 1);
    frame.StopEverything();
}

TEST_F(NewPositionTest, AChartWindowThatLostTheVesselIsCentredOnItWhileRecentreIsOn)
{
    const std::string path = GetChartGtxPath("5555");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string error;
    ASSERT_TRUE(chartfile::WriteChartFile(path, charttest::PlacedChart("5555", 25000, 1600, 1200, 0, 0), &error)) << error;

    CMainFrame frame(nullptr, &profile);
    frame.resize(1200, 900);
    frame.show();
    frame.OpenStartCharts();
    auto windows = frame.MdiArea()->subWindowList();
    ASSERT_EQ(windows.size(), 1);
    auto* child = qobject_cast<CChildFrame*>(windows[0]);
    ASSERT_NE(child, nullptr);
    child->setGeometry(0, 0, 400, 300);
    QCoreApplication::processEvents();
    CQuorlDoc* doc = child->GetQuorlDoc();
    const POINT topLeft{0, 0};
    doc->SetScrollPosition(&topLeft);
    doc->RefreshView(true);
    QCoreApplication::processEvents();
    const ChartRect view = *doc->GetViewRect();
    ASSERT_GT(view.right - view.left, 100);

    CVessel& vessel = *frame.GetVessel();
    CGps& gps = *frame.GetGps();
    vessel.active = true;
    const auto vesselAt = [&](POINT where) {
        double position[2] = {0, 0};
        EXPECT_EQ(doc->ScreenToGeo(&where, position), 1);
        gps.SetFix(position[1], position[0], 0.0, 1, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0);
        frame.GetSentenceDispatch()->ProcessNewPosition();
        QCoreApplication::processEvents();
    };
    const auto scroll = [&] {
        POINT p{};
        doc->m_chart.GetRequestedScrollPosition(&p);
        return std::pair{p.x, p.y};
    };

    struct Step {
        const char* what;
        bool recentre;
        POINT where;  // window point of the new position before the processing
        bool centred;
    };
    const auto w = view.right - view.left, h = view.bottom - view.top;
    const Step steps[] = {
        {"inside the view: the chart stays", true, {w / 3, h / 3}, false},
        {"out of the view with recentre off: the chart stays", false, {w + 250, h + 150}, false},
        {"out of the view: centred on the vessel", true, {w + 250, h + 150}, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        vessel.recentreVesselOnScreen = s.recentre;
        const auto before = scroll();
        vesselAt(s.where);
        if (!s.centred) {
            EXPECT_EQ(scroll(), before);
            continue;
        }
        EXPECT_NE(scroll(), before);
        const double position[2] = {vessel.position.x, vessel.position.y};
        POINT now{};
        ASSERT_EQ(doc->GeoToScreen(position, &now, 0), 1);
        EXPECT_NEAR(now.x, (view.left + view.right) / 2, 2);
        EXPECT_NEAR(now.y, (view.top + view.bottom) / 2, 2);
    }
}

// A target sailing into and out of a watched boundary: two SMS alarms, the second waiting
// until the modem has finished the first; the modem's prompt and answers arrive on its port.
TEST_F(NewPositionTest, BoundaryAlarmsGoOutBySmsOneAfterTheOther)
{
    ASSERT_TRUE(quorl::test::WriteFileBytes(GetMySettingsFolder() + "MobilPhoneNumbers.CSV", "1,Skipper,+447700900001\r\n"));
    auto modem = ModemAndHarbour(serial);

    CMainFrame frame(nullptr, &profile);
    frame.SetSerialSystem(&serial);
    ASSERT_EQ(frame.StartUp(StartConfiguration::Standard), 1);
    ASSERT_EQ(frame.GetSms()->m_portNumber, 1);
    CSentenceDispatch& road = *frame.GetSentenceDispatch();
    road.DispatchSentence(12, AisPositionSentence(235000009, 50.65, -1.30));
    road.DispatchSentence(12, AisPositionSentence(235000009, 50.75, -1.30));  // in
    road.DispatchSentence(12, AisPositionSentence(235000009, 50.76, -1.30));  // still in
    road.DispatchSentence(12, AisPositionSentence(235000009, 50.85, -1.30));  // out

    const auto written = [&] {
        std::lock_guard guard(modem->lock);
        return modem->fromPort;
    };
    const auto count = [](const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    };
    const std::string command = "at+cmgs=\"+447700900001\"\r\n";
    ASSERT_TRUE(ProcessEventsUntil([&] { return count(written(), command) == 1; })) << written();
    modem->Send(">");
    ASSERT_TRUE(ProcessEventsUntil([&] { return count(written(), "has ENTERED HARBOUR") == 1; })) << written();
    EXPECT_EQ(count(written(), command), 1);  // the exit waits for the modem
    EXPECT_EQ(count(written(), "EXITED"), 0);
    modem->Send("\r\nOK\r\n");
    ASSERT_TRUE(ProcessEventsUntil([&] { return count(written(), command) == 2; })) << written();
    modem->Send(">");
    ASSERT_TRUE(ProcessEventsUntil([&] { return count(written(), "has EXITED HARBOUR") == 1; })) << written();
    EXPECT_EQ(count(written(), "has ENTERED HARBOUR"), 1);
    frame.StopEverything();
}

// The SMS set-up (command 33459) as a skipper uses it: an alarm with no number set up is said
// to go nowhere; a number added in the set-up is saved in the phone list's file, serves the
// next alarm, and after a restart is read back and serves the alarms of the new run.
TEST_F(NewPositionTest, ANumberAddedInTheSmsSetUpIsSavedAndServesAlarmsAfterARestart)
{
    auto modem = ModemAndHarbour(serial);
    const auto written = [&] {
        std::lock_guard guard(modem->lock);
        return modem->fromPort;
    };
    const std::string command = "at+cmgs=\"+447700900001\"\r\n";
    const std::string path = GetMySettingsFolder() + "MobilPhoneNumbers.CSV";
    {
        CMainFrame frame(nullptr, &profile);
        frame.SetSerialSystem(&serial);
        ASSERT_EQ(frame.StartUp(StartConfiguration::Standard), 1);
        sink.boxes.clear();
        CSentenceDispatch& road = *frame.GetSentenceDispatch();
        road.DispatchSentence(12, AisPositionSentence(235000009, 50.65, -1.30));
        road.DispatchSentence(12, AisPositionSentence(235000009, 50.75, -1.30));  // in: no number to send to
        ASSERT_EQ(sink.boxes.size(), 1u);
        EXPECT_NE(sink.boxes[0].text.find("no phone number is active"), std::string::npos) << sink.boxes[0].text;
        EXPECT_NE(sink.boxes[0].text.find("has ENTERED HARBOUR"), std::string::npos) << sink.boxes[0].text;

        bool shown = false;
        QTimer::singleShot(0, [&shown] {
            auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            auto* phones = form ? form->findChild<QTableWidget*>(QStringLiteral("Phones")) : nullptr;
            auto* add = form ? form->findChild<QPushButton*>(QStringLiteral("Add Phone")) : nullptr;
            if (!phones || !add) {
                if (form) form->reject();
                return;
            }
            shown = true;
            add->click();
            const int row = phones->rowCount() - 1;
            phones->item(row, 1)->setText(QStringLiteral("Skipper"));
            phones->item(row, 2)->setText(QStringLiteral("+447700900001"));
            form->accept();
        });
        ASSERT_TRUE(ChooseMenuCommand(frame, menurules::kSmsSetup));
        ASSERT_TRUE(shown);
        EXPECT_EQ(quorl::test::ReadFileBytes(path), "1, Skipper, +447700900001\r\n");

        road.DispatchSentence(12, AisPositionSentence(235000009, 50.85, -1.30));  // out: sent
        ASSERT_TRUE(ProcessEventsUntil([&] { return written().find(command) != std::string::npos; })) << written();
        frame.StopEverything();
    }
    // The next start reads the list afresh.
    {
        std::lock_guard guard(modem->lock);
        modem->fromPort.clear();
    }
    CMainFrame frame(nullptr, &profile);
    frame.SetSerialSystem(&serial);
    ASSERT_EQ(frame.StartUp(StartConfiguration::Standard), 1);
    ASSERT_EQ(frame.GetSms()->size(), 1u);
    CSentenceDispatch& road = *frame.GetSentenceDispatch();
    road.DispatchSentence(12, AisPositionSentence(235000010, 50.65, -1.30));
    road.DispatchSentence(12, AisPositionSentence(235000010, 50.75, -1.30));
    ASSERT_TRUE(ProcessEventsUntil([&] { return written().find(command) != std::string::npos; })) << written();
    frame.StopEverything();
}

// After a reception the autopilot gets the fix on its own port, at most once a second, and
// nothing while it is off.
TEST_F(NewPositionTest, TheAutopilotGetsTheFixOnItsPortWhenOn)
{
    auto gpsLine = serial.Add("/dev/fake-gps");
    gpsLine->anyRate = true;
    input_test::WritePortFile(1, "/dev/fake-gps", 4800, true);
    auto pilotLine = serial.Add("/dev/fake-pilot");
    pilotLine->anyRate = true;
    input_test::WritePortFile(2, "/dev/fake-pilot", 4800, true);
    CMainFrame frame(nullptr, &profile);
    frame.SetSerialSystem(&serial);
    ASSERT_EQ(frame.StartUp(StartConfiguration::Standard), 1);
    // The ports open on their reader threads; a fix that finds the autopilot's port not yet
    // open is not sent to it again, so the port is waited for first.
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame.GetComArray()->FindOpenPort(2) != nullptr; }));
    const auto written = [&] {
        std::lock_guard guard(pilotLine->lock);
        return pilotLine->fromPort;
    };
    const std::string gga = "$GNGGA,055304.000,4739.71870,N,12219.58353,W,1,14,0.9,76.5,M,-21.6,M,,*46\r\n";

    // Off: nothing goes out.
    gpsLine->Send(gga);
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame.GetGps()->m_positionSource != -1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(written(), "");

    frame.GetAutoPilot()->settings.active = true;
    frame.GetAutoPilot()->settings.portNo = 2;
    gpsLine->Send(gga);
    ASSERT_TRUE(ProcessEventsUntil([&] { return written().find("$GPRMC") != std::string::npos; })) << written();
    EXPECT_EQ(written().rfind("$GPGGA,", 0), 0u) << written();
    EXPECT_NE(written().find(",4739.7187,N,12219.5835,W,1,14,0.9,"), std::string::npos) << written();
    EXPECT_EQ(written().find("$GPRMB"), std::string::npos);  // no active waypoint
    frame.StopEverything();
}

// While the autopilot window is open it lists the sentences sent to the autopilot.
TEST_F(NewPositionTest, TheAutopilotWindowShowsTheSentencesSent)
{
    auto gpsLine = serial.Add("/dev/fake-gps");
    gpsLine->anyRate = true;
    input_test::WritePortFile(1, "/dev/fake-gps", 4800, true);
    auto pilotLine = serial.Add("/dev/fake-pilot");
    pilotLine->anyRate = true;
    input_test::WritePortFile(2, "/dev/fake-pilot", 4800, true);
    CMainFrame frame(nullptr, &profile);
    frame.SetSerialSystem(&serial);
    ASSERT_EQ(frame.StartUp(StartConfiguration::Standard), 1);
    frame.GetAutoPilot()->settings.active = true;
    frame.GetAutoPilot()->settings.portNo = 2;
    // The ports open on their reader threads; a fix that finds the autopilot's port not yet
    // open is not sent to it again, so the port is waited for first.
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame.GetComArray()->FindOpenPort(2) != nullptr; }));
    QAction* setup = nullptr;
    for (QAction* action : frame.findChildren<QAction*>(QStringLiteral("ID_33203")))
        if (qobject_cast<QMenu*>(action->parent()))
            setup = action;
    ASSERT_NE(setup, nullptr);
    QString shown;
    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!form)
            return;
        opened = true;
        auto* sent = form->findChild<QPlainTextEdit*>(QStringLiteral("RawData"));
        if (sent) {
            gpsLine->Send("$GNGGA,055304.000,4739.71870,N,12219.58353,W,1,14,0.9,76.5,M,-21.6,M,,*46\r\n");
            ProcessEventsUntil([&] { return sent->toPlainText().contains(QStringLiteral("$GPRMC")); });
            shown = sent->toPlainText();
        }
        form->reject();
    });
    setup->trigger();
    ASSERT_TRUE(opened);
    EXPECT_TRUE(shown.contains(QStringLiteral("2: $GPGGA,"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("2: $GPRMC,"))) << shown.toStdString();
    frame.StopEverything();
}

// A safety broadcast brings the hidden safety-message pane up with the message; nothing of it
// reaches the target list.
TEST_F(NewPositionTest, ASafetyBroadcastIsShownInItsPane)
{
    CMainFrame frame(nullptr, &profile);
    frame.resize(1200, 900);
    frame.show();
    CMyDockablePane* pane = frame.GetPane(framelayout::kSafetyMessagePane);
    ASSERT_NE(pane, nullptr);
    pane->hide();
    // Type 14 from 235000011: "SECURITE BUOY ADRIFT".
    std::vector<std::pair<std::uint32_t, int>> fields{{14, 6}, {0, 2}, {235000011, 30}, {0, 2}};
    for (char c : std::string("SECURITE BUOY ADRIFT"))
        fields.emplace_back(static_cast<std::uint32_t>(c >= 64 ? c - 64 : c), 6);
    int fill = 0;
    std::string line = "!AIVDM,1,1,,A," + PackAisPayload(fields, fill) + "," + std::to_string(fill);
    AppendNmeaChecksum(line);
    frame.GetSentenceDispatch()->DispatchSentence(12, line);
    QCoreApplication::processEvents();
    EXPECT_TRUE(pane->isVisible());
    auto* view = qobject_cast<CSafetyMessagePane*>(pane->widget());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Text().startsWith(QStringLiteral("Safety broadcast from 235000011\n"))) << view->Text().toStdString();
    EXPECT_TRUE(view->Text().endsWith(QStringLiteral("\nSECURITE BUOY ADRIFT"))) << view->Text().toStdString();
    EXPECT_EQ(frame.GetAis()->GetCount(), 0);
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

TEST_F(NewPositionTest, EveryRedrawRepaintsTheShownChartPanesButNotTheHiddenOnes)
{
    const std::string path = GetChartGtxPath("6666");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string error;
    ASSERT_TRUE(chartfile::WriteChartFile(path, charttest::PlacedChart("6666", 25000, 600, 400, 0, 0), &error)) << error;
    CMainFrame frame(nullptr, &profile);
    frame.resize(1200, 900);
    frame.show();
    frame.OpenStartCharts();
    CQuorlPane* shown = frame.GetChartPane(0);
    CQuorlPane* hidden = frame.GetChartPane(1);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(hidden, nullptr);
    shown->GetChartView()->OpenChart("6666");
    shown->show();
    hidden->hide();
    QCoreApplication::processEvents();
    PaintCounter shownPaints, hiddenPaints;
    shown->GetChartView()->installEventFilter(&shownPaints);
    hidden->GetChartView()->installEventFilter(&hiddenPaints);

    frame.RefreshAllViews(true);
    ASSERT_TRUE(ProcessEventsUntil([&] { return shownPaints.paints > 0; }));
    EXPECT_EQ(hiddenPaints.paints, 0);
}

}  // namespace
