#pragma once
// For tests that start the program on a drive of their own: drive C: only (no D: or E:), the
// data and chart folders in place and confirmed, the UDP input on the loopback, and a runtime
// folder of its own for the single-instance lock.
#include "app/AppTestSupport.h"
#include "tests/support/TestSupport.h"

#include <filesystem>

struct StartDrive {
    quorl::test::TempDir runtime, drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    quorl::test::ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    quorl::test::ScopedEnv e{"QUORL_DRIVE_E", nullptr};

    // False when the folders could not be made.
    bool Prepare()
    {
        if (!UseLoopbackUdpPort() || !ConfirmDataFolders())
            return false;
        std::error_code error;
        std::filesystem::create_directories(GetChartsFolder(), error);
        return !error;
    }
};
