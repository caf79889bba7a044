#pragma once
// Settings of the network inputs and the check of who may send to them.
//
// "UDP Reader": "Port No" (2000), "Enable" (1), then "Bind Address" (the local address to
// listen on, "0.0.0.0" for all) and "Accepted Senders" (IPv4 addresses separated by blanks or
// semicolons; empty accepts every sender).
//
// "TCPIP Client": "Address" (the server's IPv4 address as the 32-bit number held in network
// byte order, "%u"), "Port No", "Connected" (always 1), then "Bind Address" (the local
// address to connect from) and "Reconnect Seconds" (how long after a lost connection the
// client tries again; 0 never).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CReceiveBuffer;

// Dotted IPv4 text to the address in host order; false for anything else.
bool ParseIpv4(std::string_view text, std::uint32_t& hostOrder);
std::string FormatIpv4(std::uint32_t hostOrder);
// The 32-bit number of an address held in network byte order, and back.
std::uint32_t HostToNetworkOrder(std::uint32_t hostOrder);
std::uint32_t NetworkToHostOrder(std::uint32_t networkOrder);

class CSenderFilter {
public:
    // Takes a list; false (and nothing accepted at all) when an entry is not an address, so a
    // mistyped list never opens the input to everyone.
    bool Parse(std::string_view list);
    bool Accepts(std::uint32_t hostOrder) const;
    bool AcceptsAll() const { return m_all; }

private:
    bool m_all = true;
    std::vector<std::uint32_t> m_allowed;
};

// The largest UDP datagram the input takes; a larger one is dropped whole (its text would be
// cut mid-sentence).
inline constexpr std::size_t kLargestUdpDatagram = 4096;

// What the UDP input does with one datagram read from its socket (`truncated`: the read cut it
// short): one larger than kLargestUdpDatagram is dropped for its size, one from a sender the
// filter refuses is dropped for its sender, an empty one is passed over; any other is appended
// whole to the receive buffer, or dropped whole when the buffer has no room for it (the
// receiver is behind).
enum class DatagramFate { kTaken, kOversize, kRejectedSender, kEmpty, kNoRoom };
DatagramFate TakeDatagram(std::string_view bytes, bool truncated, std::uint32_t sender, const CSenderFilter& senders,
                          CReceiveBuffer& buffer);

struct UdpReaderSettings {
    static constexpr std::string_view kName = "UDP Reader";
    static constexpr std::uint16_t kDefaultPort = 2000;

    std::uint16_t portNo = kDefaultPort;  // "Port No"
    bool enable = true;                   // "Enable"
    std::string bindAddress = "0.0.0.0";  // "Bind Address"
    std::string acceptedSenders;          // "Accepted Senders"

    // Without a file every value keeps its default.
    void Load();
    [[nodiscard]] bool Save() const;
};

struct TcpClientSettings {
    static constexpr std::string_view kName = "TCPIP Client";

    std::uint32_t address = 0;            // "Address", network byte order
    std::uint16_t portNo = 0;             // "Port No"
    std::string bindAddress = "0.0.0.0";  // "Bind Address"
    std::int32_t reconnectSeconds = 5;    // "Reconnect Seconds"

    void Load();
    [[nodiscard]] bool Save() const;
};
