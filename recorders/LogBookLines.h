#pragma once
// A logbook file read for its viewer: the file is read a piece at a time to find where each line
// starts, and a line's text is read from the file only when it is shown. A logbook at its limit
// (CLogBook::kMostFileBytes) has some fifteen million lines; the viewer keeps four bytes for each
// (and its table eight more) and never the file's text. A file with more lines than the
// logbook ever writes within its limit (line ends alone would give a line for every byte, a
// billion rows the table cannot hold) is refused by name like a file past the limit.

#include "foundation/FileReadLimit.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CLogBookLines {
public:
    // The most of a line read for showing (a note the user wrote may be long; a damaged file
    // may have no line ends).
    static constexpr std::size_t kMostShownLineBytes = 4096;
    // The most lines a logbook is shown with. Every line the logbook writes holds a date, a time
    // and two positions of twelve decimals, some 66 bytes at the least: its limit holds fewer
    // than sixteen million of them. With what the table keeps for each row, a file with the
    // most lines takes some 200 MB to show.
    static constexpr std::size_t kMostLines = std::size_t{1} << 24;

    // Reads where the lines of the file start, within the logbook's limits of bytes and lines
    // (a file past either is refused, said once per file and run, and nothing of it kept). The
    // lines written after this are not among them.
    WholeRead Open(const std::string& path);
    std::size_t Count() const { return starts_.size(); }
    // Line `i` without its line end, at most kMostShownLineBytes of it; empty when it cannot be
    // read.
    std::string Line(std::size_t i) const;

private:
    ReadingFile file_;
    // Where each line starts; the logbook's limit is below 4 GiB.
    std::vector<std::uint32_t> starts_;
    std::uint64_t end_ = 0;  // the bytes read
};
