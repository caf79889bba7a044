/*
 * Runs this same test program again with a 2 s limit and only the hanging probe selected, then
 * checks the child's output and exit status.
 */
#include "tests/support/TestWatchdog.h"

#include "tests/support/TestSupport.h"

#include <QMessageBox>
#include <gtest/gtest.h>

#include <unistd.h>

namespace quorl::test {
namespace {

// Run only by the test below, in a program of its own: a box nobody answers.
TEST(WatchdogProbe, DISABLED_WaitsInABoxNobodyAnswers)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Probe"), QStringLiteral("Nobody answers this box"));
    box.exec();
}

TEST(TestWatchdog, AHangingTestIsNamedWithTheBoxItWaitsInAndTheProgramAborted)
{
    char self[4096] = {};
    // readlink writes no terminating zero; the zeroed array and the byte held back supply it.
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(length, 0);
    // Inherited shard variables could assign the probe to another shard, and the child would then
    // run nothing.
    const std::string output = RunCommand(
        "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX QUORL_TEST_WATCHDOG=2 QT_QPA_PLATFORM=offscreen '" +
        std::string(self) +
        "' --gtest_also_run_disabled_tests --gtest_filter=WatchdogProbe.* 2>&1; echo \"exit $?\"");
    EXPECT_NE(output.find("watchdog: WatchdogProbe.DISABLED_WaitsInABoxNobodyAnswers has run for"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("open window QMessageBox \"Probe\" (modal, active): Nobody answers this box"),
              std::string::npos)
        << output;
    // The shell reports 128 plus the signal number: 128 + 6 = 134.
    EXPECT_NE(output.find("exit 134"), std::string::npos) << output;  // SIGABRT
}

}  // namespace
}  // namespace quorl::test
