// Boxes the program raises on its own (a log that cannot be written, a background save that
// failed, an SMS the modem did not answer) while the skipper is at the screen: the real frame,
// fed over UDP on 127.0.0.1 on the real clock, with the program's own box windows. While such a
// box stands, F12 raises Man Overboard and the autopilot is sent the mark, the menus run their
// commands and the close asks its question; the box waits for its OK. A box that would repeat
// one still standing is counted in it, and the SMS alarms waiting for a silent modem are bounded.
#include "app/AisTestSentences.h"
#include "app/AppTestSupport.h"
#include "app/CloseButtonForTests.h"
#include "app/CommandRules.h"
#include "app/DemoFrameTestSupport.h"
#include "app/FrameTestFixture.h"
#include "app/MainFrame.h"
#include "app/ModemAndHarbourForTests.h"
#include "app/NmeaTestSentences.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/DataFolders.h"
#include "foundation/DelimitedText.h"
#include "foundation/ProgramOptions.h"
#include "instruments/Ais.h"
#include "instruments/AisDictionary.h"
#include "instruments/AisTestSupport.h"
#include "instruments/ComArray.h"
#include "instruments/InputTestSupport.h"
#include "instruments/Sms.h"
#include "instruments/Vessel.h"
#include "instruments/qt/UdpReader.h"
#include "outside/helmsby/AutoPilot.h"
#include "outside/notifex/Notifex.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/notifex/RefusalBoxesForTests.h"
#include "recorders/LogBook.h"
#include "recorders/RawLog.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/EventWait.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QHostAddress>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::uint16_t kPilotPort = 5;

// The skipper at the screen: the boxes the program raises on its own come up in the program's
// own windows (on the offscreen platform too), as do the modal boxes; questions take the
// answers scripted for them.
class SkipperAtTheScreen : public notifex::Sink {
public:
    SkipperAtTheScreen() : previous_(notifex::InstallSink(this)) {}
    ~SkipperAtTheScreen() override
    {
        notifex::ShowDeferredBoxesNow();
        notifex::CloseStandingBoxes();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        notifex::InstallSink(previous_);
    }
    SkipperAtTheScreen(const SkipperAtTheScreen&) = delete;
    SkipperAtTheScreen& operator=(const SkipperAtTheScreen&) = delete;

    int Show(const notifex::Box& box) override
    {
        asked.push_back(box.text);
        // The box a test watches, the first time, in a window; the skipper answers the others
        // at once.
        if (box.buttons == notifex::Box::Buttons::Ok) {
            if (box.text.find(watched) == std::string::npos)
                return notifex::kOk;
            watched = "\x01";
            return windows_->Show(box);
        }
        if (answers.empty())
            return notifex::UnattendedAnswer(box.buttons);
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Post(int id, const notifex::Box& box) override { windows_->Post(id, box); }
    void Repeated(int id, const notifex::Box& box, int times) override { windows_->Repeated(id, box, times); }

    std::vector<std::string> asked;  // the boxes shown as the answer to a command, and questions
    std::deque<int> answers;
    std::string watched = "\x01";

private:
    std::unique_ptr<notifex::Sink> windows_ = notifex::MakeWindowSink(true);
    notifex::Sink* previous_;
};

// The box on screen whose text holds `part`; null when none stands.
QMessageBox* BoxSaying(const std::string& part)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window);
            box && box->isVisible() && box->text().toStdString().find(part) != std::string::npos)
            return box;
    return nullptr;
}

// Chooses a menu command with the mouse, through the frame's window as the pointer gives it:
// the menu's title on the menu bar, then the item in the menu that opened. False when the menu
// did not open.
bool ClickMenuCommand(CMainFrame& frame, int command)
{
    QAction* item = MenuItemOf(frame, command);
    auto* menu = item ? qobject_cast<QMenu*>(item->parent()) : nullptr;
    if (!menu)
        return false;
    QMenuBar* bar = frame.menuBar();
    const QPoint title = bar->mapTo(&frame, bar->actionGeometry(menu->menuAction()).center());
    QTest::mouseClick(frame.windowHandle(), Qt::LeftButton, Qt::NoModifier, title);
    if (!ProcessEventsUntil([menu] { return menu->isVisible(); }, 3000))
        return false;
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
    return true;
}

