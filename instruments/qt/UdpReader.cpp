#include "instruments/qt/UdpReader.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QThread>
#include <QUdpSocket>
#include <QVariant>
#include <future>
#include <vector>

#include "instruments/InputMessages.h"

namespace {

constexpr int kWaitMs = 100;

}  // namespace

CUdpReader::CUdpReader()
    : m_receiveBuffer(std::make_shared<CReceiveBuffer>(kBufferSize)), m_channelId(NewChannelId())
{
}

CUdpReader::~CUdpReader()
{
    Close();
}

bool CUdpReader::Open(platform::MessagePort* owner)
{
    m_settingsName = std::string(UdpReaderSettings::kName);
    m_settings.Load();
    return m_settings.enable && Start(owner, m_settings.portNo);
}

bool CUdpReader::Start(platform::MessagePort* owner, std::uint16_t port)
{
    m_settings.portNo = port;
    std::uint32_t bindAddress = 0;
    if (!ParseIpv4(m_settings.bindAddress, bindAddress) || !m_senders.Parse(m_settings.acceptedSenders)) return false;
    m_owner = owner;
    if (!m_running) {
        if (m_thread.joinable()) {
            m_thread.request_stop();
            m_thread.join();
        }
        std::promise<bool> bound;
        std::future<bool> answer = bound.get_future();
        m_thread = std::jthread([this, bindAddress, port, &bound](std::stop_token stop) {
            Run(stop, bindAddress, port, bound);
        });
        if (!answer.get()) {
            m_thread.join();
            return false;
        }
    }
    m_settings.Save();
    return true;
}

int CUdpReader::Close()
{
    m_owner = nullptr;
    if (!m_thread.joinable()) return -1;
    m_thread.request_stop();
    m_thread.join();
    m_boundPort = 0;
    return 0;
}

void CUdpReader::Run(std::stop_token stop, std::uint32_t bindAddress, std::uint16_t port, std::promise<bool>& bound)
{
    // See CQtSerialDevice: a thread Qt did not start needs an event dispatcher for a socket.
    if (QCoreApplication::instance() && !QThread::currentThread()->eventDispatcher()) QEventLoop makesDispatcher;
    QUdpSocket socket;
    if (!socket.bind(QHostAddress(bindAddress), port)) {
        bound.set_value(false);
        return;
    }
    // Room in the kernel for a third of a second of a 50,000-sentence feed while this thread
    // waits for a core; the system's limit (net.core.rmem_max) may grant less.
    socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, QVariant(kSocketBufferSize));
    m_boundPort = socket.localPort();
    m_running = true;
    bound.set_value(true);  // `bound` lives on Start's stack: not touched after this

    // One byte more than the largest datagram taken: a read that fills it was larger.
    std::vector<char> data(kLargestDatagram + 1);
    while (!stop.stop_requested()) {
        if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(kWaitMs)) continue;
        // Everything queued is taken before one message is posted: under a burst the frame
        // is woken once per batch, not once per datagram.
        bool appended = false;
        while (socket.hasPendingDatagrams() && !stop.stop_requested()) {
            QHostAddress sender;
            const qint64 count = socket.readDatagram(data.data(), kLargestDatagram + 1,
                                                     m_senders.AcceptsAll() ? nullptr : &sender);
            if (count < 0) break;
            if (count > kLargestDatagram) {
                ++m_oversize;  // the rest of it was discarded by the read
                continue;
            }
            if (!m_senders.AcceptsAll() && !m_senders.Accepts(sender.toIPv4Address())) {
                ++m_rejected;
                continue;
            }
            if (count == 0) continue;
            m_receiveBuffer->Write(std::string_view(data.data(), static_cast<std::size_t>(count)));
            ++m_datagrams;
            appended = true;
        }
        if (appended) PostReceiveData(m_owner.load(), m_boundPort, m_channelId, m_receiveBuffer);
    }
    m_running = false;
}
