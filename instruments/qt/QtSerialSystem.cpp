#include "instruments/qt/QtSerialSystem.h"

#include "platform/qt/Text1252.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QThread>
#include <algorithm>

#include <linux/serial.h>
#include <sys/ioctl.h>

namespace {

QSerialPort::Parity ParityOf(char letter)
{
    switch (letter) {
    case 'O': return QSerialPort::OddParity;
    case 'E': return QSerialPort::EvenParity;
    case 'M': return QSerialPort::MarkParity;
    case 'S': return QSerialPort::SpaceParity;
    default: return QSerialPort::NoParity;
    }
}

// RS-485 half duplex: the driver raises RTS only while it sends. Drivers without RS-485
// support refuse the request; the port then works as a plain RS-232 port.
void SetHalfDuplex485(QSerialPort& port)
{
    serial_rs485 rs485{};
    rs485.flags = SER_RS485_ENABLED | SER_RS485_RTS_ON_SEND;
    ::ioctl(port.handle(), TIOCSRS485, &rs485);
}

class CQtSerialDevice : public ISerialDevice {
public:
    explicit CQtSerialDevice(const std::string& path)
    {
        // Threads not started by Qt have no event dispatcher, and QSerialPort's notifiers need
        // one to exist (they are never run: the reader waits with waitForReadyRead). Making an
        // event loop once creates it.
        if (QCoreApplication::instance() && !QThread::currentThread()->eventDispatcher()) QEventLoop makesDispatcher;
        m_port.setPortName(platform::qt::FromFileName(path));
    }

    bool Open(const SerialLineSettings& line) override
    {
        m_port.setBaudRate(line.baudRate);
        m_port.setParity(ParityOf(line.parity));
        m_port.setDataBits(static_cast<QSerialPort::DataBits>(line.dataBits));
        m_port.setStopBits(line.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
        m_port.setFlowControl(QSerialPort::NoFlowControl);
        if (!m_port.open(QIODevice::ReadWrite)) return false;  // read-bounded: a serial port, read as its bytes come
        if (line.halfDuplex485) SetHalfDuplex485(m_port);
        return true;
    }
    void Close() override
    {
        if (m_port.isOpen()) m_port.close();
    }
    bool IsOpen() const override { return m_port.isOpen(); }

    int Read(char* bytes, int size, int waitMs) override
    {
        if (!m_port.isOpen()) return -1;
        if (m_port.bytesAvailable() == 0 && !m_port.waitForReadyRead(waitMs)) return Failed() ? -1 : 0;
        const qint64 count = m_port.read(bytes, size);
        if (count < 0 || (count == 0 && Failed())) return -1;
        return static_cast<int>(count);
    }
    int Write(const char* bytes, int count) override
    {
        const qint64 written = m_port.write(bytes, count);
        if (written < 0) return -1;
        m_port.waitForBytesWritten(1000);
        return static_cast<int>(written);
    }

private:
    // A time-out is no failure; anything else (the device went away) is.
    bool Failed()
    {
        const auto error = m_port.error();
        if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError) {
            m_port.clearError();
            return false;
        }
        return true;
    }

    QSerialPort m_port;
};

}  // namespace

std::vector<std::string> CQtSerialSystem::PresentDevices()
{
    std::vector<std::string> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices.push_back(info.systemLocation().toStdString());
    std::sort(devices.begin(), devices.end());
    return devices;
}

bool CQtSerialSystem::DeviceExists(const std::string& path)
{
    return !path.empty() && QFileInfo::exists(platform::qt::FromFileName(path));
}

bool CQtSerialSystem::Probe(const std::string& path)
{
    QSerialPort port(platform::qt::FromFileName(path));
    if (!port.open(QIODevice::ReadWrite)) return false;  // read-bounded: a serial port, read as its bytes come
    port.close();
    return true;
}

std::unique_ptr<ISerialDevice> CQtSerialSystem::MakeDevice(const std::string& path)
{
    if (path.empty()) return nullptr;
    return std::make_unique<CQtSerialDevice>(path);
}
