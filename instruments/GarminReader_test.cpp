// The Garmin USB reader on recorded packet sequences (tools/garmin_references: built from the
// protocol's published layouts, with the expected values computed independently in Python).

#include "instruments/GarminReader.h"

#include "foundation/RegisteredMessages.h"
#include "instruments/GarminUsb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <deque>
#include <fstream>
#include <numbers>
#include <sstream>

namespace {

// The frame: keeps every UM_GARMIN and lets a test wait (bounded) for what it expects.
class RecordingPort : public platform::MessagePort {
public:
    bool Post(platform::RegisteredMessage message) override
    {
        {
            std::lock_guard guard(m_lock);
            if (message.number == UM_GARMIN) m_messages.push_back(std::move(message));
        }
        m_arrived.notify_all();
        return true;
    }
    bool WaitFor(const std::function<bool(const std::vector<platform::RegisteredMessage>&)>& done)
    {
        std::unique_lock lock(m_lock);
        return m_arrived.wait_for(lock, std::chrono::seconds(10), [&] { return done(m_messages); });
    }
    std::vector<platform::RegisteredMessage> Messages()
    {
        std::lock_guard guard(m_lock);
        return m_messages;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_arrived;
    std::vector<platform::RegisteredMessage> m_messages;
};

std::size_t Count(const std::vector<platform::RegisteredMessage>& messages, std::uintptr_t wParam)
{
    return static_cast<std::size_t>(
        std::count_if(messages.begin(), messages.end(), [&](const auto& m) { return m.wParam == wParam; }));
}

std::vector<std::uint8_t> FromHex(const std::string& hex)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

struct Recording {
    std::deque<std::vector<std::uint8_t>> interrupt;
    std::deque<std::vector<std::uint8_t>> bulk;
    std::map<std::string, std::string> expect;
};

Recording LoadRecording()
{
    Recording r;
    std::ifstream in(std::string(QUORL_SOURCE_DIR) + "/tools/garmin_references/garmin_session.txt");
    std::string line;
    while (std::getline(in, line)) {
        const auto space = line.find(' ');
        const std::string kind = line.substr(0, space);
        const std::string rest = line.substr(space + 1);
        if (kind == "int")
            r.interrupt.push_back(FromHex(rest));
        else if (kind == "bulk")
            r.bulk.push_back(FromHex(rest));
        else if (kind == "expect") {
            const auto key = rest.find(' ');
            r.expect[rest.substr(0, key)] = rest.substr(key + 1);
        }
    }
    return r;
}

// A receiver that plays its recorded reads and records what the reader writes; a read past
// the recording finds nothing, or fails when the receiver was unplugged.
struct DeviceScript {
    std::mutex lock;
    Recording recording;
    std::vector<std::vector<std::uint8_t>> writes;
    std::size_t packetSize = 64;
    bool unplugged = false;
};

class ScriptedTransport : public IGarminTransport {
public:
    explicit ScriptedTransport(std::shared_ptr<DeviceScript> script) : m_script(std::move(script)) {}
    std::size_t PacketSize() const override { return m_script->packetSize; }
    bool Write(const std::vector<std::uint8_t>& bytes) override
    {
        std::lock_guard guard(m_script->lock);
        if (m_script->unplugged) return false;
        m_script->writes.push_back(bytes);
        return true;
    }
    Result ReadInterrupt(std::vector<std::uint8_t>& piece, int) override { return Take(m_script->recording.interrupt, piece); }
    Result ReadBulk(std::vector<std::uint8_t>& bytes, std::size_t, int) override { return Take(m_script->recording.bulk, bytes); }

private:
    Result Take(std::deque<std::vector<std::uint8_t>>& queue, std::vector<std::uint8_t>& out)
    {
        std::lock_guard guard(m_script->lock);
        if (m_script->unplugged) return Result::Failed;
        if (queue.empty()) return Result::Nothing;
        out = queue.front();
        queue.pop_front();
        return Result::Data;
    }
    std::shared_ptr<DeviceScript> m_script;
};

class ScriptedBus : public IGarminBus {
public:
    std::vector<std::string> Devices() override
    {
        std::lock_guard guard(lock);
        std::vector<std::string> ids;
        for (const auto& [id, script] : devices) ids.push_back(id);
        return ids;
    }
    std::unique_ptr<IGarminTransport> Open(const std::string& id) override
    {
        std::lock_guard guard(lock);
        ++opens[id];
        return std::make_unique<ScriptedTransport>(devices.at(id));
    }
    std::mutex lock;
    std::map<std::string, std::shared_ptr<DeviceScript>> devices;
    std::map<std::string, int> opens;
};

std::vector<double> Numbers(const std::string& text)
{
    std::istringstream in(text);
    std::vector<double> values;
    double v;
    while (in >> v) values.push_back(v);
    return values;
}

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

}  // namespace

TEST(GarminProtocol, PacketsAreWrittenWithTheirHeaderAndOneByteMore)
{
    EXPECT_EQ(garmin::EncodePacket(0, 5), (std::vector<std::uint8_t>{0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(garmin::CommandPacket(garmin::kStartPvt),
              (std::vector<std::uint8_t>{20, 0, 0, 0, 10, 0, 0, 0, 2, 0, 0, 0, 49, 0, 0}));
}

TEST(GarminProtocol, MalformedInputIsReadOnlyAsFarAsItGoes)
{
    EXPECT_FALSE(garmin::DecodePacket({20, 0, 0, 0, 51, 0}));  // shorter than a header
    // A header claiming a megabyte of data keeps only the bytes received.
    const auto packet = garmin::DecodePacket({20, 0, 0, 0, 51, 0, 0, 0, 0, 0, 16, 0, 1, 2, 3});
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->data.size(), 3u);
    EXPECT_FALSE(garmin::DecodePvt(packet->data));  // shorter than the record
    // A product description without its zero ends with the data.
    const auto product = garmin::DecodeProduct({1, 0, 2, 0, 'e', 'T', 'r', 'e', 'x'});
    ASSERT_TRUE(product);
    EXPECT_EQ(product->description, "eTrex");
    EXPECT_EQ(product->productId, 1);
    EXPECT_FALSE(garmin::DecodeProduct({1, 0, 2}));
    // A record survives encoding unchanged, negative errors apart.
    garmin::Pvt pvt;
    pvt.latitude = -1.5;
    pvt.tow = 123456.75;
    pvt.epv = -4;
    pvt.weekNumberDays = 13160;
    const auto back = garmin::DecodePvt(garmin::EncodePvt(pvt));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->latitude, -1.5);
    EXPECT_EQ(back->tow, 123456.75);
    EXPECT_EQ(back->epv, 0.0f);
    EXPECT_EQ(back->weekNumberDays, 13160);
}

TEST(GarminReader, RecordedSessionGivesTheProductAndTheFixes)
{
    auto script = std::make_shared<DeviceScript>();
    script->recording = LoadRecording();
    ASSERT_EQ(script->recording.interrupt.size(), 5u);
    const auto expect = script->recording.expect;
    script->packetSize = 13;  // the start-session and product requests fill their packet exactly
    RecordingPort frame;
    CGarminThread reader(&frame, std::make_unique<ScriptedTransport>(script), "usb:1-4");
    reader.SetPassMilliseconds(1);
    reader.Start();
    ASSERT_TRUE(frame.WaitFor([](const auto& m) { return Count(m, 51) >= 2; }));
    reader.Stop();

    const auto messages = frame.Messages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].wParam, 255u);
    EXPECT_EQ(std::any_cast<std::string>(messages[0].payload), expect.at("product"));
    EXPECT_EQ(reader.ProductText(), expect.at("product"));
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        const auto& m = messages[static_cast<std::size_t>(n)];
        ASSERT_EQ(m.wParam, 51u);
        const auto pvt = std::any_cast<garmin::Pvt>(m.payload);
        const auto want = Numbers(expect.at("pvt" + std::to_string(n)));
        ASSERT_GE(want.size(), 9u);
        EXPECT_NEAR(garmin::PvtUtcSeconds(pvt), want[0], 1e-6);
        EXPECT_NEAR(Degrees(pvt.latitude), want[1], 1e-9);
        EXPECT_NEAR(Degrees(pvt.longitude), want[2], 1e-9);
        EXPECT_NEAR(garmin::PvtSpeedKnots(pvt), want[3], 1e-5);
        EXPECT_NEAR(garmin::PvtCourseDegrees(pvt), want[4], 1e-5);
        EXPECT_EQ(pvt.epe, want[5]);  // -1 (no estimate) arrives as 0
        EXPECT_EQ(pvt.eph, want[6]);
        EXPECT_EQ(pvt.epv, want[7]);
        EXPECT_EQ(garmin::PvtFixMode(pvt), static_cast<int>(want[8]));
    }
    EXPECT_EQ(messages[3].wParam, kGarminEnded);
    EXPECT_EQ(messages[3].lParam, 0);
    EXPECT_EQ(std::any_cast<std::string>(messages[3].payload), "usb:1-4");

    // Writes: start session and product request (13 bytes, each a full packet, so each is
    // followed by an empty write), start PVT, and stop PVT when the reader stops.
    const std::vector<std::vector<std::uint8_t>> writes = script->writes;
    ASSERT_EQ(writes.size(), 6u);
    EXPECT_EQ(writes[0], garmin::EncodePacket(0, garmin::kStartSession));
    EXPECT_TRUE(writes[1].empty());
    EXPECT_EQ(writes[2], garmin::EncodePacket(20, garmin::kProductRequest));
    EXPECT_TRUE(writes[3].empty());
    EXPECT_EQ(writes[4], garmin::CommandPacket(garmin::kStartPvt));
    EXPECT_EQ(writes[5], garmin::CommandPacket(garmin::kStopPvt));
}

