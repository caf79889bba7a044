#pragma once
// A raw log read for replay: its lines in file order, counted when it is opened and read a block
// at a time as they are played. A replay holds a block and a line of the log, whatever the log's
// size and however short its lines: a log at its limit of one-byte lines has a quarter of a
// billion of them, more than any table of lines could keep.
//
// Carriage returns and line feeds end a line; empty lines are dropped; a run of more than
// kLongestLine bytes without a line end (no instrument line is that long) is passed over and the
// lines after it kept.

#include "foundation/FileReadLimit.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CReplayLog {
public:
    static constexpr std::size_t kLongestLine = 4096;

    // A log without lines.
    CReplayLog() = default;
    // The lines of a log already in memory.
    explicit CReplayLog(std::string bytes);

    // Opens the log at `path` through the one reader (past `mostBytes` it is refused by name,
    // unread) and counts its lines. The lines written to it after this are not among them.
    // Anything else than Read leaves this log as it was.
    WholeRead Open(const std::string& path, std::uint64_t mostBytes, const FileKind& kind);

    std::size_t Count() const { return count_; }
    // The next line, without its line end; false after the last, or when the file no longer
    // holds what it held when it was opened.
    bool Next(std::string& line);
    // Back before the first line.
    void Rewind();

private:
    // Reads the next block; its size, 0 at the end.
    std::size_t Fill();
    // Counts the lines from the start; false on a read error.
    bool CountLines();

    ReadingFile file_;
    std::string bytes_;
    std::uint64_t end_ = 0;     // the bytes of the log as it was opened
    std::uint64_t offset_ = 0;  // the bytes taken into blocks so far
    std::vector<char> block_;
    std::size_t at_ = 0;
    std::size_t got_ = 0;
    std::size_t count_ = 0;
};
