#pragma once
// One TCP connection of the TCP input, from the start of its connect to the end of its last
// retry: its own thread connects to the server, reads what arrives into the input's receive
// buffer and posts UM_RECEIVE_DATA with the server's port as wParam (one message on its way at
// a time); it also posts UM_SOCKET_CONNECT, UM_SOCKET_DISCONNECT (once per lost connection)
// and UM_SOCKET_ERROR.
//
// The socket is read on the thread whatever the frame is doing, so a busy frame (a flood on
// another input) never leaves the server blocked on a full connection: while the frame is
// behind, lines that find no room in the receive buffer are dropped whole and counted there.
//
// A connection that is lost, or that could not be made, is tried again after the reconnect
// interval until the handler is destroyed. Destruction stops the thread within a tenth of a
// second and joins it; no message is posted about a connection the program itself ends.

#include <atomic>
#include <cstdint>
#include <thread>

#include "instruments/ReceiveBuffer.h"
#include "platform/Messages.h"

class CSocketHandler {
public:
    // Where to connect: addresses in host order; 0 as bind address binds to none.
    struct Target {
        std::uint32_t bindAddress = 0;
        std::uint32_t address = 0;
        std::uint16_t port = 0;
        std::int32_t reconnectSeconds = 0;  // 0 or less: no second try
    };

    static constexpr int kLargestReceive = 4096;
    static constexpr const char* kName = "TCP-IP";

    // A non-blocking stream socket for the target, bound when its bind address is not 0; -1
    // when it cannot be made or bound.
    static int MakeSocket(std::uint32_t bindAddress);

    // Starts the thread on `socket` (made by MakeSocket, owned from here on).
    CSocketHandler(Target target, int socket, platform::MessagePort* owner, ReceiveBufferPtr buffer,
                   std::intptr_t channelId);
    ~CSocketHandler();
    CSocketHandler(const CSocketHandler&) = delete;
    CSocketHandler& operator=(const CSocketHandler&) = delete;

    bool IsConnected() const { return m_connected; }

private:
    void Run(std::stop_token stop, int socket);
    // One connection from its start to its end; the socket is closed on return.
    void Serve(std::stop_token& stop, int socket);

    const Target m_target;
    platform::MessagePort* const m_owner;
    const ReceiveBufferPtr m_receiveBuffer;
    const std::intptr_t m_channelId;
    std::atomic<bool> m_connected{false};
    std::jthread m_thread;  // last: started when everything above is set
};
