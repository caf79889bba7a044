/*
 * Runs a loop on its own thread that decides whether a new time is due, computes the diamonds for
 * it and posts one update to the owner. The control methods change atomic flags and then call
 * CheckNow, which wakes the loop; Run reads the flags afresh at each check. m_wakeLock guards the
 * wake request and the check count, while the stream mutex is held for one diamond at a time.
 * SetData comes before Start, and Stop joins the thread.
 */
#include "tides/TidalStreamThread.h"

#include "foundation/DateTime.h"
#include "foundation/RegisteredMessages.h"
#include "platform/Messages.h"
#include "tides/TidalDiamond.h"

namespace {
// A pass in real time needs more than this since the last one.
constexpr std::int64_t kRealTimeInterval = 60;
}  // namespace

CTidalStreamThread::CTidalStreamThread(std::mutex& streamMutex, platform::MessagePort* owner, Clock clock,
                                       std::chrono::milliseconds checkInterval)
    : m_streamMutex(streamMutex),
      m_owner(owner),
      m_clock(clock ? std::move(clock) : Clock(&GetSystemTimeAsTimeT)),
      m_checkInterval(checkInterval)
{
}

CTidalStreamThread::~CTidalStreamThread() { Stop(); }

std::int64_t CTidalStreamThread::Now() const { return m_clock(); }

void CTidalStreamThread::SetData(CNP159* tides, CTidalDiamond* diamonds)
{
    m_tides = tides;
    m_diamonds = diamonds;
    if (m_diamonds && m_diamonds->diamonds.empty()) m_diamonds->ReadDiamondFile();
}

void CTidalStreamThread::Start(bool paused)
{
    // A second Start is ignored, along with its paused argument, until Stop has joined the first
    // thread.
    if (m_thread.joinable()) return;
    m_paused = paused;
    // Set before the thread exists, because Run leaves at once when it finds this false.
    m_running = true;
    m_ended = false;
    m_thread = std::thread(&CTidalStreamThread::Run, this);
}

void CTidalStreamThread::Pause() { m_paused = true; }

void CTidalStreamThread::Resume()
{
    m_paused = false;
    CheckNow();
}

void CTidalStreamThread::Stop()
{
    // Cleared before the wake-up, so that a loop woken from either wait sees it and ends, even
    // while paused.
    m_running = false;
    CheckNow();
    if (m_thread.joinable()) m_thread.join();
}

void CTidalStreamThread::SetRealTime(bool realTime)
{
    m_realTime = realTime;
    // Due at the very next check: the interval must be exceeded, not just reached.
    m_lastTime = realTime ? Now() - kRealTimeInterval - 1 : 0;
    CheckNow();
}

void CTidalStreamThread::SetTime(std::int64_t t)
{
    // Stored before real time is switched off, so the loop cannot enter simulated mode with the
    // previous set time.
    m_setTime = t;
    // Setting the time already shown again computes nothing new.
    if (m_realTime)
        SetRealTime(false);
    else
        CheckNow();
}

void CTidalStreamThread::CheckNow()
{
    {
        // The lock also protects flags changed just before this call: a waiter has either yet to
        // test them or is already waiting and gets the notification.
        std::lock_guard lock(m_wakeLock);
        m_wakeRequested = true;
    }
    m_wake.notify_all();
}

std::uint64_t CTidalStreamThread::ChecksDone() const
{
    std::lock_guard lock(m_wakeLock);
    return m_checks;
}

bool CTidalStreamThread::WaitForChecks(std::uint64_t count, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_wakeLock);
    // Returns true at once when the count has already been reached, and false on a timeout.
    return m_checked.wait_for(lock, timeout, [&] { return m_checks >= count; });
}

void CTidalStreamThread::CountCheck()
{
    {
        std::lock_guard lock(m_wakeLock);
        ++m_checks;
    }
    m_checked.notify_all();
}

bool CTidalStreamThread::WaitWhilePaused()
{
    std::unique_lock lock(m_wakeLock);
    // Leaves m_wakeRequested set, so a request made during the pause still cuts short the next
    // timed wait.
    m_wake.wait(lock, [&] { return !m_paused || !m_running; });
    return m_running;
}

void CTidalStreamThread::Run()
{
    // Exactly one interval back is not yet due (60 > 60 is false), so the first pass normally
    // comes from the branch for `first`.
    m_lastTime = Now() - kRealTimeInterval;
    bool first = true;
    while (m_running) {
        if (!WaitWhilePaused()) break;

        std::int64_t t = 0;
        bool due = false;
        if (m_realTime) {
            const std::int64_t now = Now();
            // After a pass at 1000, a check at 1060 finds nothing due and one at 1061 starts a
            // pass.
            if (now - m_lastTime > kRealTimeInterval) {
                t = now;
                m_lastTime = t;
                due = true;
            } else if (first) {
                // The next real-time pass comes a full minute after this one.
                t = now;
                m_lastTime = t;
                due = true;
            }
        } else {
            // Read once, so that the comparison, the pass and m_lastTime agree even if SetTime
            // runs meanwhile.
            const std::int64_t set = m_setTime;
            if (set != m_lastTime) {
                t = set;
                m_lastTime = t;
                due = true;
            } else if (first) {
                t = set;
                due = true;
            }
        }

        if (!due) {
            {
                std::unique_lock lock(m_wakeLock);
                // Testing the request catches a wake-up that came after the decision above but
                // before this wait.
                m_wake.wait_for(lock, m_checkInterval, [&] { return m_wakeRequested || !m_running; });
                m_wakeRequested = false;
            }
            CountCheck();
            continue;
        }

        if (m_diamonds && m_tides) {
            for (auto& diamond : m_diamonds->diamonds) {
                // Paused between diamonds, never while holding the stream mutex.
                if (!m_running || !WaitWhilePaused()) break;
                // Released after each diamond so that readers get in between. The whole pass uses
                // one t, even if a pause falls in the middle.
                std::lock_guard lock(m_streamMutex);
                ComputeDiamondStream(t, *m_tides, diamond.get());
            }
        }
        // A pass cut short by Stop posts nothing.
        if (m_running && m_owner) m_owner->Post(platform::RegisteredMessage{UM_TIDAL_STREAM_UPDATE, 0, 0, {}});
        first = false;
        // Counted after the post, so whoever waits for this check finds the update already sent.
        CountCheck();
    }
    m_ended = true;
}
