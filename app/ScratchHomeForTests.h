#pragma once
// For tests whose start reads and writes the profile: a home and a system configuration folder
// of the test's own while it lives (HOME and XDG_CONFIG_DIRS point at them, XDG_CONFIG_HOME is
// unset), so that neither the user's profile nor one of the machine's is read or written.
#include "app/Profile.h"
#include "platform/qt/Text1252.h"
#include "tests/support/TestSupport.h"

#include <string>
#include <vector>

struct ScratchHome {
    quorl::test::TempDir home, system;
    quorl::test::ScopedEnv homeEnv{"HOME", home.path().c_str()};
    quorl::test::ScopedEnv configEnv{"XDG_CONFIG_HOME", nullptr};
    quorl::test::ScopedEnv systemEnv{"XDG_CONFIG_DIRS", system.path().c_str()};

    // The profile files a start reads in the home, the program's own first.
    std::vector<std::string> UserProfiles() const { return ProfileFiles(platform::qt::FromFileName(home.folder() + ".config")); }
    // Those it reads in the system folder after them.
    std::vector<std::string> SystemProfiles() const { return ProfileFiles(platform::qt::FromFileName(system.path().string())); }
};
