#include "instruments/qt/UdpReader.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QThread>
#include <QUdpSocket>
#include <QVariant>
#include <cstring>
#include <future>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>

#include "instruments/InputMessages.h"
#include "foundation/SettingsSaves.h"

namespace {

constexpr int kWaitMs = 100;
constexpr int kDatagramsPerPost = 64;

// One datagram read from the socket with its sender and the kernel's count of datagrams it
// dropped on this socket so far (when the socket reports it).
struct Received {
    long long count = -1;  // bytes, -1 when nothing was read
    bool truncated = false;
    std::uint32_t sender = 0;  // IPv4, host order
    bool haveDrops = false;
    std::uint32_t drops = 0;
};

Received ReadDatagram(int fd, char* data, std::size_t size)
{
    Received r;
    sockaddr_in from{};
    iovec io{data, size};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(std::uint32_t))];
    msghdr message{};
    message.msg_name = &from;
    message.msg_namelen = sizeof from;
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t got = ::recvmsg(fd, &message, MSG_DONTWAIT);
    if (got < 0)
        return r;
    r.count = got;
    r.truncated = (message.msg_flags & MSG_TRUNC) != 0;
    r.sender = from.sin_family == AF_INET ? ntohl(from.sin_addr.s_addr) : 0;
#ifdef SO_RXQ_OVFL
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SO_RXQ_OVFL) {
            std::memcpy(&r.drops, CMSG_DATA(c), sizeof r.drops);
            r.haveDrops = true;
        }
    }
#endif
    return r;
}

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
    // Only a reader that read "UDP Reader" writes it back: one started on a port of its own (the
    // simulation input) has settings that are not the user's, and saving them would replace the
    // user's port and sender filter with its own.
    if (!m_settingsName.empty())
        SayIfSettingsNotSaved("network input settings", [&] { return m_settings.Save(); });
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

    // The kernel counts the datagrams it drops on this socket for want of room and hands the
    // count over with each datagram read. The datagrams are read from the socket's descriptor
    // for that reason; Qt's read would discard the count.
    const int fd = static_cast<int>(socket.socketDescriptor());
#ifdef SO_RXQ_OVFL
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_RXQ_OVFL, &on, sizeof on);
#endif
    // One byte more than the largest datagram taken: a read that fills it was larger.
    std::vector<char> data(kLargestDatagram + 1);
    std::uint32_t socketDrops = 0;  // the kernel's count for this socket, last seen
    while (!stop.stop_requested()) {
        if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(kWaitMs)) continue;
        // Everything queued is taken; the frame is told every few datagrams, which costs
        // nothing while the message it has not yet taken is still on its way.
        int appended = 0;
        while (!stop.stop_requested()) {
            const Received r = ReadDatagram(fd, data.data(), data.size());
            if (r.count < 0) break;
            // The count runs from the socket's creation and wraps at 2^32: its growth is added.
            if (r.haveDrops) {
                m_kernelDropped += static_cast<std::uint32_t>(r.drops - socketDrops);
                socketDrops = r.drops;
            }
            const std::string_view bytes(data.data(), static_cast<std::size_t>(r.count));
            switch (TakeDatagram(bytes, r.truncated, r.sender, m_senders, *m_receiveBuffer)) {
            case DatagramFate::kOversize: ++m_oversize; break;  // the rest of it was discarded by the read
            case DatagramFate::kRejectedSender: ++m_rejected; break;
            case DatagramFate::kNoRoom: ++m_noRoom; break;
            case DatagramFate::kEmpty: break;
            case DatagramFate::kTaken:
                ++m_datagrams;
                if (++appended % kDatagramsPerPost == 0) PostReceiveData(m_owner.load(), m_boundPort, m_channelId, m_receiveBuffer);
                break;
            }
        }
        if (appended % kDatagramsPerPost != 0) PostReceiveData(m_owner.load(), m_boundPort, m_channelId, m_receiveBuffer);
    }
    m_running = false;
}
