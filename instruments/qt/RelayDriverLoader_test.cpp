/*
 * Checks the relay driver loader together with CBuzzer, once with a path that does not exist and
 * once with a test driver built beside the tests. The second test steers the driver's init result
 * and reads back its recorded outputs through extra entry points.
 */
#include "instruments/qt/RelayDriverLoader.h"

#include <gtest/gtest.h>

#include <QLibrary>
#include <chrono>
#include <thread>

#include "tests/support/TestSupport.h"

using quorl::test::ScopedEnv;
using quorl::test::TempDir;

namespace {

QString TestDriverPath() { return QString::fromUtf8(QUORL_TEST_BINARY_DIR) + "/testdriver/mb"; }

}  // namespace

TEST(RelayDriverLoader, MissingLibraryLeavesTheOutputsOff)
{
    const RelayDriver driver = LoadRelayDriver(QStringLiteral("/nonexistent/folder/mb"));
    EXPECT_FALSE(driver.loaded);
    EXPECT_EQ(CBuzzer(driver).m_status, CBuzzer::kNoLibrary);
}

TEST(RelayDriverLoader, DriverIsCalledByTheBuzzer)
{
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};

    // Loading the same file twice in one process gives one shared instance, so what is set through
    // these controls is seen by the driver loaded below.
    QLibrary controls(TestDriverPath());
    ASSERT_TRUE(controls.load()) << controls.errorString().toStdString();
    auto setInit = reinterpret_cast<void (*)(std::uint8_t)>(controls.resolve("TestSetInitResult"));
    auto initCalls = reinterpret_cast<int (*)()>(controls.resolve("TestInitCalls"));
    auto recorded = reinterpret_cast<int (*)(std::int32_t*, int)>(controls.resolve("TestRecordedOutputs"));
    ASSERT_TRUE(setInit && initCalls && recorded);

    const RelayDriver driver = LoadRelayDriver(TestDriverPath());
    ASSERT_TRUE(driver.loaded);
    setInit(1);
    EXPECT_EQ(CBuzzer(driver).m_status, CBuzzer::kInitFailed);
    setInit(0);
    CBuzzer buzzer(driver);
    ASSERT_EQ(buzzer.m_status, CBuzzer::kReady);
    // Each of the two buzzers made above called init once, the refused one included.
    EXPECT_EQ(initCalls(), 2);

    buzzer.m_alarms.alarm2Active = true;
    ASSERT_TRUE(buzzer.Start([] { return 50.0; }));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (recorded(nullptr, 0) == 0) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the driver was never called";
        std::this_thread::yield();
    }
    buzzer.Stop();
    std::int32_t values[4096] = {};
    // Capped at the array's size, so that values[count - 1] stays inside it.
    const int count = std::min(recorded(values, 4096), 4096);
    ASSERT_GE(count, 2);
    EXPECT_EQ(values[0], 2);
    // The last output recorded by the time Stop() returns switches everything off.
    EXPECT_EQ(values[count - 1], 0);
}
