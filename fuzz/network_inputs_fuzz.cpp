// The network inputs without sockets: bytes arriving as UDP datagrams or TCP stream chunks,
// taken into the input's receive buffer as its thread or socket handler takes them, and drained
// by the main frame's receive road (lines cut, line ends dropped, each dispatched to the
// instruments). Or, by the first byte, the inputs' settings files with their address texts.
//
// After the first byte, the input is a series of pieces, each a 2-byte big-endian length, a
// flag byte (bit 0: the frame drains the buffer after this piece; bit 1: a datagram from a
// sender outside the accepted list; bit 2: a datagram the read cut short), then the bytes.

#include <algorithm>
#include <string>

#include "foundation/ConfigFile.h"
#include "fuzz/FuzzInstruments.h"
#include "fuzz/FuzzSupport.h"
#include "instruments/NetworkInputSettings.h"
#include "instruments/ReceiveBuffer.h"
#include "instruments/qt/TcpClient.h"
#include "instruments/qt/UdpReader.h"
#include "platform/Files.h"
#include "routes/BoundaryList.h"

namespace {

constexpr std::uint32_t kAccepted = (127u << 24) | 1u;  // 127.0.0.1

void Settings(std::string_view bytes)
{
    CConfigFile names;
    // A write that fails leaves what the readers below are fuzzed with: its result is no finding.
    static_cast<void>(platform::SaveFileAtomically(names.MakeFilePath(UdpReaderSettings::kName), bytes));
    static_cast<void>(platform::SaveFileAtomically(names.MakeFilePath(TcpClientSettings::kName), bytes));
    UdpReaderSettings udp;
    udp.Load();
    std::uint32_t address = 0;
    (void)ParseIpv4(udp.bindAddress, address);
    CSenderFilter senders;
    if (senders.Parse(udp.acceptedSenders))
        (void)FormatIpv4(address);
    static_cast<void>(udp.Save());
    TcpClientSettings tcp;
    tcp.Load();
    (void)FormatIpv4(NetworkToHostOrder(tcp.address));
    (void)ParseIpv4(tcp.bindAddress, address);
    static_cast<void>(tcp.Save());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)quorl::fuzz::ScratchFolder();  // settings and dictionaries stay in the scratch drive
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    std::string_view rest = quorl::fuzz::AsText(input.data, input.size);
    if (input.selector % 3 == 2) {
        Settings(rest);
        return 0;
    }
    const bool udp = input.selector % 3 == 0;

    quorl::fuzz::Instruments instruments;
    CSentenceDispatch& dispatch = instruments.dispatch;
    std::int64_t& clockMs = instruments.clockMs;
    const std::uint16_t port = udp ? UdpReaderSettings::kDefaultPort : 10110;

    CSenderFilter senders;
    senders.Parse("127.0.0.1");
    CReceiveBuffer buffer(udp ? CUdpReader::kBufferSize : CTcpClient::kBufferSize);
    auto drain = [&] {
        std::string line;
        while (buffer.ReadLine(line)) {
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                line.pop_back();
            dispatch.DispatchSentence(port, line);
        }
        clockMs += 250;
        dispatch.AfterReception();
    };
    while (rest.size() >= 3) {
        const std::size_t length = (static_cast<std::uint8_t>(rest[0]) << 8) | static_cast<std::uint8_t>(rest[1]);
        const auto flags = static_cast<std::uint8_t>(rest[2]);
        rest.remove_prefix(3);
        const std::string_view piece = rest.substr(0, std::min(length, rest.size()));
        rest.remove_prefix(piece.size());
        if (udp) {
            (void)TakeDatagram(piece, (flags & 4) != 0, (flags & 2) ? kAccepted + 1 : kAccepted, senders, buffer);
        } else {
            // The client's thread reads at most this much at a time and appends whole lines.
            for (std::size_t at = 0; at < piece.size(); at += CTcpClient::kLargestReceive)
                buffer.WriteLines(piece.substr(at, CTcpClient::kLargestReceive));
        }
        if (flags & 1)
            drain();
    }
    drain();
    (void)buffer.LostBytes();
    (void)buffer.CutLines();
    (void)buffer.Dropped();
    return 0;
}
