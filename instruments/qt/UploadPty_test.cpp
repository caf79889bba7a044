// Uploads and SMS alarms over real serial devices: socat pseudo-terminal pairs, the program's
// end opened through QSerialPort by the port's reader, and a scripted receiver or modem on the
// other end that answers what it hears.

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>

#include "instruments/ComArray.h"
#include "instruments/Gps.h"
#include "instruments/InputTestSupport.h"
#include "instruments/InstrumentTestSupport.h"
#include "instruments/ReceiverUpload.h"
#include "instruments/Sms.h"
#include "instruments/UploadPort.h"
#include "instruments/qt/InputQtTestSupport.h"
#include "instruments/qt/QtSerialSystem.h"

namespace {

using input_test::SocatPair;
using input_test::WritePortFile;
using instruments_test::SettingsDrive;

// The frame as far as these tests need it: it takes nothing out of the receive buffers.
class QuietFrame : public platform::MessagePort {
public:
    bool Post(platform::RegisteredMessage) override { return true; }
};

// The device at the far end of the cable. Each line it hears (ended by LF, or by Ctrl-Z for a
// modem's message text) is kept and given to the script, whose answer is written back.
class ScriptedPeer {
public:
    using Script = std::function<std::string(const std::string& line)>;
    ScriptedPeer(const std::string& path, Script script) : m_script(std::move(script))
    {
        m_fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
        if (m_fd >= 0) m_thread = std::thread([this] { Run(); });
    }
    ~ScriptedPeer()
    {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_fd >= 0) ::close(m_fd);
    }
    bool Ok() const { return m_fd >= 0; }
    std::vector<std::string> Lines()
    {
        std::lock_guard guard(m_lock);
        return m_lines;
    }
    // Waits (bounded) until `count` lines were heard.
    bool WaitForLines(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        std::unique_lock lock(m_lock);
        return m_heard.wait_for(lock, timeout, [&] { return m_lines.size() >= count; });
    }

private:
    void Run()
    {
        std::string pending;
        char bytes[256];
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = ::read(m_fd, bytes, sizeof bytes);
            if (n <= 0) continue;
            pending.append(bytes, static_cast<std::size_t>(n));
            std::size_t end;
            while ((end = pending.find_first_of("\n\x1a")) != std::string::npos) {
                const std::string line = pending.substr(0, end + 1);
                pending.erase(0, end + 1);
                std::string trimmed = line;
                while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r')) trimmed.pop_back();
                if (trimmed.empty()) continue;
                const std::string answer = m_script(line);
                {
                    std::lock_guard guard(m_lock);
                    m_lines.push_back(trimmed);
                }
                m_heard.notify_all();
                if (!answer.empty() && ::write(m_fd, answer.data(), answer.size()) < 0) return;
            }
        }
    }

    Script m_script;
    int m_fd = -1;
    std::atomic<bool> m_stop{false};
    std::mutex m_lock;
    std::condition_variable m_heard;
    std::vector<std::string> m_lines;
    std::thread m_thread;
};

// A Magellan receiver: acknowledges commands and waypoint and route sentences with the
// checksum it received ("$PMGNCSM,HH*CS"), unless `silentTo` matches the sentence.
ScriptedPeer::Script MagellanReceiver(std::string silentTo = {})
{
    return [silentTo](const std::string& line) -> std::string {
        const bool handshake = line.rfind("$PMGNCMD,HANDON", 0) == 0;
        const bool data = line.rfind("$PMGNWPL", 0) == 0 || line.rfind("$PMGNRTE", 0) == 0;
        if (!handshake && !data) return {};
        if (!silentTo.empty() && line.rfind(silentTo, 0) == 0) return {};
        return upload::FinishSentence("$PMGNCSM," + upload::SentenceChecksum(line));
    };
}

class UploadPty : public ::testing::Test {
protected:
    bool OpenPort(int number, const std::string& device)
    {
        WritePortFile(number, device, 4800);
        return true;
    }
    bool Start()
    {
        if (ports.OpenPorts(&frame, &system, false) < 1) return false;
        ports.StartReaders();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int i = 0; i < ports.GetSize(); ++i)
            while (!ports.GetAt(i)->IsOpen())
                if (std::chrono::steady_clock::now() > deadline) return false;
                else std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }
    void TearDown() override { ports.RemoveAll(); }

    SettingsDrive drive;
    quorl::test::TempDir ptys;
    std::string program = ptys.folder() + "program";
    std::string receiver = ptys.folder() + "receiver";
    QuietFrame frame;
    input_test::PtyOnlySerialSystem system;
    CComArray ports;
};