TEST(GarminReader, OneReaderPerReceiverAndAnEndedReaderIsForgotten)
{
    RecordingPort frame;
    ScriptedBus bus;
    CGarminReaders readers(&frame, bus);
    readers.SetPassMilliseconds(1);

    // No receiver: a reader runs that only says it ended; a poll says nothing.
    EXPECT_EQ(readers.OnDeviceArrival(false), 0);
    EXPECT_EQ(readers.OnDeviceArrival(), 1);
    ASSERT_TRUE(frame.WaitFor([](const auto& m) { return !m.empty(); }));
    const auto ended = frame.Messages();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].wParam, kGarminEnded);

    auto gps = std::make_shared<DeviceScript>();
    gps->recording = LoadRecording();
    bus.devices["usb:1-4"] = gps;
    EXPECT_EQ(readers.OnDeviceArrival(), 1);
    EXPECT_EQ(readers.RunningCount(), 1);
    // Another device arrives: the receiver already has its reader.
    EXPECT_EQ(readers.OnDeviceArrival(), 0);
    EXPECT_EQ(bus.opens["usb:1-4"], 1);

    // Unplugged: the reader ends, says so, and a later arrival of the receiver starts anew.
    ASSERT_TRUE(frame.WaitFor([](const auto& m) { return Count(m, 51) >= 1; }));
    {
        std::lock_guard guard(gps->lock);
        gps->unplugged = true;
    }
    ASSERT_TRUE(frame.WaitFor([](const auto& m) { return Count(m, kGarminEnded) == 2; }));
    EXPECT_EQ(readers.RunningCount(), 0);
    {
        std::lock_guard guard(gps->lock);
        gps->unplugged = false;
        gps->recording = LoadRecording();
    }
    EXPECT_EQ(readers.OnDeviceArrival(), 1);
    EXPECT_EQ(bus.opens["usb:1-4"], 2);
}

TEST(GarminUsb, ListsReceiversByTheirPlaceOnTheBus)
{
    // Whatever is attached to this machine: the bus starts (or says it cannot) and names each
    // receiver it finds by its place, and an unknown id opens nothing.
    CLibusbGarminBus bus;
    for (const std::string& id : bus.Devices())
        EXPECT_EQ(id.rfind("usb:", 0), 0u) << id;
    EXPECT_EQ(bus.Open("usb:250-9.9.9"), nullptr);
}
