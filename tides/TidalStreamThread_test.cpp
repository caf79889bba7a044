#include "tides/TidalStreamThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "foundation/RegisteredMessages.h"
#include "platform/Messages.h"
#include "tides/DiamondTestSupport.h"
#include "tides/NP159.h"
#include "tides/TideTestSupport.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kTimeout = 10s;

// Counts the updates posted to the owner.
class CountingPort : public platform::MessagePort {
public:
    bool Post(platform::RegisteredMessage message) override
    {
        std::lock_guard lock(m_lock);
        if (message.number == UM_TIDAL_STREAM_UPDATE) ++m_updates;
        m_arrived.notify_all();
        return true;
    }
    int Updates()
    {
        std::lock_guard lock(m_lock);
        return m_updates;
    }
    bool WaitForUpdates(int count)
    {
        std::unique_lock lock(m_lock);
        return m_arrived.wait_for(lock, kTimeout, [&] { return m_updates >= count; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_arrived;
    int m_updates = 0;
};

// A clock the test moves by hand; it tells how often the thread has read it.
class TestClock {
public:
    std::int64_t Read()
    {
        std::lock_guard lock(m_lock);
        ++m_reads;
        m_read.notify_all();
        return m_now;
    }
    void Set(std::int64_t t)
    {
        std::lock_guard lock(m_lock);
        m_now = t;
    }
    void Advance(std::int64_t seconds) { Set(Peek() + seconds); }
    std::int64_t Peek()
    {
        std::lock_guard lock(m_lock);
        return m_now;
    }
    int Reads()
    {
        std::lock_guard lock(m_lock);
        return m_reads;
    }
    bool WaitForReads(int count)
    {
        std::unique_lock lock(m_lock);
        return m_read.wait_for(lock, kTimeout, [&] { return m_reads >= count; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_read;
    std::int64_t m_now = tidetest::kHighWater - 4 * 3600 - 1800;
    int m_reads = 0;
};

struct StreamWorld {
    StreamWorld()
    {
        for (int i = 0; i < 3; ++i) {
            auto d = std::make_unique<TidalDiamondDef>(tidetest::Diamond049A());
            d->standardPort = &port;
            diamonds.diamonds.push_back(std::move(d));
        }
    }
    tidetest::TideWorld world;
    CStandardPort port = tidetest::MakePort();
    CNP159 tides;
    CTidalDiamond diamonds;
    CountingPort owner;
    TestClock clock;
    // Checks wait an hour unless woken: only the test moves the loop on.
    CTidalStreamThread thread{diamonds.StreamMutex(), &owner, [this] { return clock.Read(); }, 1h};
};

}  // namespace

TEST(TidalStreamThread, RealTimeRecomputesOnlyAfterMoreThanAMinute)
{
    StreamWorld w;
    w.thread.SetData(&w.tides, &w.diamonds);
    w.thread.Start(false);
    ASSERT_TRUE(w.owner.WaitForUpdates(1));  // the first pass at once
    EXPECT_NEAR(w.diamonds.diamonds[2]->currentSet, 262, 1e-9);
    EXPECT_NEAR(w.diamonds.diamonds[2]->currentRate, 1.45 * 0.5144444444444445, 1e-9);  // no spring/neap list
    const std::int64_t start = w.thread.LastTime();

    w.clock.Advance(60);
    std::uint64_t checks = w.thread.ChecksDone();
    w.thread.CheckNow();
    ASSERT_TRUE(w.thread.WaitForChecks(checks + 1, kTimeout));
    EXPECT_EQ(w.owner.Updates(), 1);

    w.clock.Advance(1);
    w.thread.CheckNow();
    ASSERT_TRUE(w.owner.WaitForUpdates(2));
    EXPECT_EQ(w.thread.LastTime(), start + 61);
    w.thread.Stop();
    EXPECT_TRUE(w.thread.IsEnded());
}

TEST(TidalStreamThread, SetTimeRecomputesOnceAndRealTimeComesBack)
{
    StreamWorld w;
    w.thread.SetData(&w.tides, &w.diamonds);
    w.thread.Start(false);
    ASSERT_TRUE(w.owner.WaitForUpdates(1));

    // 4.5 hours before low water: the first diamond turned to 'L' shows it.
    const std::int64_t simulated = tidetest::kHighWater + 6 * 3600 - 4 * 3600 - 1800 + 12 * 3600;
    w.thread.SetTime(simulated);
    ASSERT_TRUE(w.owner.WaitForUpdates(2));
    EXPECT_FALSE(w.thread.IsRealTime());
    EXPECT_EQ(w.thread.LastTime(), simulated);

    const std::uint64_t checks = w.thread.ChecksDone();
    w.thread.SetTime(simulated);  // the same time again
    ASSERT_TRUE(w.thread.WaitForChecks(checks + 1, kTimeout));
    EXPECT_EQ(w.owner.Updates(), 2);

    w.thread.SetRealTime(true);
    ASSERT_TRUE(w.owner.WaitForUpdates(3));
    EXPECT_TRUE(w.thread.IsRealTime());
    EXPECT_EQ(w.thread.LastTime(), w.clock.Peek());
}

TEST(TidalStreamThread, PausedComputesNothingUntilResumed)
{
    StreamWorld w;
    w.thread.SetData(&w.tides, &w.diamonds);
    w.thread.Start(true);
    w.thread.SetTime(tidetest::kHighWater);
    w.thread.CheckNow();
    EXPECT_EQ(w.owner.Updates(), 0);
    EXPECT_EQ(w.thread.ChecksDone(), 0u);
    EXPECT_EQ(w.diamonds.diamonds[0]->currentRate, 0.0);

    w.thread.Resume();
    ASSERT_TRUE(w.owner.WaitForUpdates(1));
    EXPECT_EQ(w.thread.LastTime(), tidetest::kHighWater);
    EXPECT_GT(w.diamonds.diamonds[0]->currentRate, 0.0);

    w.thread.Pause();
    w.thread.Stop();  // a paused thread stops too
    EXPECT_TRUE(w.thread.IsEnded());
}

TEST(TidalStreamThread, StopDuringAPassPostsNothing)
{
    StreamWorld w;
    w.thread.SetData(&w.tides, &w.diamonds);
    std::unique_lock held(w.diamonds.StreamMutex());  // the pass waits at the first diamond
    w.thread.Start(false);
    ASSERT_TRUE(w.clock.WaitForReads(2));  // the start and the decision on the first pass
    std::thread stopper([&] { w.thread.Stop(); });
    // Once Stop has cleared the running flag, let the pass take the diamond it waits for.
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    while (w.thread.IsRunning() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    held.unlock();
    stopper.join();
    EXPECT_TRUE(w.thread.IsEnded());
    EXPECT_EQ(w.owner.Updates(), 0);
    // At most the diamond being computed when the stop came was computed.
    EXPECT_EQ(w.diamonds.diamonds[1]->currentRate, 0.0);
    EXPECT_EQ(w.diamonds.diamonds[2]->currentRate, 0.0);
}

TEST(TidalStreamThread, ReadsTheDiamondFileWhenGivenNone)
{
    tidetest::TideWorld world;
    CTidalDiamond diamonds;
    CNP159 tides;
    CTidalStreamThread thread(diamonds.StreamMutex(), nullptr, [] { return std::int64_t{0}; }, 1h);
    thread.SetData(&tides, &diamonds);  // no file on the empty drive: still empty, no crash
    EXPECT_TRUE(diamonds.diamonds.empty());
    thread.Start(false);
    ASSERT_TRUE(thread.WaitForChecks(1, kTimeout));
}
