#pragma once
// The TCP input: a client of a server that sends NMEA or AIS text (typically an AIS network
// feed). The connection itself is the client's current CSocketHandler (none while
// disconnected), whose thread connects, reads and retries; see instruments/qt/SocketHandler.h.
// The receive buffer and the channel belong to the client, so the frame reads the same buffer
// across reconnections.

#include <cstdint>
#include <memory>

#include "instruments/NetworkInputSettings.h"
#include "instruments/ReceiveBuffer.h"
#include "instruments/qt/SocketHandler.h"
#include "platform/Messages.h"

class CTcpClient {
public:
    static constexpr std::uint32_t kBufferSize = 1u << 16;
    static constexpr int kLargestReceive = CSocketHandler::kLargestReceive;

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
    bool IsConnected() const { return m_handler && m_handler->IsConnected(); }
    [[nodiscard]] bool SaveSettings() { return m_settings.Save(); }

    const ReceiveBufferPtr& Buffer() const { return m_receiveBuffer; }
    std::intptr_t ChannelId() const { return m_channelId; }

    TcpClientSettings m_settings;

private:
    void Stop();

    ReceiveBufferPtr m_receiveBuffer;
    std::intptr_t m_channelId;
    std::unique_ptr<CSocketHandler> m_handler;
};
