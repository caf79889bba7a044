// The instrument windows opened from the Interface menu, fed while open through the frame's
// sentence dispatch: each set-up window lists only the lines of its own devices, the GPS sheet
// every sentence the receiver takes, the satellite view follows the GSV and GSA sentences and
// the AIS interface window shows the GPS position, the transponder's acknowledgements and,
// alone while it is open, the stations' reports; the ARPA monitor lists the radar's lines and
// targets; the vessel property sheet follows the receiver's position.
#include "app/AisTestSentences.h"
#include "app/CommandRules.h"
#include "app/FrameMonitors.h"
#include "app/FrameTestFixture.h"
#include "app/MainFrame.h"
#include "app/SentenceDispatch.h"
#include "controls/SettingsForm.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/ProgramOptions.h"
#include "foundation/RegisteredMessages.h"
#include "instruments/GarminProtocol.h"
#include "instruments/Gps.h"
#include "instruments/InstrumentTestSupport.h"
#include "outside/aislib/AisInterfaceDlg.h"
#include "outside/aislib/AisPanes.h"
#include "outside/aislib/ArpaMonitorDlg.h"
#include "outside/communication/CommsSetup.h"
#include "outside/gps/GpsSetup.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/panes/ValueRows.h"
#include "outside/vessel/VesselDialogs.h"
#include "platform/qt/MessagePosting.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using instruments_test::Nmea;
using namespace menurules;

// One line of each device, on ports 1 (GPS), 2 (gyro), 3 (echo sounder), 4 (AIS), 5 (vehicle),
// 6 (radar).
struct PortLine {
    std::uint16_t port;
    std::string line;
};
std::vector<PortLine> DeviceLines()
{
    return {
        {1, Nmea("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,")},
        {1, Nmea("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K")},
        {1, Nmea("$GPGSV,1,1,02,01,40,083,46,02,17,308,41")},
        {2, Nmea("$HEHDT,123.4,T")},
        {3, Nmea("$SDDPT,12.3,0.5")},
        {4, AisPositionSentence(244123456, 50.7, -1.3)},
        {4, Nmea("$AIABK,244123456,A,12,1,0")},
        {5, Nmea("$PXLOG,5030.00,N,00100.00,W,12.5,M,3.0,4.0")},
        {6, Nmea("$RATTM,07,2.5,045.0,T,10.0,090.0,T,0.5,10.0,N,BRAMBLE,T,,123519.00,A")},
    };
}

// What a window listed: "<port>:<type>" for each line ("-" for no port).
std::vector<std::string> Listed(const QWidget& form)
{
    std::vector<std::string> listed;
    const auto* raw = form.findChild<QPlainTextEdit*>(QStringLiteral("RawData"));
    if (!raw) return listed;
    for (const QString& row : raw->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const std::string text = row.toStdString();
        const std::size_t start = text.find_first_of("$!");
        const std::string port = start > 0 ? text.substr(0, text.find(':')) : "-";
        listed.push_back(port + ":" + text.substr(start + 3, 3));
    }
    return listed;
}

// The Interface menu's item of a command.
QAction* MenuItem(CMainFrame& frame, int command)
{
    for (QAction* action : frame.findChildren<QAction*>(QStringLiteral("ID_%1").arg(command)))
        if (qobject_cast<QMenu*>(action->parent())) return action;
    return nullptr;
}

QString LineText(const QWidget& form, const char* label)
{
    const auto* line = form.findChild<QLabel*>(QString::fromLatin1(label));
    return line ? line->text() : QString();
}

class MonitorWindowsTest : public FrameTestFixture {
protected:
    void SetUp() override
    {
        FrameTestFixture::SetUp();
        ProgramOptions.WindowTabMode = 0;
    }
};

