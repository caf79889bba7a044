#pragma once
// The fixed-size circular byte buffer between an input channel and the sentence parser.
//
// A channel's reader thread writes each chunk it receives; the user-interface thread takes
// complete lines out of it. When the parser falls behind, a write that does not fit
// overwrites the oldest unread bytes: the newest data are kept.
//
// Threads: the buffer has no lock of its own. Its owner holds one lock (a std::mutex beside
// the buffer) and takes it around every Write, Read, Consume, Clear, Free and GetCount, on the
// writer thread and on the reader thread alike.
//
// The bytes held run from the read position to the last position, wrapping at the end of the
// storage. A count of the bytes held is kept beside the two positions, so an empty buffer, a
// buffer holding one byte and a full buffer are never confused.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CRingBuffer {
public:
    static constexpr std::uint32_t kDefaultSize = 4096;

    CRingBuffer() = default;
    ~CRingBuffer() = default;
    CRingBuffer(const CRingBuffer&) = delete;
    CRingBuffer& operator=(const CRingBuffer&) = delete;

    // Frees any storage, then allocates zeroed storage of the size (the default for 0). On
    // failure the buffer stays without storage; false then.
    bool Allocate(std::uint32_t size = 0);
    void Free();
    // Empties the buffer; the storage stays.
    void Clear();

    // Appends bytes (length 0: a zero-terminated text, without its zero). Allocates the
    // default storage first when there is none. Only the first Size() bytes of a longer
    // chunk are taken; bytes that do not fit overwrite the oldest ones.
    void Write(const void* bytes, std::uint32_t length);

    // The number of bytes held. When they wrap past the end of the storage, firstPart gets
    // the number from the read position to the end (it is left untouched otherwise).
    std::uint32_t GetCount(std::uint32_t* firstPart = nullptr) const;
    std::uint32_t Size() const { return m_size; }
    bool HasStorage() const { return m_storage != nullptr; }

    // Copies every byte held, oldest first, and a terminating zero into destination (room for
    // GetCount() + 1 bytes); takes nothing. Returns the number of bytes copied.
    std::uint32_t CopyOut(char* destination) const;

    // With a terminator (non-zero): takes the first line up to and including it; returns 0 and
    // takes nothing when no whole line is held. A line longer than largest gives its last
    // largest bytes (still ending with the terminator) but is taken whole. Without a
    // terminator: takes the first min(largest, held) bytes. largest 0 (or above the size)
    // means the size. The result is zero-terminated in destination, which has room for
    // largest + 1 bytes. With peek set nothing is taken. Returns the result's length.
    std::uint32_t Read(char* destination, char terminator = '\n', std::uint32_t largest = 0,
                       bool peek = false);
    // The same into a string (no room to promise).
    std::uint32_t Read(std::string& destination, char terminator = '\n',
                       std::uint32_t largest = 0, bool peek = false);

    // Drops count bytes from the front (all of them when count covers what is held). Nothing
    // with peek set.
    void Consume(std::uint32_t count, bool peek = false);

private:
    // Finds the first terminator among the bytes held; the line length including it, or 0.
    std::uint32_t FindLine(char terminator) const;
    // Where the result of a Read lies and how much it takes; false when there is none.
    bool Locate(char terminator, std::uint32_t largest, std::uint32_t& offset,
                std::uint32_t& length, std::uint32_t& taken) const;
    // Copies count bytes starting offset bytes after the read position.
    void CopyHeld(char* destination, std::uint32_t offset, std::uint32_t count) const;

    std::unique_ptr<std::uint8_t[]> m_storage;
    std::uint32_t m_read = 0;   // index of the oldest byte held
    std::uint32_t m_last = 0;   // index of the newest byte held (inclusive)
    std::uint32_t m_size = 0;   // bytes of storage; 0 while there is none
    std::uint32_t m_count = 0;  // bytes held
};
