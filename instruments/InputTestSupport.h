#pragma once
// Helpers of the input tests: a message port that records what the readers post and drains
// the receive buffers the way the main frame does, a fake serial system, and waiting for
// arrivals with a bounded timeout (never a fixed sleep).

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/DataFolders.h"
#include "foundation/RegisteredMessages.h"
#include "instruments/InputMessages.h"
#include "instruments/SerialDevice.h"
#include "tests/support/TestSupport.h"

namespace input_test {

using namespace std::chrono_literals;

// The lines of a shared instrument log, each with its line feed.
inline std::vector<std::string> LogLines(const std::string& name)
{
    // A missing or empty log (reference data not found) fails the test with its path rather
    // than letting it index an empty list.
    const auto path = quorl::test::SharedDataPath("nmea/" + name);
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line + "\n");
    if (lines.empty())
        throw std::runtime_error("no lines in the reference log " + path.string());
    return lines;
}

// The bytes of a port file ("COM07") and writing them.
inline std::string ReadPortFile(const std::string& name)
{
    return quorl::test::ReadFileBytes(GetMySettingsFolder("COM_Ports") + name + ".INI");
}
inline void WritePortFileBytes(const std::string& name, const std::string& bytes)
{
    quorl::test::WriteFileBytes(GetMySettingsFolder("COM_Ports") + name + ".INI", bytes);
}

// Writes the settings file of COM `number`, naming its device.
inline void WritePortFile(int number, const std::string& device, int baud, bool status = true)
{
    char name[16];
    std::snprintf(name, sizeof name, "COM%02d", number);
    WritePortFileBytes(name,
                       "Port Number = " + std::to_string(number) + "\r\nStatus = " + (status ? "1" : "0") +
                           "\r\nBaud Rate = " + std::to_string(baud) +
                           "\r\nParity = 0\r\nData Bits = 8\r\nStop Bits = 1\r\n485 Half Duplex = 0\r\n"
                           "Term Char = 10\r\nCheck Sum = 1\r\nTimeoutInterval = 15\r\nMapping = 0\r\n"
                           "Device = " + device + "\r\n");
}

// Records every message; on UM_RECEIVE_DATA it takes the hand-over and every whole line out of
// the buffer in the payload at once, and keeps the lines per port.
class RecordingPort : public platform::MessagePort {
public:
    bool Post(platform::RegisteredMessage message) override
    {
        std::lock_guard guard(m_lock);
        if (message.number == UM_RECEIVE_DATA) {
            if (auto* buffer = std::any_cast<ReceiveBufferPtr>(&message.payload); buffer && *buffer) {
                (*buffer)->HandOverArrived();
                std::string line;
                while ((*buffer)->ReadLine(line)) m_lines[static_cast<std::uint16_t>(message.wParam)].push_back(line);
            }
        }
        m_messages.push_back(std::move(message));
        m_arrived.notify_all();
        return true;
    }

    // Waits until the predicate holds (checked under the lock at every message and every few
    // milliseconds, for state that changes without a message), at most `timeout`.
    template <class Predicate>
    bool WaitFor(Predicate predicate, std::chrono::milliseconds timeout = 10s)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        std::unique_lock lock(m_lock);
        while (!predicate(*this)) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            m_arrived.wait_for(lock, 5ms);
        }
        return true;
    }
    bool WaitForLines(std::uint16_t port, std::size_t count, std::chrono::milliseconds timeout = 10s)
    {
        return WaitFor([&](RecordingPort& self) { return self.m_lines[port].size() >= count; }, timeout);
    }
    bool WaitForMessage(std::uint32_t number, std::chrono::milliseconds timeout = 10s)
    {
        return WaitFor([&](RecordingPort& self) { return self.CountUnlocked(number) > 0; }, timeout);
    }

    std::vector<std::string> Lines(std::uint16_t port)
    {
        std::lock_guard guard(m_lock);
        return m_lines[port];
    }
    std::vector<platform::RegisteredMessage> Messages(std::uint32_t number)
    {
        std::lock_guard guard(m_lock);
        std::vector<platform::RegisteredMessage> found;
        for (const auto& message : m_messages)
            if (message.number == number) found.push_back(message);
        return found;
    }
    std::size_t Count(std::uint32_t number)
    {
        std::lock_guard guard(m_lock);
        return CountUnlocked(number);
    }

    std::size_t CountUnlocked(std::uint32_t number) const
    {
        return static_cast<std::size_t>(std::count_if(m_messages.begin(), m_messages.end(),
                                                      [&](const auto& message) { return message.number == number; }));
    }

