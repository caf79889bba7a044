#pragma once
// The traffic of the flood benchmarks, on 127.0.0.1: the sentences of a real log, AIS position
// reports of as many stations as wanted, and a UDP sender that floods a port with them at a
// steady rate.
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <fstream>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "foundation/DelimitedText.h"
#include "instruments/AisPayload.h"

namespace flood {

// The lines of a log of the shared data ("nmea/<name>") that start with `first`, each with
// CR LF.
inline std::vector<std::string> ReadLog(const char* name, char first)
{
    std::vector<std::string> lines;
    std::ifstream in(std::string(QUORL_SHARED_DATA) + "/nmea/" + name, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        if (!line.empty() && line[0] == first) lines.push_back(line + "\r\n");
    }
    return lines;
}

// A class A position report (message 1) of `mmsi` at a position (degrees) with its speed
// (knots) and course (degrees), armoured and with its checksum and CR LF.
inline std::string PositionReport(std::uint32_t mmsi, double lat, double lon, double sog, double cog)
{
    int fill = 0;
    const std::string payload = PackAisPayload(
        {{1, 6}, {0, 2}, {mmsi, 30}, {0, 4}, {0x80, 8}, {static_cast<std::uint32_t>(sog * 10), 10}, {1, 1},
         {static_cast<std::uint32_t>(static_cast<std::int64_t>(lon * 600000) & 0xFFFFFFF), 28},
         {static_cast<std::uint32_t>(static_cast<std::int64_t>(lat * 600000) & 0x7FFFFFF), 27},
         {static_cast<std::uint32_t>(cog * 10), 12}, {511, 9}, {0, 6}, {0, 2}, {0, 3}, {0, 1}, {0, 19}},
        fill);
    std::string s = "!AIVDM,1,1,,A," + payload + "," + std::to_string(fill);
    AppendNmeaChecksum(s);
    return s;
}

// Datagrams to a port on 127.0.0.1 at a steady `rate` a second from its making, one line each;
// counts those sent.
class PacedSender {
public:
    PacedSender(std::uint16_t port, double rate, std::atomic<long long>& sent)
        : m_fd(::socket(AF_INET, SOCK_DGRAM, 0)), m_rate(rate), m_sent(sent)
    {
        m_to.sin_family = AF_INET;
        m_to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_to.sin_port = htons(port);
    }
    PacedSender(const PacedSender&) = delete;
    PacedSender& operator=(const PacedSender&) = delete;
    ~PacedSender() { ::close(m_fd); }

    void Send(const std::string& line)
    {
        if (m_count % 50 == 0)
            std::this_thread::sleep_until(
                m_start + std::chrono::microseconds(static_cast<long long>(1e6 * static_cast<double>(m_count) / m_rate)));
        ++m_count;
        if (::sendto(m_fd, line.data(), line.size(), 0, reinterpret_cast<sockaddr*>(&m_to), sizeof m_to) > 0) ++m_sent;
    }
    std::chrono::steady_clock::duration Elapsed() const { return std::chrono::steady_clock::now() - m_start; }

private:
    int m_fd;
    sockaddr_in m_to{};
    double m_rate;
    std::atomic<long long>& m_sent;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    long long m_count = 0;
};

// Sends `lines` in turn, one a datagram, to the port on 127.0.0.1 at `rate` a second for
// `time`; counts the datagrams sent.
inline void Flood(std::uint16_t port, const std::vector<std::string>& lines, double rate,
                  std::chrono::steady_clock::duration time, std::atomic<long long>& sent)
{
    PacedSender sender(port, rate, sent);
    for (std::size_t i = 0; sender.Elapsed() < time; ++i)
        sender.Send(lines[i % lines.size()]);
}

}  // namespace flood
