#pragma once
// The reader of a Garmin receiver on USB: a worker thread that opens a session, asks for the
// product description, switches the receiver to position-velocity-time output and posts every
// PVT record to the main frame.
//
// UM_GARMIN, posted to the owner, payloads by value (the frame gets its own copy, never a
// record the thread may be writing):
//   wParam 255: payload std::string, the product description;
//   wParam 51: payload garmin::Pvt, the record (negative error estimates as 0);
//   wParam kGarminEnded (-1), lParam 0: payload std::string, the reader's device id; the
//   reader has ended (no receiver, or the receiver went away) and is forgotten.
//
// The device is reached through IGarminTransport, so tests replay recorded packet sequences;
// the program's transport is libusb (instruments/GarminUsb.h). CGarminReaders keeps one reader
// per device: a device arrival starts a reader only for a receiver that has none.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "instruments/GarminProtocol.h"
#include "platform/Messages.h"

inline constexpr std::uintptr_t kGarminEnded = static_cast<std::uintptr_t>(-1);

class IGarminTransport {
public:
    enum class Result { Data, Nothing, Failed };
    virtual ~IGarminTransport() = default;
    // The largest packet of the device's output pipe (for the zero-length write rule).
    virtual std::size_t PacketSize() const = 0;
    // Writes the bytes (an empty write sends a zero-length packet); false when the device failed.
    virtual bool Write(const std::vector<std::uint8_t>& bytes) = 0;
    // One read of at most 64 bytes from the interrupt pipe, waiting at most `waitMs`.
    virtual Result ReadInterrupt(std::vector<std::uint8_t>& piece, int waitMs) = 0;
    // One read of at most `size` bytes from the bulk pipe, waiting at most `waitMs`.
    virtual Result ReadBulk(std::vector<std::uint8_t>& bytes, std::size_t size, int waitMs) = 0;
};

// The Garmin receivers attached to the machine.
class IGarminBus {
public:
    virtual ~IGarminBus() = default;
    // A stable id for each receiver present (the same receiver keeps its id while attached).
    virtual std::vector<std::string> Devices() = 0;
    // The receiver opened for this program alone; null when it cannot be opened.
    virtual std::unique_ptr<IGarminTransport> Open(const std::string& id) = 0;
};

class CGarminThread {
public:
    static constexpr int kPassMs = 500;             // pause after each pass of the loop
    static constexpr int kReadWaitMs = 250;         // longest wait for one piece of a packet
    static constexpr int kSessionReplies = 101;     // packets read waiting for the session
    static constexpr std::size_t kPieceSize = 64;
    static constexpr int kMorePieces = 100;
    static constexpr std::size_t kBulkSize = 4096;

    // `transport` null: there is no receiver; the reader says it ended as soon as it starts.
    CGarminThread(platform::MessagePort* owner, std::unique_ptr<IGarminTransport> transport, std::string deviceId);
    // Stops and joins.
    ~CGarminThread();
    CGarminThread(const CGarminThread&) = delete;
    CGarminThread& operator=(const CGarminThread&) = delete;

    void Start();
    // Asks the loop to end (the stop-PVT command is still sent) and waits for the thread.
    void Stop();
    bool HasEnded() const { return m_ended; }
    const std::string& DeviceId() const { return m_deviceId; }
    void SetPassMilliseconds(int ms) { m_passMs = ms; }
    std::string ProductText() const;

private:
    void Run();
    bool OpenSession();
    // A whole packet, or none (nothing came, too long, or the device failed: see m_failed).
    std::optional<garmin::Packet> ReadPacket();
    bool SendPacket(const std::vector<std::uint8_t>& bytes);
    void Pause();
    void Post(std::uintptr_t wParam, std::any payload);

    platform::MessagePort* m_owner;
    std::unique_ptr<IGarminTransport> m_transport;
    std::string m_deviceId;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_ended{false};
    bool m_pvtMode = false;
    bool m_failed = false;
    int m_passMs = kPassMs;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stopRequested = false;
    std::string m_productText;
    std::thread m_thread;
};

// One reader per receiver. User-interface thread only.
class CGarminReaders {
public:
    CGarminReaders(platform::MessagePort* owner, IGarminBus& bus);
    // Stops every reader.
    ~CGarminReaders();

    // At start-up and on every device arrival: readers that ended are forgotten, then a reader
    // starts for each receiver present that has none. With no receiver at all and
    // `reportAbsence`, a reader without a device runs, which only says it ended (a caller that
    // polls for receivers passes false). The number of readers started.
    int OnDeviceArrival(bool reportAbsence = true);
    // Readers still running.
    int RunningCount() const;
    void SetPassMilliseconds(int ms) { m_passMs = ms; }

private:
    void ForgetEnded();

    platform::MessagePort* m_owner;
    IGarminBus& m_bus;
    std::vector<std::unique_ptr<CGarminThread>> m_readers;
    int m_passMs = CGarminThread::kPassMs;
};
