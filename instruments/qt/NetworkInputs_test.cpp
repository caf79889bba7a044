// The UDP and TCP inputs against peers on 127.0.0.1.

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "foundation/RegisteredMessages.h"
#include "instruments/InputTestSupport.h"
#include "instruments/InstrumentTestSupport.h"
#include "instruments/qt/InputQtTestSupport.h"
#include "instruments/qt/TcpClient.h"
#include "instruments/qt/UdpReader.h"

namespace {

using input_test::LogLines;
using input_test::PumpUntil;
using input_test::RecordingPort;
using instruments_test::SettingsDrive;

// A sender on 127.0.0.1, one line per datagram, waiting for each to arrive before the next
// few so the test never depends on the socket's queue size.
void Replay(const std::vector<std::string>& lines, std::uint16_t port, RecordingPort& frame, std::size_t already = 0)
{
    QUdpSocket sender;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        sender.writeDatagram(lines[i].data(), static_cast<qint64>(lines[i].size()), QHostAddress::LocalHost, port);
        if (i % 50 == 49) frame.WaitForLines(port, already + i + 1);
    }
}

class NetworkInputs : public ::testing::Test {
protected:
    SettingsDrive drive;
    RecordingPort frame;
};

TEST_F(NetworkInputs, UdpLinesFromALogArriveInOrderOnce)
{
    const auto lines = LogLines("ais-18-27.log");
    CUdpReader reader;
    reader.m_settings.bindAddress = "127.0.0.1";
    ASSERT_TRUE(reader.Start(&frame, 0));
    const std::uint16_t port = reader.BoundPort();
    ASSERT_NE(port, 0);
    Replay(lines, port, frame);
    ASSERT_TRUE(frame.WaitForLines(port, lines.size()));
    EXPECT_EQ(frame.Lines(port), lines);
    const auto received = frame.Messages(UM_RECEIVE_DATA);
    EXPECT_EQ(received[0].wParam, port);
    EXPECT_EQ(received[0].lParam, reader.ChannelId());
    EXPECT_EQ(reader.Datagrams(), lines.size());
    EXPECT_EQ(reader.Close(), 0);
    EXPECT_EQ(reader.Close(), -1);
    EXPECT_FALSE(reader.IsRunning());
    // A reader started on a port of its own never read "UDP Reader" and writes nothing there.
    EXPECT_EQ(drive.Read("UDP Reader"), "");

    // One opened from its settings writes them back with the port it listens on, and keeps
    // every line it read.
    const std::string file = "Port No = 0\r\nEnable = 1\r\nBind Address = 127.0.0.1\r\nAccepted Senders = 127.0.0.1\r\n";
    drive.Write("UDP Reader", file);
    CUdpReader opened;
    ASSERT_TRUE(opened.Open(&frame));
    EXPECT_EQ(opened.m_settings.acceptedSenders, "127.0.0.1");
    EXPECT_EQ(opened.Close(), 0);
    EXPECT_EQ(drive.Read("UDP Reader"), file);
}

TEST_F(NetworkInputs, UdpDatagramsFromSendersNotListedAreDroppedAndCounted)
{
    CUdpReader reader;
    reader.m_settings.bindAddress = "127.0.0.1";
    reader.m_settings.acceptedSenders = "10.9.8.7";
    ASSERT_TRUE(reader.Start(&frame, 0));
    const std::uint16_t port = reader.BoundPort();
    QUdpSocket sender;
    const std::string line = "$GPHDT,123.4,T*00\r\n";
    for (int i = 0; i < 3; ++i) sender.writeDatagram(line.data(), static_cast<qint64>(line.size()), QHostAddress::LocalHost, port);
    ASSERT_TRUE(frame.WaitFor([&](RecordingPort&) { return reader.RejectedSenders() == 3; }));
    EXPECT_EQ(frame.Count(UM_RECEIVE_DATA), 0u);
    reader.Close();

    reader.m_settings.acceptedSenders = "10.9.8.7; 127.0.0.1";
    ASSERT_TRUE(reader.Start(&frame, 0));
    sender.writeDatagram(line.data(), static_cast<qint64>(line.size()), QHostAddress::LocalHost, reader.BoundPort());
    ASSERT_TRUE(frame.WaitForLines(reader.BoundPort(), 1));
}

