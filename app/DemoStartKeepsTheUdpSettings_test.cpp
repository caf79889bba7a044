// The demo start ("--simulation", as tools/run.sh starts the program) in the data folder a
// skipper also starts normally: its input on UDP port 1954 is its own and never written into
// the user's "UDP Reader" settings, so the next normal start listens on the user's port, from the
// user's senders only, on the user's address.
#include "app/QuorlApp.h"
#include "app/StartDriveForTests.h"
#include "foundation/ConfigFile.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/EventWait.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QString>
#include <QUdpSocket>

#include <string>

TEST(DemoStartKeepsTheUdpSettings, TheFileIsAsBeforeAndTheNextStartListensAsItSays)
{
    StartDrive drive;
    ASSERT_TRUE(drive.Prepare());
    // A port free on the loopback now, for the user's setting.
    std::uint16_t port = 0;
    {
        QUdpSocket probe;
        ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
        port = probe.localPort();
    }
    const std::string path = CConfigFile().MakeFilePath(UdpReaderSettings::kName);
    const std::string users = "Port No = " + std::to_string(port) +
                              "\r\nEnable = 1\r\nBind Address = 127.0.0.1\r\nAccepted Senders = 192.168.1.20\r\n";
    ASSERT_TRUE(quorl::test::WriteFileBytes(path, users));

    // Port 1954 may be held for a while by another program (another test of the simulation):
    // the demo start is made once it is free.
    ProcessEventsUntil([] {
        QUdpSocket probe;
        return probe.bind(QHostAddress::AnyIPv4, CUdpReader::kSimulationPort);
    }, 60000);
    notifex::RecordingSink sink;
    bool listened = false;
    {
        CQuorlApp quorl(QString::fromStdString(drive.runtime.path().string()));
        ASSERT_TRUE(quorl.InitInstance(CQuorlApp::ConfigurationFromArguments({"quorl", CQuorlApp::kSimulationArgument})));
        ASSERT_NE(quorl.MainFrame(), nullptr);
        const CUdpReader& simulation = *quorl.MainFrame()->GetUdpReader(2);
        listened = simulation.IsRunning();
        if (listened) EXPECT_EQ(simulation.BoundPort(), CUdpReader::kSimulationPort);
        EXPECT_EQ(quorl::test::ReadFileBytes(path), users);
        sink.Script({notifex::kYes});
        ASSERT_TRUE(quorl.MainFrame()->ShutDown());
    }
    EXPECT_EQ(quorl::test::ReadFileBytes(path), users);

    // The next normal start listens as the file says: its port, its address, its senders.
    {
        CQuorlApp quorl(QString::fromStdString(drive.runtime.path().string()));
        ASSERT_TRUE(quorl.InitInstance(CQuorlApp::ConfigurationFromArguments({"quorl"})));
        CUdpReader& udp = *quorl.MainFrame()->GetUdpReader(0);
        ASSERT_TRUE(udp.IsRunning());
        EXPECT_EQ(udp.BoundPort(), port);
        EXPECT_EQ(udp.m_settings.bindAddress, "127.0.0.1");
        EXPECT_EQ(udp.m_settings.acceptedSenders, "192.168.1.20");
        // A datagram from a sender the user did not list is not taken.
        QUdpSocket sender;
        sender.writeDatagram(QByteArray("$GPHDT,123.4,T*00\r\n"), QHostAddress::LocalHost, port);
        EXPECT_TRUE(ProcessEventsUntil([&] { return udp.RejectedSenders() == 1; }));
        EXPECT_EQ(udp.Datagrams(), 0u);
        sink.Script({notifex::kYes});
        ASSERT_TRUE(quorl.MainFrame()->ShutDown());
    }
    EXPECT_EQ(quorl::test::ReadFileBytes(path), users);
    // The settings are as they were either way; only a simulation input that listened shows it.
    if (!listened) GTEST_SKIP() << "UDP port 1954 stayed in use by another program";
}
