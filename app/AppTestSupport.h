#pragma once
// For tests that start the program or its frame: the UDP input listens on the loopback only,
// on a free port (or the one given), so that tests running at once never share a port.
#include "instruments/NetworkInputSettings.h"

inline bool UseLoopbackUdpPort(std::uint16_t port = 0)
{
    UdpReaderSettings udp;
    udp.portNo = port;
    udp.bindAddress = "127.0.0.1";
    return udp.Save();
}
