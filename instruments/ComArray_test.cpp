/*
 * Tests the port numbering by itself, then the port array with its reader threads running against
 * a fake serial system. A test sends text on a fake line, a reader picks it up, and the recording
 * port collects the messages and lines that come out. Time-outs run on a clock the test moves by
 * hand. As the readers work on their own threads, what they do is waited for before it is checked,
 * and detection is asked for before the readers start.
 */
#include "instruments/ComArray.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/DataFolders.h"
#include "foundation/FileReadLimit.h"
#include "instruments/ComsThread.h"
#include "instruments/InputTestSupport.h"
#include "instruments/InstrumentTestSupport.h"
#include "instruments/SentenceType.h"

namespace {

using input_test::FakeSerialSystem;
using input_test::RecordingPort;
using instruments_test::Nmea;
using input_test::ReadPortFile;
using input_test::WritePortFile;
using instruments_test::SettingsDrive;


// A device clock the reader threads may read while the test moves it.
class AtomicClock {
public:
    AtomicClock()
    {
        // The value is static and outlives each test, so every new clock sets it back to 1000.
        Now() = 1000.0;
        SetDeviceClockForTests([] { return Now().load(); });
    }
    ~AtomicClock() { SetDeviceClockForTests(nullptr); }
    void Advance(double seconds) { Now() = Now() + seconds; }

private:
    // Static, so the lambda handed over as the clock can reach it without capturing anything.
    static std::atomic<double>& Now()
    {
        static std::atomic<double> now{1000.0};
        return now;
    }
};

// The seconds run from 10 to 59 and then repeat: entry 0 carries 123510, entry 49 carries 123559
// and entry 50 carries 123510 again. Neighbouring entries therefore differ, which lets a test
// notice a lost or swapped one.
std::vector<std::string> SomeLines(int count, const char* address = "GPGGA")
{
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(Nmea(std::string("$") + address + ",1235" + std::to_string(10 + i % 50) + ",4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"));
    return lines;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const auto& line : lines) all += line;
    return all;
}

