#pragma once
// Small helpers the notice readers share: whole-file reading, line splitting, problem texts
// that name the file and line, and substring taking that never runs off either end of a text
// (notice files are outside input, and their positions are found by searching in them).

#include "foundation/FileReadLimit.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Notice files (the notices index, their texts, the manual notices) hold some megabytes at
// most; one beyond this limit is damaged and refused unread, said by name and kept.
inline constexpr std::uint64_t kMostNoticeFileBytes = std::uint64_t{64} << 20;
inline constexpr FileKind kNoticeFile{"notices to mariners file",
                                      "The program goes on without what it holds and leaves the file as it is."};

// Notice files are read a line at a time, and a reader keeps a string or a notice for each
// line: a file of line ends alone would have a line for every byte. A notice line is some tens
// of bytes, so the byte limit holds about a million of them; a file with more is refused by name
// like one past the byte limit.
inline constexpr std::uint64_t kMostNoticeLines = std::uint64_t{1} << 20;

// The whole file; false when it cannot be opened, is beyond the limit of its kind or holds more
// than kMostNoticeLines lines.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::uint64_t mostBytes = kMostNoticeFileBytes,
                   const FileKind& kind = kNoticeFile);

// The lines of a text, each without its LF and a CR before it. A last line without LF counts;
// an empty text has no lines.
std::vector<std::string> SplitNoticeLines(std::string_view bytes);

// "<path>, line <n>: <what>."
std::string NoticeLineProblem(std::string_view path, int line, std::string_view what);

// The text from `start` on, and `count` characters from `start`, clamped to the text: a start
// before 0 counts from 0, a start past the end or a count of 0 or less gives an empty text.
std::string MidText(std::string_view text, long long start);
std::string MidText(std::string_view text, long long start, long long count);

// The text without blanks (spaces, tabs, CR, LF) at either end.
std::string TrimBlanks(std::string_view text);