const std::vector<UploadWaypointItem> kWaypoints = {{"NAB TOWER", -1.0951, 50.6678, "light", 1, 0},
                                                     {"Bembridge", -1.0527, 50.6934, "", 2, 0}};
const UploadRouteItem kRoute{"RTE", {"NAB TOWER", "Bembridge"}, "SOLENT", 7};

}  // namespace

TEST_F(UploadPty, MagellanReceiverGetsTheWholeHandshakeOnTheGpsPort)
{
    SocatPair cable(program, receiver);
    ASSERT_TRUE(cable.Running());
    OpenPort(4, program);
    ScriptedPeer magellan(receiver, MagellanReceiver());
    ASSERT_TRUE(magellan.Ok());
    ASSERT_TRUE(Start());
    CGps gps;
    gps.m_portNo = 4;
    gps.m_outputMode = upload::kMagellan;
    std::vector<std::pair<int, int>> progress;
    const int result = UploadToGps(ports, gps, kWaypoints, &kRoute, [&](int done, int total) { progress.emplace_back(done, total); });
    ASSERT_EQ(result, upload::kDone) << upload::ResultText(result);
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    ASSERT_TRUE(magellan.WaitForLines(7));
    const auto lines = magellan.Lines();
    ASSERT_EQ(lines.size(), 7u);
    const auto strip = [](std::string s) { return s.substr(0, s.size() - 2); };  // no CR LF
    EXPECT_EQ(lines[0], strip(upload::FinishSentence("$PMGNCMD,HANDON")));
    EXPECT_EQ(lines[1], strip(upload::WaypointSentence(upload::kMagellan, "NAB TOWER", -1.0951, 50.6678, "light", 1, 0)));
    EXPECT_EQ(lines[2], strip(upload::WaypointSentence(upload::kMagellan, "Bembridge", -1.0527, 50.6934, "", 2, 0)));
    EXPECT_EQ(lines[3].rfind("$PMGNRTE,", 0), 0u);
    EXPECT_EQ(lines[5], strip(upload::FinishSentence("$PMGNCMD,HANDOFF")));
    EXPECT_EQ(lines[6], "$$");
    // The acknowledgements the upload read are still there for the frame.
    std::string line;
    ASSERT_TRUE(ports.FindPort(4)->m_receiveBuffer->ReadLine(line));
    EXPECT_EQ(line.rfind("$PMGNCSM,", 0), 0u);
}

TEST_F(UploadPty, UploadGoesOnlyToTheGpsPortAndNeedsOne)
{
    const std::string other = ptys.folder() + "other";
    const std::string plotter = ptys.folder() + "plotter";
    SocatPair gpsCable(program, receiver);
    SocatPair otherCable(other, plotter);
    OpenPort(4, program);
    OpenPort(6, other);  // the last port of the list, not the GPS's
    ScriptedPeer gpsEnd(receiver, [](const std::string&) { return std::string(); });
    ScriptedPeer otherEnd(plotter, [](const std::string&) { return std::string(); });
    ASSERT_TRUE(Start());

    CGps gps;
    gps.m_outputMode = upload::kStandard;
    gps.m_portNo = 0;  // no port set
    EXPECT_EQ(UploadToGps(ports, gps, kWaypoints, nullptr), upload::kNoPort);
    gps.m_portNo = 9;  // no such port
    EXPECT_EQ(UploadToGps(ports, gps, kWaypoints, nullptr), upload::kNoPort);
    gps.m_portNo = 4;
    ASSERT_EQ(UploadToGps(ports, gps, {kWaypoints[0]}, nullptr), upload::kDone);
    ASSERT_TRUE(ports.WriteToPort(6, "MARK\r\n"));

    // Nothing of the refused uploads reached either cable: the GPS heard only its waypoint,
    // the other port only the mark written after it.
    ASSERT_TRUE(gpsEnd.WaitForLines(1));
    ASSERT_TRUE(otherEnd.WaitForLines(1));
    const std::string sentence = upload::WaypointSentence(upload::kStandard, "NAB TOWER", -1.0951, 50.6678, "light", 1, 0);
    EXPECT_EQ(gpsEnd.Lines().front(), sentence.substr(0, sentence.size() - 2));
    EXPECT_EQ(otherEnd.Lines().front(), "MARK");
}

