#pragma once
// For tests that start the program or its frame: the UDP input listens on the loopback only,
// on a free port (or the one given), so that tests running at once never share a port.
#include "foundation/DataFolders.h"
#include "instruments/NetworkInputSettings.h"
#include "outside/setupkit/DataPathDlg.h"
#include "platform/Drives.h"

#include <filesystem>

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
