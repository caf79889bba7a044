/*
 * Checks the buzzer's cycle arithmetic with explicit times, then CBuzzer itself with a fake driver
 * that records each output value. The fixture sends settings to a temporary drive and clears the
 * recorded values before each test, so no test sees another's state.
 */
#include "instruments/Buzzer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/DataFolders.h"
#include "tests/support/TestSupport.h"

using quorl::test::ScopedEnv;
using quorl::test::TempDir;

namespace {

// Guards the recorded values, which the buzzer thread appends while the test reads. They are
// globals because the driver takes plain function pointers, which cannot carry state.
std::mutex g_lock;
std::vector<std::int32_t> g_outputs;
std::uint8_t g_initResult = 0;

std::uint8_t FakeInit() { return g_initResult; }
void FakeSetOutputs(std::int32_t value)
{
    std::lock_guard lock(g_lock);
    g_outputs.push_back(value);
}

class BuzzerTest : public testing::Test {
protected:
    // Must come before the variable below, which uses its path.
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    void SetUp() override
    {
        std::lock_guard lock(g_lock);
        g_outputs.clear();
        g_initResult = 0;
    }
};

}  // namespace

TEST(BuzzerCycle, SoundsForTheDurationOfEveryCycle)
{
    BuzzerAlarms alarms;
    alarms.alarm1Active = true;
    alarms.alarm2Active = true;
    double cycleStart = 0.0;
    // 6.0 is more than 5 s after 0, so a cycle starts there: 7.9 still sounds, 8.1 is silent, and
    // 11.1 starts the next one.
    const std::pair<double, int> both[] = {{6.0, 3}, {7.9, 3}, {8.1, 0}, {10.9, 0}, {11.1, 3}, {13.2, 0}};
    for (const auto& [now, value] : both) EXPECT_EQ(BuzzerOutputValue(now, cycleStart, 2, 3, alarms), value) << now;
    alarms.alarm2Silenced = true;
    EXPECT_EQ(BuzzerOutputValue(16.2, cycleStart, 2, 3, alarms), 1);
    alarms.alarm1Active = false;
    // Only 0.1 s into the cycle begun at 16.2, so the zero comes from the alarm being off and not
    // from the silence.
    EXPECT_EQ(BuzzerOutputValue(16.3, cycleStart, 2, 3, alarms), 0);
}

TEST_F(BuzzerTest, StatusFollowsTheDriver)
{
    EXPECT_EQ(CBuzzer(RelayDriver{}).m_status, CBuzzer::kNoLibrary);
    EXPECT_EQ(CBuzzer(RelayDriver{true, nullptr, &FakeSetOutputs}).m_status, CBuzzer::kNoInit);
    g_initResult = 1;
    EXPECT_EQ(CBuzzer(RelayDriver{true, &FakeInit, &FakeSetOutputs}).m_status, CBuzzer::kInitFailed);
    g_initResult = 0;
    EXPECT_EQ(CBuzzer(RelayDriver{true, &FakeInit, nullptr}).m_status, CBuzzer::kNoSetOutputs);
    EXPECT_EQ(CBuzzer(RelayDriver{true, &FakeInit, &FakeSetOutputs}).m_status, CBuzzer::kReady);
}

TEST_F(BuzzerTest, WithoutDriverNothingStartsAndStopOnlySaves)
{
    CBuzzer buzzer{RelayDriver{}};
    EXPECT_FALSE(buzzer.Start());
    EXPECT_TRUE(buzzer.m_use);  // no settings file yet
    buzzer.m_duration = 4;
    // No thread exists to hand back its own duration, so the 4 set above is what gets saved.
    buzzer.Stop();
    EXPECT_TRUE(g_outputs.empty());
    CBuzzer again{RelayDriver{}};
    again.LoadSettings();
    EXPECT_EQ(again.m_duration, 4);
    EXPECT_EQ(again.m_silencePeriod, 10);
}

TEST_F(BuzzerTest, ThreadWritesTheAlarmAndStopSwitchesOff)
{
    CBuzzer buzzer{RelayDriver{true, &FakeInit, &FakeSetOutputs}};
    buzzer.m_alarms.alarm1Active = true;
    // The clock stands still: the first step starts a cycle at 100 and no time passes after it, so
    // the silent part is never reached.
    ASSERT_TRUE(buzzer.Start([] { return 100.0; }));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        {
            std::lock_guard lock(g_lock);
            // The lock is released before yielding, so the buzzer thread can record its value.
            if (!g_outputs.empty()) break;
        }
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the buzzer thread wrote nothing";
        std::this_thread::yield();
    }
    buzzer.Stop();
    std::lock_guard lock(g_lock);
    EXPECT_EQ(g_outputs.front(), 1);
    // The thread is joined before the outputs are switched off, so no alarm value can follow the
    // final zero.
    EXPECT_EQ(g_outputs.back(), 0);
}