TEST(PortNumbers, ConfiguredDevicesKeepTheirNumbersAndNewOnesTakeTheLowestFree)
{
    const auto exists = [](const std::string& device) { return device == "/tmp/pty-gps"; };
    // First pass: 3 is listed and 7 passes the exists check, so both stay. Second pass: ttyS0
    // takes 1, ttyUSB0 takes 2, and ttyUSB1 is skipped because it already has 3.
    const auto numbers = AssignPortNumbers({{3, "/dev/ttyUSB1"}, {5, "/dev/ttyUSB9"}, {7, "/tmp/pty-gps"}},
                                           {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB1"}, exists);
    // ttyUSB9 is away: its number 5 stays reserved; the pty is not listed but exists.
    const std::map<std::uint16_t, std::string> want = {
        {1, "/dev/ttyS0"}, {2, "/dev/ttyUSB0"}, {3, "/dev/ttyUSB1"}, {7, "/tmp/pty-gps"}};
    EXPECT_EQ(numbers, want);
}

TEST(PortNumbers, NumbersStopBelowOneHundred)
{
    std::vector<std::string> present;
    // 120 devices for 99 numbers: ttyS0 gets 1, ttyS98 gets 99, and the last 21 get none.
    for (int i = 0; i < 120; ++i) present.push_back("/dev/ttyS" + std::to_string(i));
    const auto numbers = AssignPortNumbers({}, present, [](const std::string&) { return false; });
    EXPECT_EQ(numbers.size(), 99u);
    EXPECT_EQ(numbers.rbegin()->first, 99);
}

// Each test makes its CComArray as a local, so the array is destroyed and its readers stopped
// before the clock, system and message port they use go away.
class SerialReaders : public ::testing::Test {
protected:
    SettingsDrive drive;
    AtomicClock clock;
    FakeSerialSystem system;
    RecordingPort frame;
};

TEST_F(SerialReaders, ANewPortIsSwitchedOnAndEveryLineArrivesInOrderOnce)
{
    auto line = system.Add("/dev/ttyUSB0");
    CComArray ports;
    ASSERT_EQ(ports.OpenPorts(&frame, &system, false), 1);
    EXPECT_EQ(ports.OpenPorts(&frame, &system, false), 1);  // once only
    ASSERT_TRUE(ports.StartReaders());
    ComDef* port = ports.GetAt(0);
    EXPECT_EQ(port->m_portNumber, 1);
    EXPECT_TRUE(port->m_status);
    // OpenPorts only marked the port; the device opens on the reader's thread, so this has to be
    // waited for.
    ASSERT_TRUE(frame.WaitFor([&](RecordingPort&) { return port->IsOpen(); }, std::chrono::seconds(5)));
    EXPECT_NE(ReadPortFile("COM01").find("Status = 1\r\n"), std::string::npos);
    EXPECT_NE(ReadPortFile("COM01").find("Device = /dev/ttyUSB0\r\n"), std::string::npos);

    const auto lines = SomeLines(200);
    // Seven lines at a time: 200 lines make 28 full pieces and a last one of 4, where min keeps
    // the range inside the vector.
    for (std::size_t i = 0; i < lines.size(); i += 7)
        line->Send(Joined(std::vector<std::string>(lines.begin() + static_cast<long>(i),
                                                   lines.begin() + static_cast<long>(std::min(i + 7, lines.size())))));
    ASSERT_TRUE(frame.WaitForLines(1, lines.size()));
    EXPECT_EQ(frame.Lines(1), lines);
    const auto received = frame.Messages(UM_RECEIVE_DATA);
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received[0].wParam, 1u);
    EXPECT_EQ(received[0].lParam, port->m_channelId);
    EXPECT_NE(received[0].lParam, 0);
}

// A new device is switched on and its port file written by the program itself; when the file
// cannot be written (a plain file stands where the ports' folder goes) that is said once, naming
// the port, and the port works for this run.
TEST_F(SerialReaders, ANewPortWhoseFileCannotBeWrittenIsSaidOnceAndStillWorks)
{
    std::string folder = GetMySettingsFolder("COM_Ports");
    // Drops the separator at the end, so the path can name a plain file.
    folder.pop_back();
    std::filesystem::remove_all(folder);
    { std::ofstream(folder) << "not a folder"; }
    system.Add("/dev/ttyUSB0");
    // Has to exist before OpenPorts, because that is where the new port is saved.
    ReadRefusalsHere said;
    CComArray ports;
    ASSERT_EQ(ports.OpenPorts(&frame, &system, false), 1);
    EXPECT_EQ(ports.OpenPorts(&frame, &system, false), 1);
    ComDef* port = ports.GetAt(0);
    EXPECT_TRUE(port->m_status);
    const std::vector<std::string> texts = said.Take();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("The settings of the port COM01 could not be saved", 0), 0u) << texts[0];
    ports.RemoveAll();
    std::filesystem::remove(folder);
}

TEST_F(SerialReaders, APortTheUserSwitchedOffStaysOffAndItsFileIsUntouched)
{
    system.Add("/dev/ttyS0");
    // The file already has the right number and device, so AddPort finds nothing to save and the
    // bytes stay the same.
    WritePortFile(1, "/dev/ttyS0", 4800, false);
    const std::string file = ReadPortFile("COM01");
    CComArray ports;
    ASSERT_EQ(ports.OpenPorts(&frame, &system, false), 1);
    ports.StartReaders();
    system.Add("/dev/ttyUSB0");  // a device change
    EXPECT_TRUE(ports.Refresh());
    EXPECT_EQ(ports.GetSize(), 2);
    EXPECT_FALSE(ports.FindPort(1)->m_status);
    EXPECT_FALSE(ports.FindPort(1)->IsOpen());
    EXPECT_EQ(ReadPortFile("COM01"), file);
}