TEST_F(NetworkInputs, UdpReaderRefusesAMistypedSenderListOrBindAddress)
{
    CUdpReader reader;
    reader.m_settings.acceptedSenders = "127.0.0.1;localhost";
    EXPECT_FALSE(reader.Start(&frame, 0));
    EXPECT_FALSE(reader.IsRunning());
    reader.m_settings.acceptedSenders.clear();
    reader.m_settings.bindAddress = "any";
    EXPECT_FALSE(reader.Start(&frame, 0));
}

TEST_F(NetworkInputs, UdpDatagramLargerThanTheLimitIsDroppedWhole)
{
    CUdpReader reader;
    reader.m_settings.bindAddress = "127.0.0.1";
    ASSERT_TRUE(reader.Start(&frame, 0));
    const std::uint16_t port = reader.BoundPort();
    QUdpSocket sender;
    const std::string big(5000, 'A');
    const std::string line = "$GPHDT,123.4,T*00\r\n";
    sender.writeDatagram(big.data(), static_cast<qint64>(big.size()), QHostAddress::LocalHost, port);
    sender.writeDatagram(line.data(), static_cast<qint64>(line.size()), QHostAddress::LocalHost, port);
    ASSERT_TRUE(frame.WaitForLines(port, 1));
    EXPECT_EQ(frame.Lines(port), std::vector<std::string>{line});
    EXPECT_EQ(reader.OversizeDatagrams(), 1u);
}

// A frame that holds the reader: the reader's first hand-over waits in Post, on the reader's
// own thread, until the test lets it go. Meanwhile nothing takes datagrams from the socket.
class HoldingPort : public platform::MessagePort {
public:
    explicit HoldingPort(RecordingPort& inner) : inner_(inner) {}

    bool Post(platform::RegisteredMessage message) override
    {
        {
            std::unique_lock lock(lock_);
            if (holding_ && message.number == UM_RECEIVE_DATA) {
                held_ = true;
                changed_.notify_all();
                changed_.wait(lock, [this] { return !holding_; });
            }
        }
        return inner_.Post(std::move(message));
    }

    bool WaitUntilHeld()
    {
        std::unique_lock lock(lock_);
        return changed_.wait_for(lock, std::chrono::seconds(60), [this] { return held_; });
    }

    void Release()
    {
        std::lock_guard lock(lock_);
        holding_ = false;
        changed_.notify_all();
    }

private:
    RecordingPort& inner_;
    std::mutex lock_;
    std::condition_variable changed_;
    bool holding_ = true;
    bool held_ = false;
};

// The reader is held while a burst many times what the socket's queue holds is sent, so the
// kernel drops part of it however fast the machine is; every datagram is then either taken or
// counted as dropped.
TEST_F(NetworkInputs, UdpDatagramsTheKernelDropsInAFloodAreCounted)
{
    HoldingPort holding(frame);
    CUdpReader reader;
    reader.m_settings.bindAddress = "127.0.0.1";
    ASSERT_TRUE(reader.Start(&holding, 0));
    const std::uint16_t port = reader.BoundPort();
    const std::string line = "$GPGGA,120000.00,5045.000,N,00118.000,W,1,08,0.9,10.0,M,47.0,M,,*00\r\n";
    std::uint64_t sent = 0;
    QUdpSocket sender;
    const auto send = [&] {
        if (sender.writeDatagram(line.data(), static_cast<qint64>(line.size()), QHostAddress::LocalHost, port) ==
            static_cast<qint64>(line.size()))
            ++sent;
    };
    send();
    ASSERT_TRUE(holding.WaitUntilHeld());
    // The kernel keeps at most twice the queue size the reader asks for, counting more than
    // each datagram's bytes: eight times that in bytes alone cannot all be kept.
    const std::uint64_t burst = 8 * 2 * static_cast<std::uint64_t>(CUdpReader::kSocketBufferSize) / line.size();
    for (std::uint64_t i = 0; i < burst; ++i)
        send();
    ASSERT_GT(sent, burst / 2);
    holding.Release();
    // The kernel's count arrives with the next datagram taken after the drops: one more is
    // sent until that one has come through and every datagram is taken or counted.
    const auto accounted = [&] { return reader.Datagrams() + reader.KernelDropped() + reader.NoRoomDropped(); };
    ASSERT_TRUE(PumpUntil(
        [&] {
            send();
            return frame.WaitFor([&](RecordingPort&) { return accounted() == sent; }, std::chrono::milliseconds(200));
        },
        60000))
        << sent << " sent, " << reader.Datagrams() << " taken, " << reader.KernelDropped() << " dropped by the kernel";
    EXPECT_GT(reader.KernelDropped(), 0u);
    EXPECT_EQ(reader.Dropped(), reader.KernelDropped() + reader.NoRoomDropped());
    reader.Close();
}

