/*
 * Aborts the program when one GoogleTest test runs too long. A listener records the running test's
 * name and start time in one shared record. A detached thread looks at that record once a second
 * and, past the limit, writes the name, the caller's description and the stacks to stderr before
 * it aborts. One mutex covers both fields, so a name is never paired with another test's start.
 */
#include "tests/support/TestWatchdog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

namespace quorl::test {
namespace {

using Clock = std::chrono::steady_clock;

struct Running {
    std::mutex lock;
    std::string name;  // empty between tests
    Clock::time_point since;
};

Running& Current()
{
    // Never destroyed: the watchdog thread may still look at it while the program exits.
    static Running* running = new Running;
    return *running;
}

// Each start sets the time anew, so the limit holds for one test and not for the whole run.
class StartListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override
    {
        std::lock_guard guard(Current().lock);
        Current().name = std::string(info.test_suite_name()) + "." + info.name();
        Current().since = Clock::now();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        std::lock_guard guard(Current().lock);
        Current().name.clear();
    }
};

void WriteStacks()
{
    if (std::system("command -v gdb >/dev/null 2>&1") != 0) {
        std::fprintf(stderr, "watchdog: gdb is not installed; no stacks\n");
        return;
    }
    // Redirections apply left to right: the stacks go to stderr, then gdb's own error output is
    // dropped.
    const std::string command = "gdb -p " + std::to_string(::getpid()) +
                                " -batch -nx -ex 'thread apply all bt' 1>&2 2>/dev/null";
    std::fflush(stderr);
    std::system(command.c_str());
}

void Watch(std::chrono::seconds limit, std::function<void()> describe)
{
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        std::string name;
        Clock::duration ran{};
        {
            // The lock ends with this block, before describe and gdb run, so a slow report cannot
            // hold up the listener.
            std::lock_guard guard(Current().lock);
            if (Current().name.empty())
                continue;
            ran = Clock::now() - Current().since;
            name = Current().name;
        }
        if (ran < limit)
            continue;
        std::fprintf(stderr, "\nwatchdog: %s has run for %lld s without ending; aborting\n",
                     name.c_str(),
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(ran).count()));
        if (describe)
            describe();
        WriteStacks();
        std::fflush(stderr);
        std::abort();
    }
}

}  // namespace

std::chrono::seconds WatchdogLimit()
{
    // Text that does not start with a number reads as 0, which turns the watchdog off.
    if (const char* text = std::getenv("QUORL_TEST_WATCHDOG"))
        return std::chrono::seconds(std::strtol(text, nullptr, 10));
    return std::chrono::seconds(240);
}

void StartWatchdog(std::function<void()> describe)
{
    const auto limit = WatchdogLimit();
    if (limit.count() <= 0)
        return;
    ::testing::UnitTest::GetInstance()->listeners().Append(new StartListener);
    // Detached: it only sleeps between looks, and the program's exit ends it.
    std::thread(Watch, limit, std::move(describe)).detach();
}

}  // namespace quorl::test
