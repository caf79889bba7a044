/*
 * Reads a notice file whole within a byte and a line limit, cuts it into lines and builds messages
 * that name file and line. The line count in ReadWholeFile has to follow the same rule as
 * SplitNoticeLines, since it bounds how many strings the latter will create. The remaining
 * functions take substrings and trim blanks without running past the ends of a text.
 */
#include "charts/NoticeFiles.h"

#include "foundation/FileCountLimit.h"

#include <cstring>

bool ReadWholeFile(const std::string& path, std::string& bytes, std::uint64_t mostBytes, const FileKind& kind)
{
    if (ReadWholeFileWithin(path, mostBytes, kind, bytes) != WholeRead::Read)
        return false;
    // The lines as SplitNoticeLines cuts them: one for each line feed, and the last without one.
    std::uint64_t lines = 0;
    for (const char* at = bytes.data(); at < bytes.data() + bytes.size(); ++lines) {
        // Without a further line feed the rest is one last line: "a\nb" counts as two, "a\n" as
        // one.
        const void* feed = std::memchr(at, '\n', static_cast<std::size_t>(bytes.data() + bytes.size() - at));
        at = feed ? static_cast<const char*>(feed) + 1 : bytes.data() + bytes.size();
        if (lines > kMostNoticeLines)
            break;
    }
    if (!WithinCountLimit(path, lines, kMostNoticeLines, "lines", kind)) {
        // Swapping with an empty string gives the memory back, whereas clear would usually keep it
        // allocated.
        std::string().swap(bytes);
        return false;
    }
    return true;
}

std::vector<std::string> SplitNoticeLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos) end = bytes.size();
        // The test against start keeps a blank line from looking at the character before it. Only
        // one CR is removed, and blank lines stay in the result so that callers can number lines.
        if (end > start && bytes[end - 1] == '\r') --end;
        lines.emplace_back(bytes.substr(start, end - start));
        start = next;
    }
    return lines;
}

std::string NoticeLineProblem(std::string_view path, int line, std::string_view what)
{
    return std::string(path) + ", line " + std::to_string(line) + ": " + std::string(what) + ".";
}

std::string MidText(std::string_view text, long long start)
{
    return MidText(text, start, static_cast<long long>(text.size()));
}

std::string MidText(std::string_view text, long long start, long long count)
{
    const long long size = static_cast<long long>(text.size());
    if (start < 0) start = 0;
    if (start >= size || count <= 0) return {};
    // Compares with what is left rather than adding start and count, a sum that could overflow for
    // a huge count.
    if (count > size - start) count = size - start;
    return std::string(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count)));
}

std::string TrimBlanks(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    // A text of blanks alone ends here, before the length is worked out from two positions that do
    // not exist.
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return std::string(text.substr(first, last - first + 1));
}
