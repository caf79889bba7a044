#pragma once
// The TCP input: a client of a server that sends NMEA or AIS text (typically an AIS network
// feed). Its own thread connects, reads what arrives into its receive buffer and posts
// UM_RECEIVE_DATA with the server's port as wParam, as every input does (one message on its
// way at a time); it also posts UM_SOCKET_CONNECT, UM_SOCKET_DISCONNECT (once per lost
// connection) and UM_SOCKET_ERROR.
//
// The socket is read on the thread whatever the frame is doing, so a busy frame (a flood on
// another input) never leaves the server blocked on a full connection: while the frame is
// behind, lines that find no room in the receive buffer are dropped whole and counted there.
//
// A connection that is lost, or that could not be made, is tried again after the settings'
// "Reconnect Seconds" until Disconnect is called. The thread ends by its stop flag within a
// tenth of a second and is joined.

#include <atomic>
#include <cstdint>
#include <future>
#include <thread>

#include "instruments/NetworkInputSettings.h"
#include "instruments/ReceiveBuffer.h"
#include "platform/Messages.h"

class CTcpClient {
public:
    static constexpr std::uint32_t kBufferSize = 1u << 16;
    static constexpr int kLargestReceive = 4096;

    CTcpClient();
    ~CTcpClient();
    CTcpClient(const CTcpClient&) = delete;
    CTcpClient& operator=(const CTcpClient&) = delete;

    // False while connected (the connection is kept). Otherwise starts connecting to the
    // settings' address and port and saves the settings; false when the bind address is not
    // valid or the socket could not be made.
    bool Connect(platform::MessagePort* owner);
    // Ends the connection and any reconnection; true when there was a connection.
    bool Disconnect();
    bool IsConnected() const { return m_connected; }
    bool SaveSettings() { return m_settings.Save(); }

    const ReceiveBufferPtr& Buffer() const { return m_receiveBuffer; }
    std::intptr_t ChannelId() const { return m_channelId; }

    TcpClientSettings m_settings;

private:
    struct Target {
        std::uint32_t bindAddress = 0;  // host order
        std::uint32_t address = 0;      // host order
        std::uint16_t port = 0;
        std::int32_t reconnectSeconds = 0;
    };
    void Run(std::stop_token stop, Target target, int socket);
    // One connection from its start to its end; the socket is closed on return.
    void Serve(std::stop_token& stop, const Target& target, int socket);
    void Stop();

    ReceiveBufferPtr m_receiveBuffer;
    std::intptr_t m_channelId;
    std::atomic<platform::MessagePort*> m_owner{nullptr};
    std::atomic<bool> m_connected{false};
    std::jthread m_thread;
};
