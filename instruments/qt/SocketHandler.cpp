#include "instruments/qt/SocketHandler.h"

#include <cerrno>
#include <chrono>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "foundation/RegisteredMessages.h"
#include "instruments/InputMessages.h"

namespace {

// The longest wait of the thread before it looks at its stop flag again.
constexpr int kWaitMs = 100;
// Reads of one turn before the frame is told (a server sending without pause).
constexpr int kReadsPerPost = 16;

// Waits until the socket is ready for `events` or the stop flag is set: false on a stop or
// an error of the wait itself.
bool WaitFor(int fd, short events, std::stop_token& stop)
{
    while (!stop.stop_requested()) {
        pollfd waiting{fd, events, 0};
        const int ready = ::poll(&waiting, 1, kWaitMs);
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
    return false;
}

}  // namespace

int CSocketHandler::MakeSocket(std::uint32_t bindAddress)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0 || bindAddress == 0) return fd;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(bindAddress);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0) return fd;
    ::close(fd);
    return -1;
}

CSocketHandler::CSocketHandler(Target target, int socket, platform::MessagePort* owner, ReceiveBufferPtr buffer,
                               std::intptr_t channelId)
    : m_target(target), m_owner(owner), m_receiveBuffer(std::move(buffer)), m_channelId(channelId),
      m_thread([this, socket](std::stop_token stop) { Run(stop, socket); })
{
}

CSocketHandler::~CSocketHandler()
{
    m_thread.request_stop();
    if (m_thread.joinable()) m_thread.join();
}

void CSocketHandler::Run(std::stop_token stop, int socket)
{
    for (;;) {
        if (socket >= 0)
            Serve(stop, socket);
        else
            PostSocketEvent(m_owner, UM_SOCKET_ERROR, m_target.port, m_channelId);
        if (stop.stop_requested() || m_target.reconnectSeconds <= 0) return;
        const auto again = std::chrono::steady_clock::now() + std::chrono::seconds(m_target.reconnectSeconds);
        while (std::chrono::steady_clock::now() < again) {
            if (stop.stop_requested()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(kWaitMs / 2));
        }
        socket = MakeSocket(m_target.bindAddress);
    }
}

void CSocketHandler::Serve(std::stop_token& stop, int socket)
{
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(m_target.port);
    server.sin_addr.s_addr = htonl(m_target.address);
    int error = 0;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
        if (errno != EINPROGRESS) {
            error = errno;
        } else if (!WaitFor(socket, POLLOUT, stop)) {
            ::close(socket);
            return;  // stopped while connecting
        } else {
            socklen_t size = sizeof error;
            ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size);
        }
    }
    if (error != 0) {
        ::close(socket);
        PostSocketEvent(m_owner, UM_SOCKET_ERROR, m_target.port, m_channelId);
        return;
    }
    m_connected = true;
    PostSocketEvent(m_owner, UM_SOCKET_CONNECT, m_target.port, m_channelId);

    char bytes[kLargestReceive];
    bool ended = false;  // by the server, or by a fault of the connection
    while (!ended && WaitFor(socket, POLLIN, stop)) {
        int reads = 0;
        while (reads < kReadsPerPost) {
            const ssize_t got = ::recv(socket, bytes, sizeof bytes, 0);
            if (got > 0) {
                m_receiveBuffer->WriteLines(std::string_view(bytes, static_cast<std::size_t>(got)));
                ++reads;
            } else if (got < 0 && errno == EINTR) {
                continue;
            } else {
                // 0: the server closed the connection; EAGAIN: nothing more for now; anything
                // else (a reset): the connection is gone.
                ended = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
                break;
            }
        }
        if (reads > 0) PostReceiveData(m_owner, m_target.port, m_channelId, m_receiveBuffer);
    }
    m_connected = false;
    ::close(socket);
    // No message about a connection the program itself ends.
    if (!stop.stop_requested()) PostSocketEvent(m_owner, UM_SOCKET_DISCONNECT, m_target.port, m_channelId);
}