TEST_F(UploadPty, SilentMagellanReceiverGivesNoAcknowledgementInTime)
{
    SocatPair cable(program, receiver);
    OpenPort(4, program);
    // Answers the hand-on but never the waypoint: the wait for it ends after five seconds.
    ScriptedPeer magellan(receiver, MagellanReceiver("$PMGNWPL"));
    ASSERT_TRUE(Start());
    CGps gps;
    gps.m_portNo = 4;
    gps.m_outputMode = upload::kMagellan;
    EXPECT_EQ(UploadToGps(ports, gps, {kWaypoints[0]}, nullptr), upload::kNoAcknowledgement);
}

namespace {

// A GSM modem: "at+cmgs" gets the prompt, the text (ended by Ctrl-Z) gets "+CMGS" and OK;
// the numbers in `refused` get ERROR instead of the prompt; with `silent` it says nothing.
ScriptedPeer::Script Modem(std::vector<std::string> refused = {}, bool silent = false)
{
    return [refused, silent](const std::string& line) -> std::string {
        if (silent) return {};
        if (line.rfind("at+cmgs=", 0) == 0) {
            for (const auto& number : refused)
                if (line.find('"' + number + '"') != std::string::npos) return "\r\n+CMS ERROR: 21\r\n";
            return "\r\n> ";
        }
        if (!line.empty() && line.back() == CSMS::kCtrlZ) return "\r\n+CMGS: 12\r\n\r\nOK\r\n";
        return {};
    };
}

// The frame's part: what arrives on the modem's port goes to the sender until it is idle.
bool RunSender(CSMS& sms, CComArray& ports, std::int64_t& now)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    ComDef* port = ports.FindPort(sms.m_portNumber);
    while (!sms.IsIdle()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        const std::string text = port->m_receiveBuffer->ReadAll();
        if (text.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        else
            sms.OnModemText(ports, text, now);
        now += 5;
    }
    return true;
}

}  // namespace

TEST_F(UploadPty, ModemSendsTheAlarmToEveryActiveNumber)
{
    SocatPair cable(program, receiver);
    OpenPort(2, program);
    ScriptedPeer modem(receiver, Modem({"07700900002"}));
    ASSERT_TRUE(Start());
    CSMS sms({{true, "Alice", "+44 7700 900001"}, {true, "Bob", "07700900002"}, {false, "Eve", "999"}, {true, "Carol", "07700900003"}}, 2);
    std::int64_t now = 0;
    ASSERT_TRUE(sms.SendMessage(ports, "Anchor alarm: vessel moved 120 m", now));
    ASSERT_TRUE(RunSender(sms, ports, now));
    const std::string text = std::string("Anchor alarm: vessel moved 120 m") + CSMS::kCtrlZ;
    ASSERT_TRUE(modem.WaitForLines(5));
    EXPECT_EQ(modem.Lines(), (std::vector<std::string>{"at+cmgs=\"+447700900001\"", text, "at+cmgs=\"07700900002\"",
                                                       "at+cmgs=\"07700900003\"", text}));
    EXPECT_NE(sms.LastError().find("Bob"), std::string::npos);
}

TEST_F(UploadPty, SilentModemEndsTheAlarmWithAnError)
{
    SocatPair cable(program, receiver);
    OpenPort(2, program);
    ScriptedPeer modem(receiver, Modem({}, true));
    ASSERT_TRUE(Start());
    CSMS sms({{true, "Alice", "01"}}, 2);
    ASSERT_TRUE(sms.SendMessage(ports, "MOB", 1000));
    ASSERT_TRUE(modem.WaitForLines(1));
    EXPECT_FALSE(sms.CheckTimeout(1000 + CSMS::kModemReplyMs - 1));
    EXPECT_TRUE(sms.CheckTimeout(1000 + CSMS::kModemReplyMs));
    EXPECT_TRUE(sms.IsIdle());
    EXPECT_NE(sms.LastError().find("Alice"), std::string::npos);
}
