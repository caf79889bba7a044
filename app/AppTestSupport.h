#pragma once
// For tests that start the program or its frame: the UDP input listens on the loopback only,
// on a free port (or the one given), so that tests running at once never share a port.
#include "foundation/DataFolders.h"
#include "instruments/NetworkInputSettings.h"
#include "outside/setupkit/DataPathDlg.h"
#include "platform/Drives.h"
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <string>

inline bool UseLoopbackUdpPort(std::uint16_t port = 0)
{
    UdpReaderSettings udp;
    udp.portNo = port;
    udp.bindAddress = "127.0.0.1";
    return udp.Save();
}

// The data and chart folders in place on drive C: and confirmed as their choosers confirm them
// (their redirect files), so that the program's start asks nothing.
inline bool ConfirmDataFolders()
{
    const auto root = platform::DriveRoot(platform::WindowsDriveLetter());
    if (!root) return false;
    for (const char* name : {kMyDataFolder, kMyChartsFolder}) {
        std::filesystem::create_directories(*root + name);
        if (!WriteFolderRedirect(name, *root + name)) return false;
    }
    return true;
}

// A drive C: with the demo installed as tools/install-demo.sh installs it, no drives D: and E:,
// and the UDP input on the loopback: the program starts on it as on a user's first start.
class DemoDrive {
public:
    DemoDrive()
        : c_("QUORL_DRIVE_C", drive_.path().c_str()), d_("QUORL_DRIVE_D", nullptr), e_("QUORL_DRIVE_E", nullptr)
    {
    }
    // False when the UDP input cannot be set or the demo cannot be installed.
    bool Install() const
    {
        const std::string install =
            "bash '" + std::string(QUORL_SOURCE_DIR) + "/tools/install-demo.sh' '" + drive_.path().string() + "'";
        return UseLoopbackUdpPort() && std::system(install.c_str()) == 0;
    }
    const std::filesystem::path& path() const { return drive_.path(); }
    // Where the program keeps what Windows keeps in its user profile.
    const std::filesystem::path& runtime() const { return runtime_.path(); }

private:
    quorl::test::TempDir runtime_, drive_;
    quorl::test::ScopedEnv c_, d_, e_;
};