private:
    std::mutex m_lock;
    std::condition_variable m_arrived;
    std::vector<platform::RegisteredMessage> m_messages;
    std::map<std::uint16_t, std::vector<std::string>> m_lines;
};

// The far end of a fake serial line: what the instrument sends, at which speed, and whether
// the device is plugged in. Bytes read at another speed come out as noise without line ends.
struct FakeLine {
    std::mutex lock;
    std::condition_variable changed;
    std::string toPort;       // sent by the instrument, not yet read
    std::string fromPort;     // written by the program
    std::int32_t lineRate = 9600;
    bool present = true;
    bool openable = true;
    bool anyRate = false;  // heard right whatever the port's speed
    int opens = 0;

    void Send(const std::string& bytes)
    {
        {
            std::lock_guard guard(lock);
            toPort += bytes;
        }
        changed.notify_all();
    }
    void Unplug()
    {
        {
            std::lock_guard guard(lock);
            present = false;
        }
        changed.notify_all();
    }
};

class FakeDevice : public ISerialDevice {
public:
    explicit FakeDevice(std::shared_ptr<FakeLine> line) : m_line(std::move(line)) {}
    bool Open(const SerialLineSettings& settings) override
    {
        std::lock_guard guard(m_line->lock);
        if (!m_line->present || !m_line->openable) return false;
        m_rate = settings.baudRate;
        m_open = true;
        ++m_line->opens;
        return true;
    }
    void Close() override { m_open = false; }
    bool IsOpen() const override { return m_open; }
    int Read(char* bytes, int size, int waitMs) override
    {
        std::unique_lock lock(m_line->lock);
        m_line->changed.wait_for(lock, std::chrono::milliseconds(waitMs),
                                 [&] { return !m_line->present || !m_line->toPort.empty(); });
        if (!m_line->present) return -1;
        const int count = std::min<int>(size, static_cast<int>(m_line->toPort.size()));
        for (int i = 0; i < count; ++i) {
            const char c = m_line->toPort[static_cast<std::size_t>(i)];
            // At the wrong speed a receiver sees framing noise: high bytes, no line ends.
            bytes[i] = m_rate == m_line->lineRate || m_line->anyRate ? c : static_cast<char>(0x80 | (c & 0x7F));
        }
        m_line->toPort.erase(0, static_cast<std::size_t>(count));
        return count;
    }
    int Write(const char* bytes, int count) override
    {
        std::lock_guard guard(m_line->lock);
        m_line->fromPort.append(bytes, static_cast<std::size_t>(count));
        m_line->changed.notify_all();
        return count;
    }

private:
    std::shared_ptr<FakeLine> m_line;
    std::int32_t m_rate = 0;
    bool m_open = false;
};

class FakeSerialSystem : public ISerialSystem {
public:
    std::shared_ptr<FakeLine> Add(const std::string& path)
    {
        std::lock_guard guard(m_lock);
        auto line = std::make_shared<FakeLine>();
        m_lines[path] = line;
        m_order.push_back(path);
        return line;
    }
    void Remove(const std::string& path)
    {
        std::lock_guard guard(m_lock);
        if (auto it = m_lines.find(path); it != m_lines.end()) it->second->Unplug();
        m_lines.erase(path);
        m_order.erase(std::remove(m_order.begin(), m_order.end(), path), m_order.end());
    }
    std::vector<std::string> PresentDevices() override
    {
        std::lock_guard guard(m_lock);
        return m_order;
    }
    bool DeviceExists(const std::string& path) override
    {
        std::lock_guard guard(m_lock);
        return m_lines.count(path) != 0;
    }
    bool Probe(const std::string& path) override
    {
        std::lock_guard guard(m_lock);
        auto it = m_lines.find(path);
        return it != m_lines.end() && it->second->openable;
    }
    std::unique_ptr<ISerialDevice> MakeDevice(const std::string& path) override
    {
        std::lock_guard guard(m_lock);
        auto it = m_lines.find(path);
        if (it == m_lines.end()) return nullptr;
        return std::make_unique<FakeDevice>(it->second);
    }

private:
    std::mutex m_lock;
    std::map<std::string, std::shared_ptr<FakeLine>> m_lines;
    std::vector<std::string> m_order;
};

}  // namespace input_test