TEST_F(SerialReaders, WritesGoToTheOpenPortOnly)
{
    auto line = system.Add("/dev/ttyUSB0");
    CComArray ports;
    ports.OpenPorts(&frame, &system, true);
    ports.StartReaders();
    ASSERT_TRUE(frame.WaitFor([&](RecordingPort&) { return ports.FindOpenPort(1) != nullptr; }, std::chrono::seconds(5)));
    EXPECT_FALSE(ports.WriteToPort(2, "$GPWPL\r\n"));
    EXPECT_TRUE(ports.WriteToPort(1, "at+cmgs\r"));
    // WriteToPort only queues; the reader passes the text on at a later turn, so the test waits on
    // the line for it.
    std::unique_lock lock(line->lock);
    EXPECT_TRUE(line->changed.wait_for(lock, std::chrono::seconds(5), [&] { return line->fromPort == "at+cmgs\r"; }));
}

TEST_F(SerialReaders, SilencePostsOneTimeoutUntilBytesComeAgain)
{
    auto line = system.Add("/dev/ttyUSB0");
    CComArray ports;
    ports.OpenPorts(&frame, &system, true);
    ports.StartReaders();
    ComDef* port = ports.GetAt(0);
    ASSERT_TRUE(frame.WaitFor([&](RecordingPort&) { return port->IsOpen(); }, std::chrono::seconds(5)));
    // One second past the default interval of 15 seconds.
    clock.Advance(16);
    ASSERT_TRUE(frame.WaitForMessage(UM_DATA_TIMEOUT));
    line->Send(SomeLines(1)[0]);
    ASSERT_TRUE(frame.WaitForLines(1, 1));
    // The line has arrived and the count is still 1; the bytes cleared the timed-out flag, so the
    // next silence can be reported again.
    EXPECT_EQ(frame.Count(UM_DATA_TIMEOUT), 1u);
    EXPECT_FALSE(port->m_timedOut);
    clock.Advance(16);
    ASSERT_TRUE(frame.WaitFor([](RecordingPort& f) { return f.CountUnlocked(UM_DATA_TIMEOUT) == 2; }));
    const auto timeouts = frame.Messages(UM_DATA_TIMEOUT);
    EXPECT_EQ(timeouts[0].wParam, 1u);
    EXPECT_EQ(timeouts[0].lParam, kPortSilent);
}

TEST_F(SerialReaders, DetectionSearchesTheRatesAndSwitchesThePortOnAtTheOneFound)
{
    auto line = system.Add("/dev/ttyUSB0");
    line->lineRate = 4800;
    WritePortFile(1, "/dev/ttyUSB0", 9600, false);
    CComArray ports;
    ports.OpenPorts(&frame, &system, true);
    ComDef* port = ports.GetAt(0);
    port->m_thread->SetAttemptMilliseconds(300);
    // Asked for before the readers start, so the reader searches from its first turn. The file
    // says 9600 and switched off, while the line talks at 4800.
    ports.SetDetecting(true);
    EXPECT_TRUE(ports.IsDetecting());
    ports.StartReaders();
    // The instrument talks all the time; at the wrong rates the port hears noise.
    std::atomic<bool> talking{true};
    std::thread instrument([&] {
        const auto lines = SomeLines(50, "GPRMC");
        for (int i = 0; talking; ++i) {
            line->Send(lines[static_cast<std::size_t>(i % 50)]);
            std::unique_lock lock(line->lock);
            line->changed.wait_for(lock, std::chrono::milliseconds(20), [&] { return !talking; });
        }
    });
    const bool found = frame.WaitForMessage(UM_RS232_PORT_FOUND);
    // Stopped and joined before the assertion: a failed ASSERT returns at once, and destroying a
    // thread that can still be joined ends the program.
    talking = false;
    instrument.join();
    ASSERT_TRUE(found);
    const auto messages = frame.Messages(UM_RS232_PORT_FOUND);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].wParam, 1u);
    EXPECT_EQ(messages[0].lParam, kSentenceRMC);
    EXPECT_EQ(port->m_baudRate, 4800);
    EXPECT_TRUE(port->m_status);
    ASSERT_TRUE(frame.WaitFor([&](RecordingPort&) { return !ports.IsDetecting(); }));
    EXPECT_NE(ReadPortFile("COM01").find("Status = 1\r\nBaud Rate = 4800\r\n"), std::string::npos);
    // 9600, 38400 and 4800 were tried, in that order, once each.
    EXPECT_EQ(line->opens, 3);
}