// Whether a box saying `part` was raised and stands, on screen or waiting to come.
bool Raised(const std::string& part)
{
    for (const std::string& text : notifex::StandingBoxTexts())
        if (text.find(part) != std::string::npos)
            return true;
    return BoxSaying(part) != nullptr;
}

// Runs `probe` once, as soon as a box saying `part` was raised, from the event loop in which
// it stands (the program's, or a box's own while it waits for its OK), with the box when it
// is on screen; then presses the box's OK when it still stands. False when no box came.
bool WhileTheBoxStands(const std::string& part, const std::function<void(QPointer<QMessageBox>)>& probe)
{
    bool probed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (probed || !Raised(part))
            return;
        probed = true;
        poll.stop();
        QPointer<QMessageBox> box = BoxSaying(part);
        probe(box);
        if (box)
            box->button(QMessageBox::Ok)->click();
    });
    poll.start(20);
    return ProcessEventsUntil([&] { return probed; }, 60000);
}

class BoxesRaisedOnTheirOwn : public FrameTestFixture {
protected:
    input_test::FakeSerialSystem serial;
    quorl::test::TempDir logs;

    void SetUp() override
    {
        FrameTestFixture::SetUp();
        ProgramOptions.WindowTabMode = 0;
        ASSERT_TRUE(SaveProgramOptions());  // as the frame reads them
    }
    void TearDown() override
    {
        FrameTestFixture::TearDown();
        GetBoundaryList().RemoveAll();  // the harbour watched
    }

    // The frame started, on screen and in front, fed once a tenth of a second over UDP with a
    // fix off the Needles and the lines `more` gives.
    void Start(CMainFrame& frame)
    {
        frame.SetSerialSystem(&serial);
        ASSERT_EQ(frame.StartUp(StartConfiguration::Standard), 1);
        frame.resize(1000, 700);
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        udpPort_ = frame.GetUdpReader(0)->BoundPort();
        ASSERT_NE(udpPort_, 0);
        QObject::connect(&feed_, &QTimer::timeout, [this] { SendFix(); });
        feed_.start(100);
    }
    void SendFix()
    {
        const std::string time = QDateTime::currentDateTimeUtc().toString(QStringLiteral("HHmmss.zzz")).left(9).toStdString();
        const std::string at = NmeaPosition({-1.6 / 57.29577951, 50.65 / 57.29577951});
        std::string gga = "$GPGGA," + time + "," + at + ",1,08,0.9,5.0,M,47.0,M,,";
        std::string rmc = "$GPRMC," + time + ",A," + at + ",5.0,120.0,171226,,,A";
        AppendNmeaChecksum(gga);
        AppendNmeaChecksum(rmc);
        std::string datagram = gga + "\r\n" + rmc + "\r\n";
        for (const std::string& line : std::exchange(more, {}))
            datagram += line + "\r\n";
        udp_.writeDatagram(QByteArray::fromStdString(datagram), QHostAddress::LocalHost, udpPort_);
    }

    std::vector<std::string> more;  // lines the next datagram carries after the fix

private:
    QUdpSocket udp_;
    QTimer feed_;
    quint16 udpPort_ = 0;
};

}  // namespace