// A frame busy elsewhere: it keeps what is posted and takes nothing.
class BusyFrame : public platform::MessagePort {
public:
    bool Post(platform::RegisteredMessage message) override
    {
        if (message.number == UM_RECEIVE_DATA) ++handOvers;
        return true;
    }
    std::atomic<int> handOvers{0};
};

// While the frame does not take its message the reader queues no more: it fills its buffer,
// and datagrams without room are dropped whole and counted. What the buffer holds is whole
// sentences, and the next datagram after the frame took its message brings the next one.
TEST_F(NetworkInputs, UdpReaderQueuesOneHandOverWhileTheFrameIsBehindAndDropsWholeDatagrams)
{
    BusyFrame busy;
    CUdpReader reader;
    reader.m_settings.bindAddress = "127.0.0.1";
    ASSERT_TRUE(reader.Start(&busy, 0));
    const std::uint16_t port = reader.BoundPort();
    const std::string line = "$GPGGA,120000.00,5045.000,N,00118.000,W,1,08,0.9,10.0,M,47.0,M,,*00\r\n";
    QUdpSocket sender;
    std::uint64_t sent = 0;
    // Five times what the buffer holds, in steps the socket's queue takes without loss.
    while (sent * line.size() < 5 * CUdpReader::kBufferSize) {
        for (int i = 0; i < 100; ++i)
            if (sender.writeDatagram(line.data(), static_cast<qint64>(line.size()), QHostAddress::LocalHost, port) > 0) ++sent;
        ASSERT_TRUE(PumpUntil([&] { return reader.Datagrams() + reader.NoRoomDropped() == sent; })) << sent;
    }
    EXPECT_EQ(busy.handOvers, 1);
    EXPECT_GT(reader.NoRoomDropped(), 0u);
    EXPECT_EQ(reader.Dropped(), reader.NoRoomDropped() + reader.KernelDropped());
    EXPECT_EQ(reader.KernelDropped(), 0u);

    reader.Buffer()->HandOverArrived();
    std::string taken;
    std::uint64_t lines = 0;
    while (reader.Buffer()->ReadLine(taken)) {
        ASSERT_EQ(taken, line);
        ++lines;
    }
    EXPECT_EQ(lines, reader.Datagrams());
    sender.writeDatagram(line.data(), static_cast<qint64>(line.size()), QHostAddress::LocalHost, port);
    EXPECT_TRUE(PumpUntil([&] { return busy.handOvers == 2; }));
    reader.Close();
}

// A server on its own thread, on 127.0.0.1: sends the text and closes.
class ThreadServer {
public:
    ~ThreadServer()
    {
        if (m_thread.joinable()) m_thread.join();
    }
    void Serve(const std::string& text)
    {
        m_thread = std::thread([this, text] {
            const int client = m_listener.Accept();
            if (client < 0) return;
            for (std::size_t at = 0; at < text.size();) {
                const ssize_t put = ::send(client, text.data() + at, text.size() - at, MSG_NOSIGNAL);
                if (put <= 0) break;
                at += static_cast<std::size_t>(put);
            }
            ::close(client);
        });
    }
    input_test::LoopbackListener m_listener;
    const std::uint16_t port = m_listener.port;

private:
    std::thread m_thread;
};

// The TCP input is read on its own thread: a feed arrives whole while the user-interface
// thread runs no event loop at all (here it only waits for the lines).
TEST_F(NetworkInputs, TcpFeedArrivesWhileTheUserInterfaceThreadIsBusy)
{
    const auto log = LogLines("ais-18-27.log");
    std::string all;
    for (const auto& line : log) all += line;
    ThreadServer server;
    server.Serve(all);
    CTcpClient client;
    client.m_settings.address = HostToNetworkOrder(0x7F000001u);
    client.m_settings.portNo = server.port;
    ASSERT_TRUE(client.Connect(&frame));
    ASSERT_TRUE(frame.WaitForLines(server.port, log.size()));
    EXPECT_EQ(frame.Lines(server.port), log);
    EXPECT_TRUE(frame.WaitForMessage(UM_SOCKET_DISCONNECT));  // the server closed
    EXPECT_EQ(frame.Count(UM_SOCKET_CONNECT), 1u);
    EXPECT_EQ(client.Buffer()->Dropped(), 0u);
    client.Disconnect();
}

