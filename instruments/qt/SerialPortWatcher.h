#pragma once
// Notices serial devices coming and going by looking at the port list every few seconds
// (there is no portable device-change event), and brings the port array up to date: a
// port whose device went away is dropped, a new or returning device gets its reader.

#include <QObject>
#include <QTimer>

class CComArray;

class CSerialPortWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultIntervalMs = 2000;

    CSerialPortWatcher(CComArray& ports, QObject* parent = nullptr, int intervalMs = kDefaultIntervalMs);

    // One look now; true when the array changed.
    bool Check();

signals:
    // The array changed (ports added, removed or restarted).
    void PortsChanged();

private:
    CComArray& m_ports;
    QTimer m_timer;
};
