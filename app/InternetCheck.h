#pragma once
// Whether the internet can be reached, asked by the commands that open web pages before they
// do (they report a failure themselves). Shows nothing.

#include <QString>

// One fixed, always-reachable public web server's HTTP port.
inline constexpr const char* kInternetProbeHost = "www.iana.org";
inline constexpr quint16 kInternetProbePort = 80;

// True when a TCP connection to the probe host can be made within a few seconds.
bool IsInternetConnected();

// True when a TCP connection to `host`:`port` is made within `timeoutMs`; the connection is
// closed at once.
bool IsHostReachable(const QString& host, quint16 port, int timeoutMs);