TEST_F(NetworkInputs, UdpPortInUseLeavesTheReaderWithoutAThread)
{
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress::LocalHost, 0));
    CUdpReader reader;
    reader.m_settings.bindAddress = "127.0.0.1";
    EXPECT_FALSE(reader.Start(&frame, holder.localPort()));
    EXPECT_FALSE(reader.IsRunning());
    EXPECT_EQ(reader.Close(), -1);
}

// A server that sends some lines to each client and can drop it or go away and come back.
class LineServer {
public:
    bool Listen(quint16 port = 0)
    {
        m_server = std::make_unique<QTcpServer>();
        QObject::connect(m_server.get(), &QTcpServer::newConnection, [this] {
            while (QTcpSocket* client = m_server->nextPendingConnection()) {
                m_client = client;
                ++m_accepted;
            }
        });
        return m_server->listen(QHostAddress::LocalHost, port);
    }
    quint16 Port() const { return m_server->serverPort(); }
    void Send(const std::string& text)
    {
        m_client->write(text.data(), static_cast<qint64>(text.size()));
        m_client->flush();
    }
    void DropClient()
    {
        m_client->disconnectFromHost();
        m_client = nullptr;
    }
    void GoAway()
    {
        if (m_client) m_client->abort();
        m_client = nullptr;
        m_server.reset();
    }
    int Accepted() const { return m_accepted; }
    bool HasClient() const { return m_client != nullptr; }

private:
    std::unique_ptr<QTcpServer> m_server;
    QTcpSocket* m_client = nullptr;
    int m_accepted = 0;
};

TEST_F(NetworkInputs, TcpClientReceivesLinesAndReconnectsWhenTheServerDropsItOrComesBack)
{
    const auto log = LogLines("ais-18-27.log");
    LineServer server;
    ASSERT_TRUE(server.Listen());
    const quint16 port = server.Port();
    CTcpClient client;
    client.m_settings.address = HostToNetworkOrder(0x7F000001u);
    client.m_settings.portNo = port;
    client.m_settings.reconnectSeconds = 1;
    ASSERT_TRUE(client.Connect(&frame));
    ASSERT_TRUE(PumpUntil([&] { return client.IsConnected() && server.HasClient(); }));
    EXPECT_EQ(frame.Count(UM_SOCKET_CONNECT), 1u);
    EXPECT_FALSE(client.Connect(&frame));  // connected: kept
    EXPECT_EQ(server.Accepted(), 1);

    std::string all;
    for (std::size_t i = 0; i < 100; ++i) all += log[i];
    server.Send(all);
    ASSERT_TRUE(PumpUntil([&] { return frame.Lines(port).size() == 100; }));
    EXPECT_EQ(frame.Lines(port), std::vector<std::string>(log.begin(), log.begin() + 100));

    // The server drops the connection: one disconnection, then the client is back.
    server.DropClient();
    ASSERT_TRUE(PumpUntil([&] { return frame.Count(UM_SOCKET_DISCONNECT) == 1; }));
    ASSERT_TRUE(PumpUntil([&] { return client.IsConnected() && server.HasClient(); }));
    EXPECT_EQ(frame.Count(UM_SOCKET_DISCONNECT), 1u);
    EXPECT_EQ(frame.Count(UM_SOCKET_CONNECT), 2u);
    server.Send(log[100]);
    ASSERT_TRUE(PumpUntil([&] { return frame.Lines(port).size() == 101; }));

    // The server goes away and comes back on the same port.
    server.GoAway();
    ASSERT_TRUE(PumpUntil([&] { return !client.IsConnected(); }));
    ASSERT_TRUE(PumpUntil([&] { return frame.Count(UM_SOCKET_ERROR) >= 1; }));  // refused while away
    ASSERT_TRUE(server.Listen(port));
    ASSERT_TRUE(PumpUntil([&] { return client.IsConnected() && server.HasClient(); }));
    server.Send(log[101]);
    ASSERT_TRUE(PumpUntil([&] { return frame.Lines(port).size() == 102; }));
    EXPECT_EQ(frame.Lines(port).back(), log[101]);

    EXPECT_TRUE(client.Disconnect());
    EXPECT_FALSE(client.Disconnect());
}

}  // namespace
