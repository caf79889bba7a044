#pragma once
// What the program's inputs lost, for the status bar and the logbook.
//
// Each input (a serial port, a UDP reader, a TCP client) counts what it could not pass on: UDP
// datagrams the kernel dropped for want of room in the socket's queue, datagrams from senders
// not accepted or larger than the input takes, datagrams or lines dropped whole because the
// receive buffer had no room (the frame behind a flood), bytes overwritten in the receive
// buffer and lines cut to the frame's line buffer. The counts run from the input's start.
//
// CInputLossWatch compares each look with the counts already reported: an input whose counts
// grew gets a logbook row, at most one a minute per input (a flood would otherwise fill the
// logbook), the row giving the counts at that time.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct InputLosses {
    std::string name;  // "UDP 2000", "TCP 10110", "COM3"
    std::uint64_t kernelDropped = 0;
    std::uint64_t rejectedSenders = 0;
    std::uint64_t oversize = 0;
    std::uint64_t noRoom = 0;  // datagrams or lines dropped whole
    std::uint64_t lostBytes = 0;
    std::uint64_t cutLines = 0;

    // Datagrams and lines lost whole.
    std::uint64_t Dropped() const { return kernelDropped + rejectedSenders + oversize + noRoom; }
    bool Any() const { return Dropped() + lostBytes + cutLines != 0; }
    bool operator==(const InputLosses&) const = default;
};

// "UDP 2000: 1234 dropped (kernel 1000, no room 234, sender 0, size 0), 0 bytes lost, 0 lines cut"
std::string FormatInputLosses(const InputLosses& losses);
// The short form of every input that lost something, "UDP 2000: 1234 dropped; COM3: 12 bytes lost";
// empty when none did.
std::string SummariseInputLosses(const std::vector<InputLosses>& inputs);

class CInputLossWatch {
public:
    static constexpr std::int64_t kRowIntervalMs = 60000;

    // The inputs whose counts grew since their last row and whose last row is at least a
    // minute old (or who have none), as of `nowMs`; those are then taken as reported.
    std::vector<InputLosses> DueRows(const std::vector<InputLosses>& inputs, std::int64_t nowMs);

private:
    struct Reported {
        InputLosses losses;
        std::int64_t atMs = 0;
    };
    std::map<std::string, Reported> m_reported;
};
