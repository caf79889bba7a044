#pragma once
// Whether the Internet can be reached: a TCP connection to a well-known web server is tried
// (name look-up included) and closed again at once. Used before web pages are handed to the
// desktop, so that a vessel without a link hears so instead of waiting on a browser.

#include <string>

namespace platform {

// True when a TCP connection to `host` on `port` was made within `timeoutMs` milliseconds.
bool CanConnectTo(const std::string& host, int port, int timeoutMs);

}  // namespace platform
