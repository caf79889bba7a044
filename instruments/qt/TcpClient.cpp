/*
 * Starts and ends the TCP input by creating and destroying its handler, while the buffer and
 * channel made in the constructor outlast each connection.
 */
#include "instruments/qt/TcpClient.h"

#include "instruments/InputMessages.h"
#include "foundation/SettingsSaves.h"

CTcpClient::CTcpClient()
    : m_receiveBuffer(std::make_shared<CReceiveBuffer>(kBufferSize)), m_channelId(NewChannelId())
{
}

CTcpClient::~CTcpClient()
{
    Stop();
}

bool CTcpClient::Connect(platform::MessagePort* owner)
{
    if (IsConnected()) return false;
    CSocketHandler::Target target;
    // Checked before Stop, so a bad bind address leaves an attempt already under way untouched.
    if (!ParseIpv4(m_settings.bindAddress, target.bindAddress)) return false;
    // A connection still being made, or a wait before the next try, starts afresh.
    Stop();
    const int socket = CSocketHandler::MakeSocket(target.bindAddress);
    if (socket < 0) return false;
    target.address = NetworkToHostOrder(m_settings.address);
    target.port = m_settings.portNo;
    target.reconnectSeconds = m_settings.reconnectSeconds;
    m_handler = std::make_unique<CSocketHandler>(target, socket, owner, m_receiveBuffer, m_channelId);
    SayIfSettingsNotSaved("network input settings", [&] { return m_settings.Save(); });
    return true;
}

bool CTcpClient::Disconnect()
{
    // Read first, because Stop drops the handler that knows the answer.
    const bool was = IsConnected();
    Stop();
    return was;
}

void CTcpClient::Stop()
{
    // Destroying the handler joins its thread.
    m_handler.reset();
}
