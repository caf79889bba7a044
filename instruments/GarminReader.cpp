/*
 * Runs each Garmin receiver on its own worker thread and keeps the set of those threads in step
 * with the devices attached. On the worker, Run opens the session, asks for the product once,
 * starts position output, then reads one packet per pass and posts each decoded record to the
 * owner. A failed transfer sets m_failed, which makes later sends and reads return at once, so the
 * loops wind down without touching the device again. The pool drops ended readers before it looks
 * for receivers without one.
 */
#include "instruments/GarminReader.h"

#include "foundation/RegisteredMessages.h"

#include <algorithm>
#include <chrono>

CGarminThread::CGarminThread(platform::MessagePort* owner, std::unique_ptr<IGarminTransport> transport, std::string deviceId)
    : m_owner(owner), m_transport(std::move(transport)), m_deviceId(std::move(deviceId))
{
}

CGarminThread::~CGarminThread() { Stop(); }

void CGarminThread::Start()
{
    // A thread that has run to its end stays joinable until Stop joins it, and assigning over a
    // joinable std::thread would terminate the program.
    if (m_thread.joinable())
        return;
    m_running = true;
    m_thread = std::thread([this] { Run(); });
}

void CGarminThread::Stop()
{
    {
        // Setting the flag under the lock Pause waits with means the wake-up cannot fall between
        // its test and its sleep. The loops watch m_running instead, so Stop waits at most for the
        // read or write in progress, plus the stop command. It must not be called from the
        // reader's own thread, which cannot join itself.
        std::lock_guard guard(m_lock);
        m_stopRequested = true;
    }
    m_running = false;
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

std::string CGarminThread::ProductText() const
{
    std::lock_guard guard(m_lock);
    return m_productText;
}

void CGarminThread::Post(std::uintptr_t wParam, std::any payload)
{
    if (!m_owner)
        return;
    platform::RegisteredMessage message;
    message.number = UM_GARMIN;
    message.wParam = wParam;
    message.payload = std::move(payload);
    m_owner->Post(std::move(message));
}

void CGarminThread::Pause()
{
    std::unique_lock lock(m_lock);
    m_wake.wait_for(lock, std::chrono::milliseconds(m_passMs), [this] { return m_stopRequested; });
}

bool CGarminThread::SendPacket(const std::vector<std::uint8_t>& bytes)
{
    if (!m_transport || m_failed)
        return false;
    bool ok = m_transport->Write(bytes);
    // A transfer that fills its last packet exactly is ended by an empty one.
    const std::size_t packet = m_transport->PacketSize();
    // With a packet size of 13, a 13-byte request leaves remainder 0 and an empty write follows;
    // with 64 the remainder is 13 and none does. Testing packet > 0 first avoids a division by
    // zero.
    if (ok && packet > 0 && bytes.size() % packet == 0)
        ok = m_transport->Write({});
    if (!ok)
        m_failed = true;
    return ok;
}

std::optional<garmin::Packet> CGarminThread::ReadPacket()
{
    if (!m_transport || m_failed)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> piece;
    // Pieces of 64 bytes; a full piece means the packet goes on.
    for (int n = 0;; ++n) {
        // After 101 full pieces (6464 bytes) the packet is given up and what was gathered is
        // dropped, so a device that never sends a short piece cannot hold the thread here.
        if (n > kMorePieces)
            return std::nullopt;
        piece.clear();
        const auto result = m_transport->ReadInterrupt(piece, kReadWaitMs);
        if (result == IGarminTransport::Result::Failed) {
            m_failed = true;
            return std::nullopt;
        }
        if (result == IGarminTransport::Result::Nothing && bytes.empty())
            return std::nullopt;
        bytes.insert(bytes.end(), piece.begin(), piece.end());
        // A packet of 150 bytes arrives as 64, 64 and 22, and the short piece ends it. One of
        // exactly 128 has no short piece, so the read that finds nothing ends it.
        if (result == IGarminTransport::Result::Nothing || piece.size() < kPieceSize)
            break;
    }
    auto packet = garmin::DecodePacket(bytes);
    if (packet && packet->type == garmin::kUsbLayer && packet->id == garmin::kDataAvailable) {
        // The packet itself waits on the bulk pipe.
        std::vector<std::uint8_t> bulk;
        const auto result = m_transport->ReadBulk(bulk, kBulkSize, kReadWaitMs);
        if (result == IGarminTransport::Result::Failed)
            m_failed = true;
        if (result != IGarminTransport::Result::Data)
            return std::nullopt;
        return garmin::DecodePacket(bulk);
    }
    return packet;
}

bool CGarminThread::OpenSession()
{
    if (!m_transport)
        return false;
    if (!SendPacket(garmin::EncodePacket(garmin::kUsbLayer, garmin::kStartSession)))
        return false;
    // Other packets that arrive first are discarded. A silent receiver costs up to 101 waits of
    // 250 ms, about 25 seconds, unless Stop clears m_running.
    for (int n = 0; n < kSessionReplies && m_running && !m_failed; ++n) {
        const auto packet = ReadPacket();
        if (packet && packet->type == garmin::kUsbLayer && packet->id == garmin::kSessionStarted)
            break;
    }
    // A receiver that stays silent here may still answer the product request.
    return !m_failed;
}

void CGarminThread::Run()
{
    if (OpenSession()) {
        if (!m_pvtMode && SendPacket(garmin::EncodePacket(garmin::kApplicationLayer, garmin::kProductRequest))) {
            const auto packet = ReadPacket();
            if (packet && packet->type == garmin::kApplicationLayer && packet->id == garmin::kProductData) {
                if (const auto product = garmin::DecodeProduct(packet->data)) {
                    {
                        // ProductText may be called from another thread while this one writes the
                        // string.
                        std::lock_guard guard(m_lock);
                        m_productText = product->description;
                    }
                    Post(garmin::kProductData, product->description);
                }
            }
        }
        // A receiver that fails (unplugged) ends the reader.
        while (m_running && !m_failed) {
            // The first pass only sends the start command; reading begins on the next one. Packets
            // of other kinds are dropped.
            if (m_pvtMode) {
                const auto packet = ReadPacket();
                if (packet && packet->type == garmin::kApplicationLayer && packet->id == garmin::kPvtData)
                    if (const auto pvt = garmin::DecodePvt(packet->data))
                        Post(garmin::kPvtData, *pvt);
            } else if (SendPacket(garmin::CommandPacket(garmin::kStartPvt))) {
                m_pvtMode = true;
            }
            Pause();
        }
    }
    if (m_pvtMode) {
        // After a failure SendPacket refuses this, so an unplugged receiver gets no further write.
        SendPacket(garmin::CommandPacket(garmin::kStopPvt));
        m_pvtMode = false;
    }
    m_running = false;
    // Set before the message goes out, so an owner that reacts to it by calling OnDeviceArrival or
    // RunningCount already sees this reader as ended.
    m_ended = true;
    Post(kGarminEnded, m_deviceId);
}

// ---- One reader per receiver ----------------------------------------------------------------

CGarminReaders::CGarminReaders(platform::MessagePort* owner, IGarminBus& bus) : m_owner(owner), m_bus(bus) {}

CGarminReaders::~CGarminReaders()
{
    for (auto& reader : m_readers)
        reader->Stop();
}

void CGarminReaders::ForgetEnded()
{
    std::erase_if(m_readers, [](const std::unique_ptr<CGarminThread>& reader) {
        if (!reader->HasEnded())
            return false;
        // m_ended is set shortly before the thread returns, so the join may wait for its last
        // Post.
        reader->Stop();  // joins
        return true;
    });
}

int CGarminReaders::OnDeviceArrival(bool reportAbsence)
{
    ForgetEnded();
    const std::vector<std::string> devices = m_bus.Devices();
    int started = 0;
    const auto start = [&](std::unique_ptr<IGarminTransport> transport, const std::string& id) {
        auto reader = std::make_unique<CGarminThread>(m_owner, std::move(transport), id);
        // Must come before Start, because the worker reads this plain int without a lock.
        reader->SetPassMilliseconds(m_passMs);
        reader->Start();
        m_readers.push_back(std::move(reader));
        ++started;
    };
    for (const std::string& id : devices) {
        const bool known = std::any_of(m_readers.begin(), m_readers.end(),
                                       [&](const std::unique_ptr<CGarminThread>& r) { return r->DeviceId() == id; });
        if (known)
            continue;
        // A receiver that cannot be opened gets no reader and is tried again at the next arrival.
        if (auto transport = m_bus.Open(id))
            start(std::move(transport), id);
    }
    // A reader whose receiver has just gone may still be listed here; it will report its own end,
    // so no second report is started.
    if (reportAbsence && devices.empty() && m_readers.empty())
        start(nullptr, std::string());
    return started;
}

int CGarminReaders::RunningCount() const
{
    return static_cast<int>(std::count_if(m_readers.begin(), m_readers.end(),
                                          [](const std::unique_ptr<CGarminThread>& r) { return !r->HasEnded(); }));
}