TEST_F(SerialReaders, ADeviceOfUnknownSentencesFailsEveryRateAndEndsSwitchedOff)
{
    auto line = system.Add("/dev/ttyUSB0");
    CComArray ports;
    ports.OpenPorts(&frame, &system, true);
    ComDef* port = ports.GetAt(0);
    // Not the default 9600, so the checks below can tell that the search put the original rate
    // back.
    port->m_baudRate = 19200;
    line->anyRate = true;  // each attempt hears a whole line and fails at once
    std::atomic<bool> talking{true};
    std::thread instrument([&] {
        while (talking) {
            line->Send(Nmea("$PSXN,20,1,0,0,1"));
            std::unique_lock lock(line->lock);
            line->changed.wait_for(lock, std::chrono::milliseconds(5), [&] { return !talking; });
        }
    });
    ports.SetDetecting(true);
    ports.StartReaders();
    const bool reported = frame.WaitForMessage(UM_RS232_PORT_FOUND);
    ASSERT_TRUE(frame.WaitFor([&](RecordingPort&) { return !ports.IsDetecting(); }));
    talking = false;
    instrument.join();
    ASSERT_TRUE(reported);
    // -1 stands for a search that found nothing; a found port carries its sentence type here.
    EXPECT_EQ(frame.Messages(UM_RS232_PORT_FOUND)[0].lParam, -1);
    EXPECT_EQ(port->m_baudRate, 19200);
    EXPECT_FALSE(port->m_status);
    EXPECT_FALSE(port->IsOpen());
    EXPECT_NE(ReadPortFile("COM01").find("Status = 0\r\nBaud Rate = 19200\r\n"), std::string::npos);
}

TEST_F(SerialReaders, UnpluggingEndsTheReaderAndPluggingBackStartsANewOne)
{
    auto line = system.Add("/dev/ttyUSB0");
    CComArray ports;
    ports.OpenPorts(&frame, &system, true);
    ports.StartReaders();
    ComDef* port = ports.GetAt(0);
    line->Send(SomeLines(1)[0]);
    ASSERT_TRUE(frame.WaitForLines(1, 1));

    line->Unplug();
    ASSERT_TRUE(frame.WaitForMessage(UM_DATA_TIMEOUT));
    EXPECT_EQ(frame.Messages(UM_DATA_TIMEOUT)[0].lParam, kPortLost);
    ASSERT_TRUE(frame.WaitFor([&](RecordingPort&) { return port->m_thread->HasEnded(); }));
    EXPECT_TRUE(port->m_lost);
    EXPECT_TRUE(port->m_status);  // still wanted

    system.Remove("/dev/ttyUSB0");
    EXPECT_TRUE(ports.Refresh());
    EXPECT_EQ(ports.GetSize(), 0);
    auto back = system.Add("/dev/ttyUSB0");
    EXPECT_TRUE(ports.Refresh());
    ASSERT_EQ(ports.GetSize(), 1);
    // The first Refresh destroyed the old record, so the pointer has to be fetched again. The
    // number is 1 once more because the COM01 file names this device.
    port = ports.GetAt(0);
    EXPECT_EQ(port->m_portNumber, 1);
    // The second line carries 123511 instead of 123510, so it can't be mistaken for the one sent
    // before the unplugging.
    back->Send(SomeLines(2)[1]);
    ASSERT_TRUE(frame.WaitForLines(1, 2));
    EXPECT_EQ(frame.Lines(1)[1], SomeLines(2)[1]);
}

TEST_F(SerialReaders, RemoveAllJoinsEveryReader)
{
    system.Add("/dev/ttyS0");
    system.Add("/dev/ttyS1");
    CComArray ports;
    ASSERT_EQ(ports.OpenPorts(&frame, &system, false), 2);
    ports.StartReaders();
    ASSERT_TRUE(frame.WaitFor([&](RecordingPort&) { return ports.GetAt(0)->IsOpen() && ports.GetAt(1)->IsOpen(); }));
    // Both ports are open here, so their readers are known to have started work when they are
    // stopped.
    ports.RemoveAll();
    EXPECT_EQ(ports.GetSize(), 0);
    EXPECT_FALSE(ports.IsOpened());
}

}  // namespace
