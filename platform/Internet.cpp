/*
 * Resolves a host and tries a TCP connection to its addresses in turn until one succeeds or the
 * time runs out. The attempts share one deadline, so a slow address leaves less for the next. Each
 * socket is closed once its attempt is decided.
 */
#include "platform/Internet.h"

#include <cerrno>
#include <chrono>
#include <memory>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

struct AddressFree {
    void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};

// Connects without blocking longer than the time left; true when the connection was made.
bool ConnectWithin(const addrinfo& address, int timeoutMs)
{
    const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
    if (fd < 0) return false;
    bool connected = ::connect(fd, address.ai_addr, address.ai_addrlen) == 0;
    if (!connected && errno == EINPROGRESS) {
        pollfd wait{fd, POLLOUT, 0};
        int ready;
        while ((ready = ::poll(&wait, 1, timeoutMs)) < 0 && errno == EINTR) {
        }
        int error = 0;
        socklen_t length = sizeof error;
        // A failed attempt also makes the socket writable, so SO_ERROR must tell success from
        // refusal; ready is 0 on timeout.
        connected = ready == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    ::close(fd);
    return connected;
}

}  // namespace

bool CanConnectTo(const std::string& host, int port, int timeoutMs)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) return false;
    const std::unique_ptr<addrinfo, AddressFree> list(found);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (const addrinfo* address = list.get(); address; address = address->ai_next) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // poll takes a negative timeout as no limit, so a spent deadline must stop here; of 3000
        // ms, an attempt lasting 2000 leaves 1000.
        if (left.count() <= 0) break;
        if (ConnectWithin(*address, static_cast<int>(left.count()))) return true;
    }
    return false;
}

}  // namespace platform
