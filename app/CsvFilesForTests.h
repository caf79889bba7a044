#pragma once
// For tests of the CSV import dialogs with files just under their limits: the files (lines of
// marks, lines of short fields, one long line), what their last line holds, and the figures
// printed for a table shown.
#include "foundation/CsvFileLimit.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

enum class CsvContent { kMarks, kShortFields, kOneLongLine, kOneLongCell };

struct CsvFileJustUnder {
    std::string bytes;                  // one byte or a few under the limit
    int lines = 0;
    std::vector<std::string> lastLine;  // the first fields of its last line
};

// Marks "WP000123,50.123456,-1.234567" (29 bytes a line), short fields "1,2,3" (6 bytes a
// line) or a single line of "1," (a spreadsheet row saved without its line ends), as many as
// stay under `limit` and within the most lines a CSV file may hold (short fields reach that
// at some 12 MB); or one mark whose comment takes the rest of the file (one long cell).
inline CsvFileJustUnder MakeCsvJustUnder(std::uint64_t limit, CsvContent content)
{
    CsvFileJustUnder file;
    const auto want = static_cast<std::size_t>(limit - 1);
    file.bytes.reserve(want);
    if (content == CsvContent::kOneLongCell) {
        // One mark whose fourth field (a comment) takes the rest of the file.
        file.bytes = "WP000001,50.123456,-1.234567,";
        file.bytes.append(want - file.bytes.size(), 'x');
        file.lines = 1;
        file.lastLine = {"WP000001", "50.123456", "-1.234567"};
        return file;
    }
    if (content == CsvContent::kOneLongLine) {
        while (file.bytes.size() + 2 <= want)
            file.bytes += "1,";
        file.lines = 1;
        file.lastLine = {"1", "1"};
        return file;
    }
    for (int i = 0;; ++i) {
        char line[64];
        if (content == CsvContent::kMarks)
            std::snprintf(line, sizeof line, "WP%06d,%.6f,%.6f\n", i, 50.0 + (i % 100000) * 1e-5,
                          -1.0 - (i % 100000) * 1e-5);
        else
            std::snprintf(line, sizeof line, "%d,2,3\n", 1 + i % 9);
        const std::string next = line;
        if (file.bytes.size() + next.size() > want || static_cast<std::uint64_t>(file.lines) == kMostCsvFileLines)
            break;
        file.bytes += next;
        file.lines = i + 1;
        file.lastLine = {next.substr(0, next.find(','))};
        if (content == CsvContent::kShortFields)
            file.lastLine.insert(file.lastLine.end(), {"2", "3"});
    }
    return file;
}

// The first line of a file, or its first bytes when it has no line end: what the dialog
// itself takes is measured with it.
inline std::string FirstLineOf(const std::string& bytes)
{
    const std::size_t end = bytes.find('\n');
    return end == std::string::npos ? bytes.substr(0, 8) : bytes.substr(0, end + 1);
}

// How a table showed: its size, the peak memory's growth and how long it took.
struct CsvTableShown {
    bool shown = false;
    long grownKb = 0;
    long long chosenToShownMs = 0;
    long long longestHeldMs = 0;  // the longest the event loop went without a turn
    int rows = 0;
    int columns = 0;
};

inline void PrintCsvTableFigures(const char* name, long fileBytes, const CsvTableShown& shown, long tableKb, long dialogKb)
{
    std::printf("[ figures  ] %s: %ld bytes, %d rows x %d columns shown, peak grew %ld kB for the table (%.2f x the "
                "file; the dialog itself %ld kB), shown %lld ms after the file was chosen, event loop held at most "
                "%lld ms\n",
                name, fileBytes, shown.rows, shown.columns, tableKb, tableKb * 1024.0 / static_cast<double>(fileBytes),
                dialogKb, shown.chosenToShownMs, shown.longestHeldMs);
    std::fflush(stdout);
}
