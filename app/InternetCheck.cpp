/*
 * Tests reachability by making a real TCP connection, blocking the caller until it succeeds, fails
 * or the timeout passes.
 */
#include "app/InternetCheck.h"

#include <QTcpSocket>

bool IsHostReachable(const QString& host, quint16 port, int timeoutMs)
{
    QTcpSocket socket;
    socket.connectToHost(host, port);
    const bool connected = socket.waitForConnected(timeoutMs);
    socket.abort();
    return connected;
}

bool IsInternetConnected()
{
    return IsHostReachable(QString::fromLatin1(kInternetProbeHost), kInternetProbePort, 5000);
}
