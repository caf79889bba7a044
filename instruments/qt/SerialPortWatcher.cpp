/*
 * Polls the port array on a timer and emits PortsChanged only when Refresh reports a change; Check
 * also works when called directly.
 */
#include "instruments/qt/SerialPortWatcher.h"

#include "instruments/ComArray.h"

CSerialPortWatcher::CSerialPortWatcher(CComArray& ports, QObject* parent, int intervalMs)
    : QObject(parent), m_ports(ports)
{
    connect(&m_timer, &QTimer::timeout, this, &CSerialPortWatcher::Check);
    m_timer.start(intervalMs);
}

bool CSerialPortWatcher::Check()
{
    if (!m_ports.Refresh()) return false;
    emit PortsChanged();
    return true;
}
