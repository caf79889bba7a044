#pragma once
// For tests of controls that keep settings: a temporary folder as drive C:, and no D: or E:,
// so every settings file lands in a fresh folder of its own.
#include "tests/support/TestSupport.h"

struct TestSettingsDrive {
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    quorl::test::ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    quorl::test::ScopedEnv e{"QUORL_DRIVE_E", nullptr};
};