// A full card under way: the logbook cannot be written and its box stands, unanswered. F12
// raises Man Overboard and the autopilot is sent the mark, a menu command chosen with the mouse
// runs, and the close button asks whether to leave (answered No); then the box takes its OK.
TEST_F(BoxesRaisedOnTheirOwn, WhileALogsBoxStandsF12TheMenusAndTheCloseWork)
{
    SkipperAtTheScreen skipper;
    skipper.watched = "cannot be written";
    auto pilot = serial.Add("/dev/fake-pilot");
    pilot->anyRate = true;
    input_test::WritePortFile(kPilotPort, "/dev/fake-pilot", 4800, true);
    CMainFrame frame(nullptr, &profile);
    Start(frame);
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame.GetComArray()->FindOpenPort(kPilotPort) != nullptr; }));
    frame.GetAutoPilot()->settings.active = true;
    frame.GetAutoPilot()->settings.portNo = kPilotPort;
    CVessel& vessel = *frame.GetVessel();
    ASSERT_TRUE(ProcessEventsUntil([&] { return vessel.HasPosition(); }));

    frame.GetRawLog()->SetFolder(logs.folder());
    frame.GetLogBook()->SetFolder(logs.folder());
    std::vector<std::string> asked;
    {
        const quorl::test::FileSizeLimit fullCard(0);
        frame.FindCommand(19701)->trigger();  // logging on
        ASSERT_TRUE(frame.GetLogBook()->IsLogging());

        bool raised = false, markSent = false, menuRan = false, closeAsked = false;
        bool standingAfterF12 = false, standingAtTheEnd = false;
        const bool statusBarShown = ProgramOptions.DisplayStatusBar;
        ASSERT_TRUE(WhileTheBoxStands("cannot be written", [&](QPointer<QMessageBox> box) {
            skipper.watched = "\x01";
            ASSERT_TRUE(box) << "the box is not on screen";
            {
                std::lock_guard guard(pilot->lock);
                pilot->fromPort.clear();
            }
            QTest::keyClick(frame.windowHandle(), Qt::Key_F12);
            raised = vessel.IsManOverboard();
            standingAfterF12 = box && box->isVisible();
            // The autopilot steers to the mark: RMB and APB name it.
            markSent = raised && ProcessEventsUntil([&] {
                std::lock_guard guard(pilot->lock);
                auto sentences = NmeaSentencesByAddress(pilot->fromPort);
                return sentences["GPRMB"].size() > 5 && sentences["GPRMB"][5] == kManOverboardName &&
                       sentences["GPAPB"].size() > 10 && sentences["GPAPB"][10] == kManOverboardName;
            }, 5000);
            menuRan = ClickMenuCommand(frame, menurules::kStatusBar) &&
                      ProcessEventsUntil([&] { return ProgramOptions.DisplayStatusBar != statusBarShown; }, 3000);
            skipper.answers.push_back(notifex::kNo);
            static_cast<void>(PressCloseButton(frame.windowHandle()));
            closeAsked = !skipper.asked.empty() && skipper.asked.back() == "Do you want to exit the program?";
            skipper.answers.clear();
            standingAtTheEnd = box && box->isVisible();
        }));
        EXPECT_TRUE(raised) << "F12 raised no Man Overboard while the box stood";
        EXPECT_TRUE(standingAfterF12);
        EXPECT_TRUE(markSent) << "the autopilot was not sent the mark";
        EXPECT_TRUE(menuRan) << "the menu command did not run while the box stood";
        EXPECT_TRUE(closeAsked) << "the close button did nothing while the box stood";
        EXPECT_TRUE(standingAtTheEnd);
        EXPECT_TRUE(frame.isVisible());
        EXPECT_EQ(vessel.GetActiveWaypoint(), &vessel.GetMobWaypoint());
    }
    // Answered, the box is gone.
    ASSERT_TRUE(ProcessEventsUntil([] { return !BoxSaying("cannot be written"); }));
    for (const std::string& text : notifex::StandingBoxTexts())
        EXPECT_EQ(text.find("cannot be written"), std::string::npos) << text;
    frame.StopEverything();
}

