#pragma once
// A data file kept in the settings format ("key = value" lines read back by position), read
// once from its first line to its last: each line is read from the file as it is asked for,
// so that the file's bytes are never held beside what its reader makes of them (a buoy
// database at its limit is 32 MiB of lines, and its buoys take about as much again). The
// typed reads are CConfigFile's, value for value.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/FileReadLimit.h"

class CConfigLineReader {
public:
    // Opens the file through the one reader within `mostBytes`: false when it is missing, cannot
    // be opened, or is refused (the refusal said by its name and kind). `result`, when given,
    // tells which: Missing when it could not be opened, Refused when the reader refused it.
    bool Open(const std::string& path, std::uint64_t mostBytes, const FileKind& kind, WholeRead* result = nullptr);

    // The next line without its end; false at the end of the file, after a read error, or when
    // the file has grown past its limit since it was opened (the refusal then said, and
    // nothing past the limit read).
    bool ReadString(std::string& line);

    // Each consumes one line (nothing at the end) and returns the default at the end of the
    // file or when the line holds no "=".
    std::int32_t ReadInt(std::int32_t def);
    double ReadDouble(double def);
    std::string ReadText(std::string_view def = {});  // one leading blank dropped, escapes undone

private:
    bool NextValue(std::string& value);

    ReadingFile file_;
    std::string path_;
    std::uint64_t mostBytes_ = 0;
    FileKind kind_ = kSettingsFile;
    std::uint64_t read_ = 0;
};
