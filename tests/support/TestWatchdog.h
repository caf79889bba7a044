#pragma once
// Names a test that hangs. A shard that runs past ctest's time-out is killed with its output
// cut short, and with GoogleTest's brief output nothing says which test was running; so a
// watchdog thread aborts the program once one test has run for longer than any test should,
// after writing the test's name, what the program can say of itself (for Qt tests, the
// windows that are open) and, when gdb is installed, every thread's stack.

#include <chrono>
#include <functional>

namespace quorl::test {

// Seconds one test may run before the watchdog aborts the program: QUORL_TEST_WATCHDOG when set
// (0 turns the watchdog off), otherwise 240, well below the shard's time-out of 900.
std::chrono::seconds WatchdogLimit();

// Starts the watchdog for the tests RUN_ALL_TESTS runs; call after InitGoogleTest. `describe`,
// when given, is called on the watchdog's thread before the stacks are written and may write
// more of the program's state to stderr; it should not wait for long.
void StartWatchdog(std::function<void()> describe = {});

}  // namespace quorl::test
