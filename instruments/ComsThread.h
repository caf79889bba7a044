#pragma once
// The reader thread of one serial port: it reads what arrives, appends it to the port's
// receive buffer and posts UM_RECEIVE_DATA; it posts UM_DATA_TIMEOUT once when the port
// falls silent for longer than the port's TimeoutInterval, and once with kPortLost when the
// device goes away (the reader then ends; the array starts a new one when it comes back).
//
// On request it first finds what the port is connected to: it listens for up to a second at
// the port's own speed and then at each other detection speed until a line of a known
// sentence type arrives (SerialDetection.h), switches the port on at that speed, saves the
// port's settings and posts UM_RS232_PORT_FOUND with the type, or -1 when no speed gave one.
// Lines read during detection go to the detection only.
//
// The thread holds no lock shared with other threads: the receive buffer has its own. It
// ends by its stop flag and is joined; nothing suspends or kills it.

#include <atomic>
#include <cstdint>
#include <thread>

#include "platform/Messages.h"

struct ComDef;
class ISerialSystem;

class CComsThread {
public:
    // Longest wait for bytes in one read while reading, and in one read during detection.
    static constexpr int kReadWaitMs = 100;
    static constexpr int kDetectionReadWaitMs = 10;
    // Read size, as one chunk of the buffer.
    static constexpr int kReadSize = 2048;

    CComsThread(ComDef& port, ISerialSystem& system);
    // Stops and joins.
    ~CComsThread();
    CComsThread(const CComsThread&) = delete;
    CComsThread& operator=(const CComsThread&) = delete;

    // Starts the thread, posting to `owner` (may be null: nothing is posted). Once.
    void Start(platform::MessagePort* owner);
    // Forgets the owner, sets the stop flag and waits for the thread's end.
    void Stop();
    // The thread was started and has not ended (a lost device ends it).
    bool IsRunning() const { return m_started && !m_ended; }
    bool HasEnded() const { return m_ended; }

    void SetDetecting(bool on);
    // Detection requested and not finished.
    bool IsDetecting() const { return m_mode == 1 && m_detectionRequested; }

    // How long one detection attempt listens; tests shorten it.
    void SetAttemptMilliseconds(int ms) { m_attemptMs = ms; }

private:
    void Run(std::stop_token stop);
    void ReadTurn(std::stop_token& stop);
    void Detect(std::stop_token& stop);
    bool TryDetect(std::stop_token& stop);
    bool ReopenAt(std::int32_t rate);
    void Post(bool (*post)(platform::MessagePort*, std::uint16_t, std::intptr_t), std::intptr_t value);

    ComDef& m_port;
    ISerialSystem& m_system;
    std::atomic<platform::MessagePort*> m_owner{nullptr};
    std::atomic<int> m_mode{1};  // 1 detection pending, 0 reading
    std::atomic<bool> m_detectionRequested{false};
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_ended{false};
    std::atomic<int> m_attemptMs{1000};
    std::jthread m_thread;  // last: started once everything above exists
};