TEST_F(MonitorWindowsTest, EachOpenWindowListsOnlyItsDevicesLines)
{
    struct Case {
        int command;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {kGpsSetup, {"-:GGA", "-:VTG", "-:GSV"}},
        {kGyroSetup, {"-:VTG", "2:HDT"}},
        {kEchoSounderSetup, {"3:DPT"}},
        {kCommsSetup, {"1:GGA", "2:HDT", "4:VDM", "5:LOG"}},
        {kAisProperties, {"1:GGA", "4:VDM"}},
        {kArpaProperties, {"6:TTM"}},
        {kVesselProperties, {}},
    };
    CMainFrame frame(nullptr, &profile);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        std::vector<std::string> listed;
        QString gpsLine, ackLine, targetLine, positionLine, openedPosition, ownPosition, ownSogCog;
        int paneRow = -2, radarRow = -2;
        bool opened = false;
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!form) return;
            opened = true;
            for (const PortLine& l : DeviceLines()) frame.GetSentenceDispatch()->DispatchSentence(l.port, l.line);
            listed = Listed(*form);
            gpsLine = LineText(*form, kAisInterfaceGpsLine);
            ackLine = LineText(*form, kAisInterfaceAckLine);
            if (c.command == kVesselProperties) {
                // A fix elsewhere moves the sheet's position with it.
                openedPosition = LineText(*form, kVesselPositionLine);
                frame.GetSentenceDispatch()->DispatchSentence(
                    1, Nmea("$GPGGA,123520,5030.000,N,00100.000,W,1,08,0.9,10.0,M,46.9,M,,"));
            }
            positionLine = LineText(*form, kVesselPositionLine);
            if (auto* monitor = dynamic_cast<CArpaMonitorDlg*>(form)) radarRow = monitor->Targets()->RowOf(7);
            ownPosition = LineText(*form, "Own Position");
            ownSogCog = LineText(*form, "Own SOG / COG");
            if (c.command == kAisProperties) {
                // While it is open the AIS interface window alone is shown the stations.
                frame.GetSentenceDispatch()->DispatchSentence(4, AisPositionSentence(244999999, 50.6, -1.2));
                targetLine = LineText(*form, kAisInterfaceTargetLine);
                paneRow = frame.GetMonitors()->AisTargets()->RowOf(244999999);
            }
            form->reject();
        });
        if (c.command == kCommsSetup) {
            // Offered from the menu only with serial ports; the window is the same without.
            RS232Setup(*frame.GetComArray(), &frame);
        } else {
            QAction* action = MenuItem(frame, c.command);
            ASSERT_NE(action, nullptr);
            action->trigger();
        }
        ASSERT_TRUE(opened);
        EXPECT_EQ(listed, c.listed);
        // The radar's target has its row in the ARPA monitor.
        EXPECT_EQ(radarRow, c.command == kArpaProperties ? 0 : -2);
        if (c.command == kArpaProperties) {
            // The own-ship data the targets relate to: the GPS's position, its VTG course.
            EXPECT_TRUE(ownPosition.startsWith(QStringLiteral("48") + QChar(0xB0))) << ownPosition.toStdString();
            EXPECT_TRUE(ownSogCog.endsWith(QStringLiteral("54.7") + QChar(0xB0))) << ownSogCog.toStdString();
        }
        if (c.command == kVesselProperties) {
            const CGps& gps = *frame.GetGps();
            EXPECT_NEAR(gps.m_latitude, (50.0 + 30.0 / 60.0) * M_PI / 180.0, 1e-6);
            EXPECT_EQ(positionLine, panes::LatitudeText(gps.m_latitude) + QStringLiteral("  ") +
                                        panes::LongitudeText(gps.m_longitude));
            EXPECT_NE(positionLine, openedPosition);
            EXPECT_TRUE(positionLine.startsWith(QStringLiteral("50") + QChar(0xB0))) << positionLine.toStdString();
        }
        if (c.command == kAisProperties) {
            EXPECT_TRUE(gpsLine.startsWith(QStringLiteral("Port 1 "))) << gpsLine.toStdString();
            EXPECT_TRUE(gpsLine.contains(QStringLiteral("satellites 8"))) << gpsLine.toStdString();
            EXPECT_EQ(ackLine, QStringLiteral("MMSI 244123456  message 12  type 0"));
            EXPECT_TRUE(targetLine.startsWith(QStringLiteral("MMSI 244999999 "))) << targetLine.toStdString();
            EXPECT_EQ(paneRow, -1);
        }
    }
    // A closed window is told nothing more.
    frame.GetSentenceDispatch()->DispatchSentence(1, DeviceLines()[0].line);
    EXPECT_EQ(frame.GetMonitors()->SetupWindow(), nullptr);
}

