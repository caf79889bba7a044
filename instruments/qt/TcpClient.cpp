#include "instruments/qt/TcpClient.h"

#include <QHostAddress>
#include <QTcpSocket>

#include "foundation/RegisteredMessages.h"
#include "instruments/InputMessages.h"

CSocketHandler::CSocketHandler(platform::MessagePort* owner, std::uint16_t serverPort, std::intptr_t channelId,
                               ReceiveBufferPtr buffer, QObject* parent)
    : QObject(parent),
      m_socket(new QTcpSocket(this)),
      m_owner(owner),
      m_serverPort(serverPort),
      m_channelId(channelId),
      m_receiveBuffer(std::move(buffer))
{
    connect(m_socket, &QTcpSocket::connected, this, &CSocketHandler::OnConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &CSocketHandler::OnReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &CSocketHandler::OnDisconnected);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &CSocketHandler::OnError);
}

CSocketHandler::~CSocketHandler()
{
    // No message about a connection the program itself ends.
    m_socket->disconnect(this);
    m_socket->abort();
}

void CSocketHandler::OnConnected()
{
    m_connected = true;
    m_receiving = false;
    m_lastCount = 0;
    PostSocketEvent(m_owner, UM_SOCKET_CONNECT, m_serverPort, m_channelId);
}

void CSocketHandler::OnReadyRead()
{
    char bytes[kLargestReceive];
    m_receiving = true;
    qint64 count = 0;
    while ((count = m_socket->read(bytes, kLargestReceive)) > 0) {
        m_lastCount = static_cast<int>(count);
        m_receiveBuffer->Write(std::string_view(bytes, static_cast<std::size_t>(count)));
    }
    m_receiving = false;
    PostReceiveData(m_owner, m_serverPort, m_channelId, m_receiveBuffer);
}

void CSocketHandler::OnDisconnected()
{
    if (m_connected) PostSocketEvent(m_owner, UM_SOCKET_DISCONNECT, m_serverPort, m_channelId);
    m_connected = false;
    m_lastCount = 0;
    emit Lost();
}

void CSocketHandler::OnError()
{
    m_lastError = static_cast<int>(m_socket->error());
    // A server closing the connection is a disconnection, reported by OnDisconnected.
    if (m_socket->error() == QAbstractSocket::RemoteHostClosedError) return;
    PostSocketEvent(m_owner, UM_SOCKET_ERROR, m_serverPort, m_channelId);
    if (!m_connected) emit Lost();  // the connection could not be made
}

CTcpClient::CTcpClient(QObject* parent)
    : QObject(parent), m_receiveBuffer(std::make_shared<CReceiveBuffer>(kBufferSize)), m_channelId(NewChannelId())
{
    m_reconnect.setSingleShot(true);
    connect(&m_reconnect, &QTimer::timeout, this, [this] {
        if (m_wanted && !IsConnected()) Connect(m_owner);
    });
}

CTcpClient::~CTcpClient()
{
    m_wanted = false;
    m_reconnect.stop();
    m_handler.reset();
}

bool CTcpClient::Connect(platform::MessagePort* owner)
{
    if (IsConnected()) return false;
    std::uint32_t bindAddress = 0;
    if (!ParseIpv4(m_settings.bindAddress, bindAddress)) return false;
    m_owner = owner;
    m_wanted = true;
    m_reconnect.stop();
    // The old handler may be the sender of the signal that led here: delete it later.
    if (m_handler) m_handler.release()->deleteLater();
    m_handler = std::make_unique<CSocketHandler>(owner, m_settings.portNo, m_channelId, m_receiveBuffer);
    connect(m_handler.get(), &CSocketHandler::Lost, this, &CTcpClient::ScheduleReconnect);
    QTcpSocket& socket = m_handler->Socket();
    if (bindAddress != 0 && !socket.bind(QHostAddress(bindAddress))) {
        m_handler.reset();
        return false;
    }
    socket.connectToHost(QHostAddress(NetworkToHostOrder(m_settings.address)), m_settings.portNo);
    m_settings.Save();
    return true;
}

bool CTcpClient::Disconnect()
{
    m_wanted = false;
    m_reconnect.stop();
    const bool was = IsConnected();
    if (m_handler) {
        m_handler->Socket().disconnect(m_handler.get());
        m_handler->Socket().disconnectFromHost();
        m_handler.reset();
    }
    return was;
}

void CTcpClient::ScheduleReconnect()
{
    if (m_wanted && m_settings.reconnectSeconds > 0) m_reconnect.start(m_settings.reconnectSeconds * 1000);
}
