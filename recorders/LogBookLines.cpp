/*
 * Indexes a log file by the offsets at which its lines start and fetches single lines on demand.
 * Open scans the file in pieces and keeps the offsets, the byte count and the open handle; Line
 * uses these to read one line back through the same handle. Until an Open succeeds there are no
 * lines, and Line gives an empty string.
 */
#include "recorders/LogBookLines.h"

#include "foundation/FileCountLimit.h"
#include "foundation/FileReadLimit.h"
#include "recorders/LogBook.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <unistd.h>

static_assert(CLogBook::kMostFileBytes <= UINT32_MAX, "a line's start is kept in 32 bits");

WholeRead CLogBookLines::Open(const std::string& path)
{
    file_.reset();
    starts_.clear();
    starts_.shrink_to_fit();
    end_ = 0;
    WholeRead result = WholeRead::Missing;
    ReadingFile file = OpenFileWithin(path, CLogBook::kMostFileBytes, CLogBook::kFileKind, &result);
    if (!file)
        return result;
    std::vector<char> piece(std::size_t{1} << 20);
    std::uint64_t read = 0;
    // Carried from piece to piece, so a line cut by a piece's end is entered once. A start is
    // entered only when a byte follows: "a\nb\n" gives 0 and 2, with no empty third line.
    bool lineStarts = true;
    for (;;) {
        const std::size_t got = std::fread(piece.data(), 1, piece.size(), file.get());
        if (got == 0)
            break;
        // A file that grows past the limit while it is read (a pipe in its place, a writer that
        // went on past it) keeps the lines within the limit.
        const std::size_t within = static_cast<std::size_t>(std::min<std::uint64_t>(got, CLogBook::kMostFileBytes - read));
        for (std::size_t at = 0; at < within;) {
            if (lineStarts) {
                if (starts_.size() == kMostLines) {
                    starts_.clear();
                    starts_.shrink_to_fit();
                    WithinCountLimit(path, kMostLines + 1, kMostLines, "lines", CLogBook::kFileKind);
                    return WholeRead::Refused;
                }
                starts_.push_back(static_cast<std::uint32_t>(read + at));
            }
            const void* feed = std::memchr(piece.data() + at, '\n', within - at);
            if (!feed) {
                lineStarts = false;
                break;
            }
            at = static_cast<std::size_t>(static_cast<const char*>(feed) - piece.data()) + 1;
            lineStarts = true;
        }
        read += within;
        if (within < got)
            break;
    }
    if (std::ferror(file.get())) {
        starts_.clear();
        starts_.shrink_to_fit();
        return WholeRead::Failed;
    }
    starts_.shrink_to_fit();
    end_ = read;
    file_ = std::move(file);
    return WholeRead::Read;
}

std::string CLogBookLines::Line(std::size_t i) const
{
    if (!file_ || i >= starts_.size())
        return {};
    const std::uint64_t start = starts_[i];
    // The last line has no successor and ends at the byte count taken by Open, so rows appended
    // later do not lengthen it.
    const std::uint64_t end = i + 1 < starts_.size() ? starts_[i + 1] : end_;
    std::string line(static_cast<std::size_t>(std::min<std::uint64_t>(end - start, kMostShownLineBytes)), '\0');
    // pread takes its own offset and leaves the stream's position alone; a short read shortens the
    // line, a failed one empties it.
    const ssize_t got = ::pread(::fileno(file_.get()), line.data(), line.size(), static_cast<off_t>(start));
    line.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}
