/*
 * Starts the watchdog, then runs the GoogleTest tests without a QApplication.
 */
#include "tests/support/TestWatchdog.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    quorl::test::StartWatchdog();
    return RUN_ALL_TESTS();
}
