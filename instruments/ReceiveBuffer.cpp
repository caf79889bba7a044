#include "instruments/ReceiveBuffer.h"

#include <algorithm>

CReceiveBuffer::CReceiveBuffer(std::uint32_t size)
{
    m_ring.Allocate(size);
}

void CReceiveBuffer::Write(std::string_view bytes)
{
    if (bytes.empty()) return;
    std::lock_guard guard(m_lock);
    const std::uint64_t size = m_ring.Size();
    const std::uint64_t taken = std::min<std::uint64_t>(bytes.size(), size);
    const std::uint64_t held = m_ring.GetCount();
    // The ring keeps only the first Size() bytes of a longer chunk and overwrites the oldest.
    m_lostBytes += (bytes.size() - taken) + (held + taken > size ? held + taken - size : 0);
    m_ring.Write(bytes.data(), static_cast<std::uint32_t>(taken));
}

bool CReceiveBuffer::ReadLine(std::string& line)
{
    std::lock_guard guard(m_lock);
    // The whole line first (up to the ring's size), then cut from the front.
    if (m_ring.Read(line, '\n', 0) == 0) return false;
    if (line.size() > kLongestLine) {
        line.erase(0, line.size() - kLongestLine);
        ++m_cutLines;
    }
    return true;
}

std::string CReceiveBuffer::ReadAll()
{
    std::lock_guard guard(m_lock);
    std::string all;
    m_ring.Read(all, '\0', 0);
    return all;
}

void CReceiveBuffer::Clear()
{
    std::lock_guard guard(m_lock);
    m_ring.Clear();
}

std::uint32_t CReceiveBuffer::Count() const
{
    std::lock_guard guard(m_lock);
    return m_ring.GetCount();
}

std::uint32_t CReceiveBuffer::Size() const
{
    std::lock_guard guard(m_lock);
    return m_ring.Size();
}

std::uint64_t CReceiveBuffer::LostBytes() const
{
    std::lock_guard guard(m_lock);
    return m_lostBytes;
}

std::uint64_t CReceiveBuffer::CutLines() const
{
    std::lock_guard guard(m_lock);
    return m_cutLines;
}
