/*
 * Keeps the newest bytes of a stream in fixed storage that wraps at its end. Write appends after
 * m_last and moves m_read forward when old bytes are overwritten; both Read forms ask Locate what
 * to take, copy it with CopyHeld and then drop it through Consume. Positions mean something only
 * while m_count is above zero.
 */
#include "foundation/RingBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

bool CRingBuffer::Allocate(std::uint32_t size)
{
    Free();
    if (size == 0)
        size = kDefaultSize;
    // The nothrow form gives null on failure, which leaves the emptied state set by Free, with
    // m_size 0.
    m_storage.reset(new (std::nothrow) std::uint8_t[size]());
    if (!m_storage)
        return false;
    m_size = size;
    return true;
}

void CRingBuffer::Free()
{
    m_storage.reset();
    m_size = 0;
    Clear();
}

void CRingBuffer::Clear()
{
    m_read = 0;
    m_last = 0;
    m_count = 0;
}

void CRingBuffer::Write(const void* bytes, std::uint32_t length)
{
    if (!bytes)
        return;
    if (!m_storage)
        Allocate(kDefaultSize);
    if (length == 0)
        length = static_cast<std::uint32_t>(std::strlen(static_cast<const char*>(bytes)));
    if (!m_storage || length == 0)
        return;
    // Limiting the chunk to the storage size means the two copies below can never overwrite bytes
    // of the same chunk.
    length = std::min(length, m_size);
    const auto* source = static_cast<const std::uint8_t*>(bytes);

    // An empty buffer has no newest byte to append after, so writing restarts at index 0.
    if (m_count == 0) {
        std::memcpy(m_storage.get(), source, length);
        m_read = 0;
        m_last = length - 1;
        m_count = length;
        return;
    }

    // Directly after the newest byte, continuing at the start of the storage.
    const std::uint32_t start = m_last + 1 == m_size ? 0 : m_last + 1;
    // With size 8, m_last 5 and 4 new bytes, start is 6: two bytes go to 6 and 7, two to 0 and 1,
    // and m_last becomes 9 % 8 = 1. If 5 bytes were held, 5 + 4 exceeds 8, so the count becomes 8
    // and m_read 2.
    const std::uint32_t first = std::min(length, m_size - start);
    std::memcpy(m_storage.get() + start, source, first);
    std::memcpy(m_storage.get(), source + first, length - first);
    m_last = (start + length - 1) % m_size;

    if (m_count + length >= m_size) {
        // The oldest bytes were overwritten: the oldest left is the one after the newest.
        m_count = m_size;
        m_read = m_last + 1 == m_size ? 0 : m_last + 1;
    } else {
        m_count += length;
    }
}

std::uint32_t CRingBuffer::GetCount(std::uint32_t* firstPart) const
{
    if (firstPart && m_count > 0 && m_read + m_count > m_size)
        *firstPart = m_size - m_read;
    return m_count;
}

void CRingBuffer::CopyHeld(char* destination, std::uint32_t offset, std::uint32_t count) const
{
    if (count == 0)
        return;
    // Callers keep offset + count within m_count, so the sum stays below twice the size and one
    // subtraction is enough to wrap it.
    std::uint32_t from = m_read + offset;
    if (from >= m_size)
        from -= m_size;
    const std::uint32_t first = std::min(count, m_size - from);
    std::memcpy(destination, m_storage.get() + from, first);
    std::memcpy(destination + first, m_storage.get(), count - first);
}

std::uint32_t CRingBuffer::CopyOut(char* destination) const
{
    if (!destination)
        return 0;
    CopyHeld(destination, 0, m_count);
    destination[m_count] = '\0';
    return m_count;
}

std::uint32_t CRingBuffer::FindLine(char terminator) const
{
    const std::uint8_t* base = m_storage.get();
    // Searches the stretch up to the storage end first, then the wrapped rest, so the oldest
    // terminator wins. Locate has already ruled out missing storage.
    const std::uint32_t first = std::min(m_count, m_size - m_read);
    if (const void* hit = std::memchr(base + m_read, terminator, first))
        return static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(hit) - (base + m_read)) + 1;
    if (const void* hit = std::memchr(base, terminator, m_count - first))
        return first + static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(hit) - base) + 1;
    return 0;
}

bool CRingBuffer::Locate(char terminator, std::uint32_t largest, std::uint32_t& offset,
                         std::uint32_t& length, std::uint32_t& taken) const
{
    if (!m_storage || m_count == 0)
        return false;
    if (largest == 0 || largest > m_size)
        largest = m_size;
    if (terminator != '\0') {
        // An unfinished line stays held, so a later write can complete it.
        taken = FindLine(terminator);
        if (taken == 0)
            return false;
        // A line too long for the caller loses its beginning, never its terminator.
        length = std::min(taken, largest);
        // A line of 10 bytes with largest 4 gives length 4 and offset 6, while taken stays 10.
        offset = taken - length;
    } else {
        length = taken = std::min(largest, m_count);
        offset = 0;
    }
    return true;
}

std::uint32_t CRingBuffer::Read(char* destination, char terminator, std::uint32_t largest,
                                bool peek)
{
    if (!destination)
        return 0;
    // Set before the search, so a read that finds nothing still leaves an empty text.
    destination[0] = '\0';
    std::uint32_t offset = 0, length = 0, taken = 0;
    if (!Locate(terminator, largest, offset, length, taken))
        return 0;
    CopyHeld(destination, offset, length);
    destination[length] = '\0';
    // Consume comes after the copy because it moves m_read, from which CopyHeld counts.
    Consume(taken, peek);
    return length;
}

std::uint32_t CRingBuffer::Read(std::string& destination, char terminator,
                                std::uint32_t largest, bool peek)
{
    destination.clear();
    std::uint32_t offset = 0, length = 0, taken = 0;
    if (!Locate(terminator, largest, offset, length, taken))
        return 0;
    destination.resize(length);
    CopyHeld(destination.data(), offset, length);
    Consume(taken, peek);
    return length;
}

void CRingBuffer::Consume(std::uint32_t count, bool peek)
{
    if (peek || count == 0 || m_count == 0)
        return;
    if (count >= m_count) {
        Clear();
        return;
    }
    m_read = (m_read + count) % m_size;
    m_count -= count;
}
