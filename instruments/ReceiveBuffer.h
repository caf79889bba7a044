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
// The network inputs append whole units instead, so that what is lost is never half a
// sentence: a datagram goes in whole or, when the buffer has no room for it, is dropped whole
// (WriteWhole); a stream is appended line by line, its unfinished last line held back until
// its line feed arrives, and a line without room is dropped whole (WriteLines). Both count
// what they drop (Dropped).
//
// One hand-over at a time: a reader posts UM_RECEIVE_DATA only when BeginHandOver says none is
// on its way, and the receiver calls HandOverArrived as it takes the message. While the
// receiver is behind, the reader goes on filling the buffer without queueing more messages,
// so the receiver's queue holds at most one message per channel however fast data come.
//
// Lines are cut to fit the frame's 4096-byte line buffer with its terminating zero: a line
// longer than kLongestLine keeps its last kLongestLine bytes (which hold the checksum and the
// line end) and is counted. Nothing is ever written past the line buffer.

#include <atomic>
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
    // Appends the bytes whole when they fit beside what is held; otherwise drops them whole,
    // counts them and returns false.
    bool WriteWhole(std::string_view bytes);
    // Appends the whole lines of a stream's chunk, each whole or not at all; the bytes after
    // the last line feed wait for the rest of their line. A line longer than kLongestLine is
    // cut to its end here (and counted), as ReadLine would cut it.
    void WriteLines(std::string_view bytes);

    // Takes the next whole line (up to and including the line feed) into `line`; false, and
    // nothing taken, when no whole line is held.
    bool ReadLine(std::string& line);
    // Takes every byte held, whole line or not (a modem prompt without a line end).
    std::string ReadAll();
    void Clear();

    // A whole line is held.
    bool HasLine();
    std::uint32_t Count() const;
    std::uint32_t Size() const;
    // Bytes overwritten before anyone read them, and lines cut to kLongestLine.
    std::uint64_t LostBytes() const;
    std::uint64_t CutLines() const;
    // Datagrams or lines dropped whole for want of room, and their bytes.
    std::uint64_t Dropped() const;
    std::uint64_t DroppedBytes() const;

    // The reader's side of a hand-over: true when no hand-over is on its way (one now is, and
    // the reader posts it); false when the receiver has one still to take.
    bool BeginHandOver() { return !m_handOver.exchange(true); }
    // The receiver's side, as it takes a hand-over (and when a reader's post failed).
    void HandOverArrived() { m_handOver = false; }

private:
    bool AppendWhole(std::string_view bytes);  // under the lock

    mutable std::mutex m_lock;
    CRingBuffer m_ring;
    std::uint64_t m_lostBytes = 0;
    std::uint64_t m_cutLines = 0;
    std::uint64_t m_dropped = 0;
    std::uint64_t m_droppedBytes = 0;
    std::string m_unfinished;  // WriteLines: the stream's last line so far
    bool m_unfinishedCut = false;
    std::atomic<bool> m_handOver{false};
};

using ReceiveBufferPtr = std::shared_ptr<CReceiveBuffer>;
