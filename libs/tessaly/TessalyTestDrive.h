#pragma once
// For tests of the library's files: a temporary folder as drive C: (no D: or E:), so the
// routes folder and the settings folder are fresh for each test.

#include <string>

#include "foundation/DataFolders.h"
#include "tests/support/TestSupport.h"

struct TessalyTestDrive {
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    quorl::test::ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    quorl::test::ScopedEnv e{"QUORL_DRIVE_E", nullptr};

    std::string RoutesFolder() const { return GetRoutesFolder(); }
};
