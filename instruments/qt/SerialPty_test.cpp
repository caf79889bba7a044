// The serial readers on real serial devices: pseudo-terminal pairs made by socat, one end
// opened by the program through QSerialPort, the other written by the test at the pace of the
// line's baud rate.

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

#include "foundation/DataFolders.h"
#include "instruments/ComArray.h"
#include "instruments/ComsThread.h"
#include "instruments/InputTestSupport.h"
#include "instruments/InstrumentTestSupport.h"
#include "instruments/SentenceType.h"
#include "instruments/qt/InputQtTestSupport.h"
#include "instruments/qt/QtSerialSystem.h"
#include "instruments/qt/SerialPortWatcher.h"

namespace {

using input_test::LogLines;
using input_test::RecordingPort;
using input_test::WritePortFile;
using input_test::SocatPair;
using instruments_test::SettingsDrive;

// Writes lines into the instrument's end at the pace of the line: ten bit times a byte.
class Instrument {
public:
    Instrument(const std::string& path, int baud) : m_baud(baud)
    {
        // O_NOCTTY keeps the pseudo-terminal from becoming the test process's controlling
        // terminal.
        m_fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    }
    ~Instrument()
    {
        // The thread must be joined before the descriptor is closed, or it could still be writing
        // to it.
        Stop();
        if (m_fd >= 0) ::close(m_fd);
    }
    bool Ok() const { return m_fd >= 0; }