// The AIS dictionary's once-a-second save fails (a folder stands where its file goes) while the
// skipper has a menu open: its box comes up, and the item then clicked runs its command. The
// close button, pressed with the box standing, closes the program and the box with it.
TEST_F(BoxesRaisedOnTheirOwn, ABackgroundSavesBoxLeavesTheMenuCommandChosenToRun)
{
    SkipperAtTheScreen skipper;
    const RefusalsInBoxes refusalsInBoxes;  // as the program says them
    const std::string failure = "The AIS dictionary \"";
    skipper.watched = failure;
    std::filesystem::create_directories(CAisDictionary().GetPath());
    CMainFrame frame(nullptr, &profile);
    Start(frame);

    QAction* statusBar = MenuItemOf(frame, menurules::kStatusBar);
    ASSERT_NE(statusBar, nullptr);
    auto* menu = qobject_cast<QMenu*>(statusBar->parent());
    ASSERT_NE(menu, nullptr);
    const bool statusBarShown = ProgramOptions.DisplayStatusBar;
    QMenuBar* bar = frame.menuBar();
    QTest::mouseClick(frame.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      bar->mapTo(&frame, bar->actionGeometry(menu->menuAction()).center()));
    ASSERT_TRUE(ProcessEventsUntil([menu] { return menu->isVisible(); }));
    // A station heard for the first time: the dictionary has something to save.
    more = ais_test::Sentences(ais_test::Type5(235999001, "ATLANTIC NAVIGATOR I", 70), 2);

    bool menuOpen = false, menuRan = false;
    ASSERT_TRUE(WhileTheBoxStands(failure, [&](QPointer<QMessageBox>) {
        skipper.watched = "\x01";
        // A menu closed under the pointer takes no click.
        menuOpen = menu->isVisible();
        if (menuOpen)
            QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(statusBar).center());
        menuRan = menuOpen && ProcessEventsUntil([&] { return ProgramOptions.DisplayStatusBar != statusBarShown; }, 3000);
    }));
    EXPECT_TRUE(menuOpen) << "the menu closed as the box came";
    EXPECT_TRUE(menuRan) << "the menu command chosen as the box came did not run";

    // The menu closed, the box stands until its OK; the close button closes the program and it.
    skipper.watched = "\x01";
    ASSERT_TRUE(ProcessEventsUntil([&] { return BoxSaying(failure) != nullptr; }));
    QPointer<QMessageBox> box = BoxSaying(failure);
    EXPECT_FALSE(box->isModal());
    skipper.answers.push_back(notifex::kYes);
    EXPECT_TRUE(PressCloseButton(frame.windowHandle()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_FALSE(box) << "the box outlived the program's close";
    EXPECT_EQ(frame.GetAis()->dictionary.size(), 1u);
}

// A GSM modem that never answers, and a watched boundary crossed by more targets than alarms
// may wait: ten time-outs raise one box, which counts the others, and the alarms waiting are
// bounded, those given up counted and said in one box.
TEST_F(BoxesRaisedOnTheirOwn, ASilentModemRaisesOneBoxAndTheAlarmsWaitingAreBounded)
{
    sink.keepPosted = true;
    ASSERT_TRUE(quorl::test::WriteFileBytes(GetMySettingsFolder() + "MobilPhoneNumbers.CSV", "1,Skipper,+447700900001\r\n"));
    auto modem = ModemAndHarbour(serial);

    CMainFrame frame(nullptr, &profile);
    Start(frame);
    ASSERT_EQ(frame.GetSms()->m_portNumber, 1);
    frame.GetSms()->m_modemReplyMs = 40;
    frame.GetFrameTimer(CMainFrame::kDeviceTimer)->setInterval(10);

    // Thirty stations sail into the harbour at once: thirty alarms.
    constexpr int kStations = 30;
    for (std::uint32_t station = 0; station < kStations; ++station)
        more.push_back(AisPositionSentence(235000100 + station, 50.65, -1.30));
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame.GetAis()->GetCount() >= kStations; }));
    for (std::uint32_t station = 0; station < kStations; ++station)
        more.push_back(AisPositionSentence(235000100 + station, 50.75, -1.30));
    const auto commands = [&] {
        std::lock_guard guard(modem->lock);
        int n = 0;
        for (std::size_t at = modem->fromPort.find("at+cmgs="); at != std::string::npos;
             at = modem->fromPort.find("at+cmgs=", at + 1))
            ++n;
        return n;
    };
    // The first alarm's command and ten more, each after a time-out of the one before.
    ASSERT_TRUE(ProcessEventsUntil([&] { return commands() >= 11; }, 60000)) << commands();
    QCoreApplication::processEvents();

    const auto boxesSaying = [&](const std::string& part) {
        int n = 0;
        for (const notifex::Box& box : sink.boxes)
            n += box.text.find(part) != std::string::npos ? 1 : 0;
        return n;
    };
    EXPECT_EQ(boxesSaying("did not answer while sending to Skipper"), 1);
    EXPECT_EQ(boxesSaying("SMS alarms come faster than the GSM modem sends them"), 1);
    EXPECT_LE(frame.SmsAlarmsWaiting(), CMainFrame::kMostWaitingSmsAlarms);
    EXPECT_EQ(frame.SmsAlarmsDropped(), kStations - 1 - CMainFrame::kMostWaitingSmsAlarms);
    EXPECT_LE(sink.boxes.size(), static_cast<std::size_t>(notifex::kMostStandingBoxes) + 1);
    int timeOutsCounted = 0, droppedCounted = 0;
    for (const auto& [text, times] : sink.repeats) {
        if (text.find("did not answer while sending to Skipper") != std::string::npos)
            timeOutsCounted = times;
        if (text.find("SMS alarms come faster") != std::string::npos)
            droppedCounted = times;
    }
    EXPECT_GE(timeOutsCounted, 9);
    EXPECT_EQ(droppedCounted, static_cast<int>(frame.SmsAlarmsDropped()) - 1);
    frame.StopEverything();
}
