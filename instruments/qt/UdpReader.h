#pragma once
// The UDP input: a thread listening on one UDP port (2000 by default; the tide-simulation
// set-up uses 1954) that appends each datagram to its receive buffer and posts
// UM_RECEIVE_DATA with the bound port as wParam, exactly as a serial reader does: one message
// on its way at a time, which takes everything appended until the frame gets to it. While
// the frame is behind, datagrams that find no room in the buffer are dropped whole and
// counted, so a flood costs the frame no more than one batch of lines per turn.
//
// It listens on the "Bind Address" of its settings (all local addresses by default) and,
// when "Accepted Senders" lists addresses, takes datagrams from those senders only; others
// are dropped and counted. A datagram larger than 4096 bytes is dropped and counted whole.
// Datagrams the kernel dropped because the socket's queue was full (a flood the thread could
// not keep up with) are counted too, from the socket's overflow counter (SO_RXQ_OVFL), which
// arrives with the next datagram taken.
// The thread ends by its stop flag and is joined; it never reads a closed socket.

#include <atomic>
#include <cstdint>
#include <string>
#include <future>
#include <thread>

#include "instruments/NetworkInputSettings.h"
#include "instruments/ReceiveBuffer.h"
#include "platform/Messages.h"

class CUdpReader {
public:
    static constexpr std::uint16_t kSimulationPort = 1954;
    static constexpr int kLargestDatagram = static_cast<int>(kLargestUdpDatagram);
    // Room for bursts of a fast network feed between two drains of the frame.
    static constexpr std::uint32_t kBufferSize = 1u << 16;
    static constexpr int kSocketBufferSize = 1 << 20;

    CUdpReader();
    ~CUdpReader();
    CUdpReader(const CUdpReader&) = delete;
    CUdpReader& operator=(const CUdpReader&) = delete;

    // Reads "UDP Reader" and, when Enable is set, starts on its port; false otherwise.
    bool Open(platform::MessagePort* owner);
    // Listens on the port (0: any free port, for tests) and starts the thread; writes the
    // settings with the port when Open read them (a reader started without Open, such as the
    // simulation input, keeps its settings to itself and writes nothing). False when the bind address or the sender list is not valid, or the port
    // cannot be bound (no thread then).
    bool Start(platform::MessagePort* owner, std::uint16_t port);
    // Stops and joins the thread and closes the socket: 0, or -1 when nothing was open.
    int Close();

    bool IsRunning() const { return m_running; }
    std::uint16_t BoundPort() const { return m_boundPort; }
    const ReceiveBufferPtr& Buffer() const { return m_receiveBuffer; }
    std::intptr_t ChannelId() const { return m_channelId; }
    // Datagrams taken, dropped for their sender, dropped for their size, dropped by the kernel
    // for want of room in the socket's queue, dropped for want of room in the receive buffer
    // (the frame behind), and all those dropped.
    std::uint64_t Datagrams() const { return m_datagrams; }
    std::uint64_t RejectedSenders() const { return m_rejected; }
    std::uint64_t OversizeDatagrams() const { return m_oversize; }
    std::uint64_t KernelDropped() const { return m_kernelDropped; }
    std::uint64_t NoRoomDropped() const { return m_noRoom; }
    std::uint64_t Dropped() const { return m_rejected + m_oversize + m_kernelDropped + m_noRoom; }

    UdpReaderSettings m_settings;
    std::string m_settingsName;  // "UDP Reader" once Open has run

private:
    void Run(std::stop_token stop, std::uint32_t bindAddress, std::uint16_t port, std::promise<bool>& bound);

    ReceiveBufferPtr m_receiveBuffer;
    std::intptr_t m_channelId;
    CSenderFilter m_senders;
    std::atomic<platform::MessagePort*> m_owner{nullptr};
    std::atomic<bool> m_running{false};
    std::atomic<std::uint16_t> m_boundPort{0};
    std::atomic<std::uint64_t> m_datagrams{0};
    std::atomic<std::uint64_t> m_rejected{0};
    std::atomic<std::uint64_t> m_oversize{0};
    std::atomic<std::uint64_t> m_kernelDropped{0};
    std::atomic<std::uint64_t> m_noRoom{0};
    std::jthread m_thread;
};
