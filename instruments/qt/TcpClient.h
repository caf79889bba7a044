#pragma once
// The TCP input: a client of a server that sends NMEA or AIS text (typically an AIS network
// feed). It runs on the user-interface thread on Qt's socket events, puts what arrives in its
// receive buffer and posts UM_RECEIVE_DATA with the server's port as wParam, as every input
// does; it also posts UM_SOCKET_CONNECT, UM_SOCKET_DISCONNECT (once per lost connection) and
// UM_SOCKET_ERROR.
//
// A connection that is lost, or that could not be made, is tried again after the settings'
// "Reconnect Seconds" until Disconnect is called.

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <memory>

#include "instruments/NetworkInputSettings.h"
#include "instruments/ReceiveBuffer.h"
#include "platform/Messages.h"

class QTcpSocket;

// One connection: the socket, its flags and its receive buffer.
class CSocketHandler : public QObject {
    Q_OBJECT
public:
    static constexpr int kLargestReceive = 4096;

    CSocketHandler(platform::MessagePort* owner, std::uint16_t serverPort, std::intptr_t channelId,
                   ReceiveBufferPtr buffer, QObject* parent = nullptr);
    ~CSocketHandler() override;

    QTcpSocket& Socket() { return *m_socket; }
    bool IsConnected() const { return m_connected; }
    int LastCount() const { return m_lastCount; }
    int LastError() const { return m_lastError; }

signals:
    void Lost();

private:
    void OnConnected();
    void OnReadyRead();
    void OnDisconnected();
    void OnError();

    QTcpSocket* m_socket;
    platform::MessagePort* m_owner;
    std::uint16_t m_serverPort;
    std::intptr_t m_channelId;
    ReceiveBufferPtr m_receiveBuffer;
    bool m_receiving = false;
    bool m_connected = false;
    int m_lastCount = 0;
    int m_lastError = 0;
};

class CTcpClient : public QObject {
    Q_OBJECT
public:
    static constexpr std::uint32_t kBufferSize = 1u << 16;

    explicit CTcpClient(QObject* parent = nullptr);
    ~CTcpClient() override;

    // False while connected (the connection is kept). Otherwise starts connecting to the
    // settings' address and port and saves the settings; false when the bind address is not
    // valid or the socket could not be made.
    bool Connect(platform::MessagePort* owner);
    // Ends the connection and any reconnection; true when there was a connection.
    bool Disconnect();
    bool IsConnected() const { return m_handler && m_handler->IsConnected(); }
    bool SaveSettings() { return m_settings.Save(); }

    const ReceiveBufferPtr& Buffer() const { return m_receiveBuffer; }
    std::intptr_t ChannelId() const { return m_channelId; }

    TcpClientSettings m_settings;

private:
    void ScheduleReconnect();

    std::unique_ptr<CSocketHandler> m_handler;
    platform::MessagePort* m_owner = nullptr;
    ReceiveBufferPtr m_receiveBuffer;
    std::intptr_t m_channelId;
    QTimer m_reconnect;
    bool m_wanted = false;
};
