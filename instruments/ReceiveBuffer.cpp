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

bool CReceiveBuffer::AppendWhole(std::string_view bytes)
{
    if (bytes.size() > m_ring.Size() - m_ring.GetCount()) {
        ++m_dropped;
        m_droppedBytes += bytes.size();
        return false;
    }
    m_ring.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return true;
}

bool CReceiveBuffer::WriteWhole(std::string_view bytes)
{
    if (bytes.empty()) return true;
    std::lock_guard guard(m_lock);
    return AppendWhole(bytes);
}

void CReceiveBuffer::WriteLines(std::string_view bytes)
{
    std::lock_guard guard(m_lock);
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end == std::string_view::npos ? bytes.size() : end + 1);
        bytes.remove_prefix(piece.size());
        if (m_unfinished.empty() && end != std::string_view::npos && piece.size() <= kLongestLine) {
            AppendWhole(piece);  // the common case: a whole line in one chunk
            continue;
        }
        m_unfinished.append(piece);
        // Only the end of an over-long line is kept, so a stream without line feeds holds
        // no more than one line's worth.
        if (m_unfinished.size() > kLongestLine) {
            m_unfinished.erase(0, m_unfinished.size() - kLongestLine);
            m_unfinishedCut = true;
        }
        if (end == std::string_view::npos) break;
        if (m_unfinishedCut) ++m_cutLines;
        AppendWhole(m_unfinished);
        m_unfinished.clear();
        m_unfinishedCut = false;
    }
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
    m_unfinished.clear();
    m_unfinishedCut = false;
}

bool CReceiveBuffer::HasLine()
{
    std::lock_guard guard(m_lock);
    char first[2];
    // A peek of at most one byte of the first line: nothing is taken or copied beyond it.
    return m_ring.Read(first, '\n', 1, true) != 0;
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

std::uint64_t CReceiveBuffer::Dropped() const
{
    std::lock_guard guard(m_lock);
    return m_dropped;
}

std::uint64_t CReceiveBuffer::DroppedBytes() const
{
    std::lock_guard guard(m_lock);
    return m_droppedBytes;
}