// A Garmin USB receiver sends records, not sentences: the open GPS sheet lists the sentences of
// each fix it takes.
TEST_F(MonitorWindowsTest, GpsSheetListsTheSentencesOfAGarminFix)
{
    CMainFrame frame(nullptr, &profile);
    frame.GetGps()->m_zadovMode = 2;  // position from Garmin USB
    garmin::Pvt record;
    record.fix = 3;
    record.latitude = 50.5 * M_PI / 180.0;
    record.longitude = -1.25 * M_PI / 180.0;
    record.east = 1.0f;
    record.north = 1.0f;
    std::vector<std::string> listed;
    std::string text;
    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!form) return;
        opened = true;
        // As the Garmin reader delivers a position record.
        platform::qt::SendRegisteredMessage(&frame, UM_GARMIN, 51, 0, std::any(record));
        listed = Listed(*form);
        if (const auto* raw = form->findChild<QPlainTextEdit*>(QStringLiteral("RawData")))
            text = raw->toPlainText().toStdString();
        form->reject();
    });
    QAction* action = MenuItem(frame, kGpsSetup);
    ASSERT_NE(action, nullptr);
    action->trigger();
    ASSERT_TRUE(opened);
    EXPECT_EQ(listed, (std::vector<std::string>{"-:GLL", "-:GGA", "-:RMC", "-:GSA", "-:VTG"}));
    EXPECT_NE(text.find("5030.0000,N,00115.0000,W"), std::string::npos) << text;
    EXPECT_NEAR(frame.GetGps()->m_latitude * 180.0 / M_PI, 50.5, 1e-9);
    // No record reaches a closed sheet.
    platform::qt::SendRegisteredMessage(&frame, UM_GARMIN, 51, 0, std::any(record));
    EXPECT_EQ(frame.GetMonitors()->SetupWindow(), nullptr);
}

TEST_F(MonitorWindowsTest, SatelliteViewFollowsTheReceiverWhileOpen)
{
    CMainFrame frame(nullptr, &profile);
    ASSERT_NE(MenuItem(frame, kSatelliteInfo), nullptr);
    MenuItem(frame, kSatelliteInfo)->trigger();
    auto* view = frame.findChild<CSatViz*>();
    ASSERT_NE(view, nullptr);
    auto* table = view->findChild<QTableWidget*>(QStringLiteral("Satellites"));
    auto* summary = view->findChild<QLabel*>(QStringLiteral("Summary"));
    ASSERT_TRUE(table && summary);
    EXPECT_EQ(table->rowCount(), 0);
    CSentenceDispatch& dispatch = *frame.GetSentenceDispatch();
    dispatch.DispatchSentence(1, Nmea("$GPGSV,1,1,03,01,40,083,46,02,17,308,41,12,07,344,39"));
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->item(2, 0)->text(), QStringLiteral("12"));
    dispatch.DispatchSentence(1, Nmea("$GPGSA,A,3,01,02,12,,,,,,,,,,2.5,1.3,2.1"));
    EXPECT_TRUE(summary->text().contains(QStringLiteral("HDOP 1.3"))) << summary->text().toStdString();
    EXPECT_TRUE(summary->text().contains(QStringLiteral("PDOP 2.5"))) << summary->text().toStdString();
    // Closed (hidden), it is not refreshed.
    view->hide();
    dispatch.DispatchSentence(1, Nmea("$GPGSV,1,1,01,05,40,083,46"));
    EXPECT_EQ(table->rowCount(), 3);
}

}  // namespace
