/*
 * Converts IPv4 text to numbers and back, decides which datagrams enter the receive buffer, and
 * loads and saves the settings of the two network inputs. Sender addresses are compared in host
 * order, while the TCP client's address is stored in network order, so the conversion functions
 * stand between them. Load and Save of each struct form a pair: the reads pass no names, so they
 * must follow the order of the writes.
 */
#include "instruments/NetworkInputSettings.h"

#include <bit>
#include <charconv>

#include "foundation/ConfigFile.h"
#include "instruments/ReceiveBuffer.h"

bool ParseIpv4(std::string_view text, std::uint32_t& hostOrder)
{
    std::uint32_t value = 0;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (at == end || *at != '.') return false;
            ++at;
        }
        unsigned number = 0;
        const auto [next, error] = std::from_chars(at, end, number);
        // from_chars accepts neither a sign nor leading blanks for an unsigned number. The length
        // limit refuses "0001" although its value is in range.
        if (error != std::errc() || next == at || next - at > 3 || number > 255) return false;
        value = (value << 8) | number;
        at = next;
    }
    if (at != end) return false;
    hostOrder = value;
    return true;
}

std::string FormatIpv4(std::uint32_t hostOrder)
{
    return std::to_string(hostOrder >> 24) + "." + std::to_string((hostOrder >> 16) & 255) + "." +
           std::to_string((hostOrder >> 8) & 255) + "." + std::to_string(hostOrder & 255);
}

std::uint32_t HostToNetworkOrder(std::uint32_t hostOrder)
{
    if constexpr (std::endian::native == std::endian::little) return __builtin_bswap32(hostOrder);
    return hostOrder;
}

std::uint32_t NetworkToHostOrder(std::uint32_t networkOrder)
{
    // Swapping the bytes twice restores them, so one function serves both directions.
    return HostToNetworkOrder(networkOrder);
}

bool CSenderFilter::Parse(std::string_view list)
{
    m_allowed.clear();
    // Holds until an entry is found, so a list of separators alone also accepts everyone.
    m_all = true;
    bool good = true;
    std::size_t at = 0;
    while (at < list.size()) {
        const std::size_t end = list.find_first_of(" ;\t", at);
        const std::string_view entry = list.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (!entry.empty()) {
            // Set before the entry is parsed, so that a bad entry ends accept-all as well.
            // Together with the clearing of m_allowed below, this leaves a filter that refuses
            // everyone.
            m_all = false;
            std::uint32_t address = 0;
            if (ParseIpv4(entry, address))
                m_allowed.push_back(address);
            else
                good = false;
        }
        // The separators in "a; b" enclose an empty entry, which is skipped above.
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    if (!good) m_allowed.clear();
    return good;
}

bool CSenderFilter::Accepts(std::uint32_t hostOrder) const
{
    if (m_all) return true;
    for (std::uint32_t allowed : m_allowed)
        if (allowed == hostOrder) return true;
    return false;
}

DatagramFate TakeDatagram(std::string_view bytes, bool truncated, std::uint32_t sender, const CSenderFilter& senders,
                          CReceiveBuffer& buffer)
{
    // The order of the checks decides which fate is reported: an empty datagram from a refused
    // sender is kRejectedSender, not kEmpty.
    if (truncated || bytes.size() > kLargestUdpDatagram)
        return DatagramFate::kOversize;
    if (!senders.AcceptsAll() && !senders.Accepts(sender))
        return DatagramFate::kRejectedSender;
    if (bytes.empty())
        return DatagramFate::kEmpty;
    return buffer.WriteWhole(bytes) ? DatagramFate::kTaken : DatagramFate::kNoRoom;
}

void UdpReaderSettings::Load()
{
    CConfigFile file;
    if (!file.OpenForRead(kName)) return;
    portNo = static_cast<std::uint16_t>(file.ReadInt(kDefaultPort));
    enable = file.ReadBool(true);
    bindAddress = file.ReadText(bindAddress);
    acceptedSenders = file.ReadText(acceptedSenders);
}

bool UdpReaderSettings::Save() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kName)) return false;
    file.WriteInt("Port No", portNo);
    file.WriteBool("Enable", enable);
    file.WriteText("Bind Address", bindAddress);
    file.WriteText("Accepted Senders", acceptedSenders);
    return file.Close();
}

void TcpClientSettings::Load()
{
    CConfigFile file;
    // Returns before any assignment, so the members keep what they held.
    if (!file.OpenForRead(kName)) return;
    address = file.ReadUInt(address);
    portNo = static_cast<std::uint16_t>(file.ReadInt(portNo));
    // The value is discarded, but the read is needed to step past this line to "Bind Address".
    file.ReadInt(1);  // "Connected": always 1
    bindAddress = file.ReadText(bindAddress);
    reconnectSeconds = file.ReadInt(reconnectSeconds);
}

bool TcpClientSettings::Save() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kName)) return false;
    file.WriteUInt("Address", address);
    file.WriteInt("Port No", portNo);
    file.WriteInt("Connected", 1);
    file.WriteText("Bind Address", bindAddress);
    file.WriteInt("Reconnect Seconds", reconnectSeconds);
    return file.Close();
}