    // Sends the lines in order (once, or round and round while `repeat`) on a thread.
    void Play(std::vector<std::string> lines, bool repeat = false)
    {
        // The thread owns its copy of the lines, so the caller's list may go away. Play is for one
        // use per object: assigning over a thread that is still joinable ends the program, and
        // m_stop is never cleared.
        m_thread = std::thread([this, lines = std::move(lines), repeat] {
            const auto start = std::chrono::steady_clock::now();
            double bytes = 0;
            do {
                for (const auto& line : lines) {
                    if (m_stop) return;
                    if (::write(m_fd, line.data(), line.size()) < 0) return;  // the cable is gone
                    bytes += static_cast<double>(line.size());
                    // The wake-up time is worked out from the start and all bytes sent so far, so
                    // late wake-ups do not add up. At 4800 baud, 60 bytes are 600 bit times, so
                    // the next line goes out 125 ms after the start.
                    std::this_thread::sleep_until(start + std::chrono::microseconds(
                                                              static_cast<long long>(bytes * 10.0 * 1e6 / m_baud)));
                }
            } while (repeat);
        });
    }
    void Stop()
    {
        // The flag is looked at before each line, so a line being written is finished first.
        // Calling this twice is harmless, as the second call finds nothing to join.
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
    }

private:
    int m_fd = -1;
    int m_baud;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// A QSerialPort device that hears noise unless it is opened at the instrument's speed, as a
// real UART does; pseudo-terminals pass bytes at any speed.
class RateCheckedSystem : public ISerialSystem {
public:
    explicit RateCheckedSystem(int lineRate) : m_lineRate(lineRate) {}
    // Lists none of the machine's own ports, so a scan through this system cannot bring them into
    // the test.
    std::vector<std::string> PresentDevices() override { return {}; }
    bool DeviceExists(const std::string& path) override { return m_real.DeviceExists(path); }
    bool Probe(const std::string& path) override { return m_real.Probe(path); }
    std::unique_ptr<ISerialDevice> MakeDevice(const std::string& path) override
    {
        class Device : public ISerialDevice {
        public:
            Device(std::unique_ptr<ISerialDevice> real, int lineRate) : m_real(std::move(real)), m_lineRate(lineRate) {}
            bool Open(const SerialLineSettings& line) override
            {
                // Remembers the rate of the latest Open; Read compares it with the instrument's,
                // so reopening at the right speed ends the noise.
                m_rate = line.baudRate;
                return m_real->Open(line);
            }
            void Close() override { m_real->Close(); }
            bool IsOpen() const override { return m_real->IsOpen(); }
            int Read(char* bytes, int size, int waitMs) override
            {
                const int count = m_real->Read(bytes, size, waitMs);
                // At a wrong rate every byte gets its top bit set, so '$' (0x24) arrives as 0xA4
                // and no ASCII character is left. The loop does nothing for a count of 0 or -1,
                // which passes through unchanged.
                if (m_rate != m_lineRate)
                    for (int i = 0; i < count; ++i) bytes[i] = static_cast<char>(0x80 | (bytes[i] & 0x7F));
                return count;
            }
            int Write(const char* bytes, int count) override { return m_real->Write(bytes, count); }

        private:
            std::unique_ptr<ISerialDevice> m_real;
            int m_lineRate;
            int m_rate = 0;
        };
        return std::make_unique<Device>(m_real.MakeDevice(path), m_lineRate);
    }

private:
    CQtSerialSystem m_real;
    int m_lineRate;
};

// The paths are built from ptys, so ptys has to be declared before them. The fixture's frame
// outlives the ports a test body declares.
class SerialPty : public ::testing::Test {
protected:
    SettingsDrive drive;
    quorl::test::TempDir ptys;
    std::string program = ptys.folder() + "program";
    std::string instrument = ptys.folder() + "instrument";
    RecordingPort frame;
};

TEST_F(SerialPty, EveryLineOfALogArrivesInOrderOnceAtSeveralRates)
{
    const auto log = LogLines("hemi.log");
    ASSERT_GT(log.size(), 300u);
    // About a second and a half of the line at each rate.
    const struct {
        int baud;
        std::size_t lines;
    } runs[] = {{4800, 20}, {38400, 150}, {115200, 450}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.baud);
        // A new cable, port array and recorder for each rate, so the exact comparison below sees
        // the lines of this run alone.
        SocatPair cable(program, instrument);
        ASSERT_TRUE(cable.Running());
        WritePortFile(7, program, run.baud);
        input_test::PtyOnlySerialSystem system;
        CComArray ports;
        RecordingPort received;
        ASSERT_GE(ports.OpenPorts(&received, &system, false), 1);
        ComDef* port = ports.FindPort(7);
        ASSERT_NE(port, nullptr);
        ports.StartReaders();
        // The instrument starts only once the reader has its end open, because the comparison runs
        // from the very first line.
        ASSERT_TRUE(received.WaitFor([&](RecordingPort&) { return port->IsOpen(); }));
        EXPECT_EQ(port->m_baudRate, run.baud);

        const std::vector<std::string> lines(log.begin(), log.begin() + static_cast<long>(run.lines));
        Instrument gps(instrument, run.baud);
        ASSERT_TRUE(gps.Ok());
        gps.Play(lines);
        ASSERT_TRUE(received.WaitForLines(7, lines.size(), std::chrono::seconds(30)));
        gps.Stop();
        // Comparing the whole lists catches lost, repeated, damaged and reordered lines at once.
        EXPECT_EQ(received.Lines(7), lines);
        EXPECT_EQ(port->m_receiveBuffer->LostBytes(), 0u);
        // Done while the recorder still exists: it is declared after ports and so is destroyed
        // before them.
        ports.RemoveAll();
    }
}

TEST_F(SerialPty, DetectionFindsTheRateAndTheTypeOfTheInstrument)
{
    const auto log = LogLines("hemi.log");
    const std::vector<std::string> lines(log.begin() + 2, log.begin() + 40);  // past the comments
    for (int lineRate : {4800, 57600}) {
        SCOPED_TRACE(lineRate);
        SocatPair cable(program, instrument);
        // The file says 9600, which is neither of the rates tried, so the rate checked at the end
        // can only have come from detection.
        WritePortFile(3, program, 9600, false);
        RateCheckedSystem system(lineRate);
        CComArray ports;
        RecordingPort received;
        ASSERT_EQ(ports.OpenPorts(&received, &system, false), 1);
        ComDef* port = ports.GetAt(0);
        // Short attempts keep the search within the 20-second wait, yet 400 ms at 4800 baud still
        // carry 192 bytes.
        port->m_thread->SetAttemptMilliseconds(400);
        Instrument gyro(instrument, lineRate);
        // Repeats without end, because it is not known how many rates are tried before the right
        // one.
        gyro.Play(lines, true);
        ports.SetDetecting(true);
        ports.StartReaders();
        ASSERT_TRUE(received.WaitForMessage(UM_RS232_PORT_FOUND, std::chrono::seconds(20)));
        const auto found = received.Messages(UM_RS232_PORT_FOUND);
        ASSERT_EQ(found.size(), 1u);
        // wParam carries the port number and lParam the sentence type, whose text has three
        // letters.
        EXPECT_EQ(found[0].wParam, 3u);
        EXPECT_EQ(SentenceTypeText(static_cast<SentenceType>(found[0].lParam)).size(), 3u);
        EXPECT_NE(found[0].lParam, -1);
        EXPECT_EQ(port->m_baudRate, lineRate);
        EXPECT_TRUE(port->m_status);
        // After detection the port reads: whole lines of the log arrive.
        ASSERT_TRUE(received.WaitForLines(3, 5, std::chrono::seconds(10)));
        // Reading begins somewhere within the repeating log, so each line is only checked for
        // being one of those sent, not for its place.
        for (const auto& line : received.Lines(3)) EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
        gyro.Stop();
        ports.RemoveAll();
    }
}

TEST_F(SerialPty, PullingThePortEndsTheReaderAndPluggingItBackStartsAnother)
{
    const auto log = LogLines("hemi.log");
    const std::vector<std::string> lines(log.begin() + 2, log.end());
    auto cable = std::make_unique<SocatPair>(program, instrument);
    WritePortFile(5, program, 38400);
    input_test::PtyOnlySerialSystem system;
    CComArray ports;
    ASSERT_GE(ports.OpenPorts(&frame, &system, false), 1);
    ports.StartReaders();
    // Looks every 100 ms rather than every two seconds, to keep the test short. It holds a
    // reference to ports, so it is declared after them and destroyed first.
    CSerialPortWatcher watcher(ports, nullptr, 100);
    ComDef* port = ports.FindPort(5);
    ASSERT_NE(port, nullptr);
    {
        Instrument gps(instrument, 38400);
        gps.Play(lines, true);
        ASSERT_TRUE(frame.WaitForLines(5, 20));
        // The instrument is still sending here; its thread ends by itself if a write fails, and
        // otherwise at Stop().
        cable->Stop();  // mid-stream
        ASSERT_TRUE(frame.WaitForMessage(UM_DATA_TIMEOUT));
        gps.Stop();
    }
    const auto lost = frame.Messages(UM_DATA_TIMEOUT);
    EXPECT_EQ(lost[0].wParam, 5u);
    EXPECT_EQ(lost[0].lParam, kPortLost);
    // The watcher drops the port while its device is away.
    ASSERT_TRUE(input_test::PumpUntil([&] { return ports.FindPort(5) == nullptr; }));

    // The frame keeps the lines from before the cable was pulled, so the new reader is judged by
    // the increase: with 20 lines already there, 30 are needed.
    const std::size_t before = frame.Lines(5).size();
    // The new pair takes the same two paths, so the port file written at the start still names the
    // device.
    cable = std::make_unique<SocatPair>(program, instrument);
    ASSERT_TRUE(input_test::PumpUntil([&] { return ports.FindOpenPort(5) != nullptr; }));
    Instrument again(instrument, 38400);
    again.Play(lines, true);
    ASSERT_TRUE(frame.WaitForLines(5, before + 10));
    again.Stop();
}

}  // namespace
