#pragma once
// One input channel's receive buffer, shared by the channel's reader (a serial reader thread,
// the UDP thread, the TCP socket) and the main frame, which takes whole lines out of it on
// the user-interface thread.
//
// Every call takes the buffer's own lock, on the writing and on the reading side, so a line
// is never read while a chunk is half appended. When the reader runs ahead of the frame, a
// chunk that does not fit overwrites the oldest unread bytes (the newest data are kept, as a
// navigation display wants); the bytes overwritten are counted.
//
// Lines are cut to fit the frame's 4096-byte line buffer with its terminating zero: a line
// longer than kLongestLine keeps its last kLongestLine bytes (which hold the checksum and the
// line end) and is counted. Nothing is ever written past the line buffer.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "foundation/RingBuffer.h"

class CReceiveBuffer {
public:
    // The frame's line buffer and the longest line it takes, room kept for the zero.
    static constexpr std::uint32_t kLineBufferSize = 4096;
    static constexpr std::uint32_t kLongestLine = kLineBufferSize - 1;

    // Storage of `size` bytes (CRingBuffer's default for 0).
    explicit CReceiveBuffer(std::uint32_t size = 0);
    CReceiveBuffer(const CReceiveBuffer&) = delete;
    CReceiveBuffer& operator=(const CReceiveBuffer&) = delete;

    // Appends a chunk as received.
    void Write(std::string_view bytes);

    // Takes the next whole line (up to and including the line feed) into `line`; false, and
    // nothing taken, when no whole line is held.
    bool ReadLine(std::string& line);
    // Takes every byte held, whole line or not (a modem prompt without a line end).
    std::string ReadAll();
    void Clear();

    std::uint32_t Count() const;
    std::uint32_t Size() const;
    // Bytes overwritten before anyone read them, and lines cut to kLongestLine.
    std::uint64_t LostBytes() const;
    std::uint64_t CutLines() const;

private:
    mutable std::mutex m_lock;
    CRingBuffer m_ring;
    std::uint64_t m_lostBytes = 0;
    std::uint64_t m_cutLines = 0;
};

using ReceiveBufferPtr = std::shared_ptr<CReceiveBuffer>;
