#pragma once
// Keeps every tidal diamond's set, rate and arrow current in the background: once a minute for
// the real time, or whenever a simulated time is set, and posts UM_TIDAL_STREAM_UPDATE to its
// owner after each pass (the owner redraws the chart views).
//
// The owner constructs the thread with the stream mutex of the diamonds, gives it the tide
// model and the diamonds (SetData), starts it (paused unless streams are shown), pauses and
// resumes it as the display mode changes, and stops it at shut-down: Stop (also run by the
// destructor) ends the loop after the diamond being computed and joins the thread.
//
// The clock is injected: the program passes GetSystemTimeAsTimeT, tests a clock of their own.
// Between checks the loop waits up to the check interval on a condition variable, so
// CheckNow, Resume, SetTime, SetRealTime and Stop take effect at once.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {
class MessagePort;
}
class CNP159;
class CTidalDiamond;

class CTidalStreamThread {
public:
    using Clock = std::function<std::int64_t()>;

    // `streamMutex` guards the diamonds' computed values (one diamond per lock); `owner` may be
    // null (nothing is posted). With no clock the system clock of the tide tables is used.
    CTidalStreamThread(std::mutex& streamMutex, platform::MessagePort* owner, Clock clock = {},
                       std::chrono::milliseconds checkInterval = std::chrono::seconds(1));
    ~CTidalStreamThread();
    CTidalStreamThread(const CTidalStreamThread&) = delete;
    CTidalStreamThread& operator=(const CTidalStreamThread&) = delete;

    // Stores both (not owned); reads the diamond file when the diamond list is empty. Call
    // before Start.
    void SetData(CNP159* tides, CTidalDiamond* diamonds);

    // Starts the loop, paused when asked (the display shows no streams).
    void Start(bool paused);
    void Pause();
    void Resume();
    // Ends the loop after the diamond being computed and joins the thread. Idempotent.
    void Stop();

    // True: follow the clock (a pass is due at once); false: follow the set time.
    void SetRealTime(bool realTime);
    bool IsRealTime() const { return m_realTime; }
    // A simulated time: switches real time off and computes for that time at the next check.
    void SetTime(std::int64_t t);
    // Wakes the loop for a check now instead of at the end of the interval.
    void CheckNow();

    // Checks the loop has finished (a pass or a wait that found nothing due), for tests and
    // the tidal clock; WaitForChecks waits until at least `count` have been made.
    std::uint64_t ChecksDone() const;
    bool WaitForChecks(std::uint64_t count, std::chrono::milliseconds timeout);
    std::int64_t LastTime() const { return m_lastTime; }
    bool IsEnded() const { return m_ended; }
    bool IsRunning() const { return m_running; }
    bool IsPaused() const { return m_paused; }

private:
    void Run();
    std::int64_t Now() const;
    // Waits while paused; false when stopping.
    bool WaitWhilePaused();
    void CountCheck();

    CNP159* m_tides = nullptr;
    CTidalDiamond* m_diamonds = nullptr;
    std::mutex& m_streamMutex;
    platform::MessagePort* m_owner = nullptr;
    Clock m_clock;
    std::chrono::milliseconds m_checkInterval;

    std::atomic<std::int64_t> m_lastTime{0};
    std::atomic<std::int64_t> m_setTime{0};
    std::atomic<bool> m_running{true};
    std::atomic<bool> m_ended{false};
    std::atomic<bool> m_realTime{true};
    std::atomic<bool> m_paused{false};

    mutable std::mutex m_wakeLock;
    std::condition_variable m_wake;
    bool m_wakeRequested = false;  // under m_wakeLock
    std::uint64_t m_checks = 0;    // under m_wakeLock
    std::condition_variable m_checked;
    std::thread m_thread;
};
