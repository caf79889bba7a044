/*
 * Turns rows of strings, or a table of text cells, into CSV text and saves it under the given path
 * with its extension replaced. Both forms of FormatCsv go through AppendCsvLine, which joins cells
 * already escaped by CsvCell, so the same quoting rules hold for either source.
 */
#include "controls/ListCsv.h"
#include "foundation/CsvFileLimit.h"

#include "foundation/FileHelpers.h"
#include "platform/Files.h"

#include <algorithm>
#include <cctype>

namespace {

// A plain decimal number ("-12.5", "+3", "-.5"), which no spreadsheet reads as a formula.
bool IsNumber(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    // A number needs a digit and at most one point: "-", "." and "-1.2.3" fail, and so does
    // "-1e5", which therefore gets the apostrophe.
    bool digits = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isdigit(c))
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

}  // namespace

std::string CsvCell(std::string_view cell)
{
    std::string text(cell);
    // The apostrophe goes in before the quoting test and so ends up inside the quotes: =A,B is
    // written as "'=A,B".
    if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@') && !IsNumber(text))
        text.insert(0, "'");
    const bool quote = text.find_first_of(",\"\r\n") != std::string::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote)
        return text;
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

namespace {

// One line of `count` cells, `cell(k)` giving the k-th.
template <class Cell>
void AppendCsvLine(std::string& out, std::size_t count, Cell cell)
{
    for (std::size_t k = 0; k < count; ++k) {
        if (k)
            out += ',';
        out += CsvCell(cell(k));
    }
    out += "\r\n";
}

}  // namespace

std::string FormatCsv(const CsvRows& rows)
{
    std::string out;
    for (const auto& row : rows)
        AppendCsvLine(out, row.size(), [&row](std::size_t k) { return std::string_view(row[k]); });
    return out;
}

std::string FormatCsv(const CTextCells& cells, int columns)
{
    std::string out;
    // A negative column count is taken as 0, which leaves one bare line break per row.
    for (int r = 0; r < cells.RowCount(); ++r)
        AppendCsvLine(out, static_cast<std::size_t>(std::max(columns, 0)),
                      [&cells, r](std::size_t k) { return cells.Cell(r, static_cast<int>(k)); });
    return out;
}

std::string CsvPathFor(std::string_view path)
{
    std::string folder;
    std::string title;
    std::string extension;
    // The folder comes back with its trailing separator, so the parts can simply be joined.
    SplitFilePath(path, folder, title, extension);
    return folder + title + ".CSV";
}

bool ExportRowsToCsv(std::string_view path, const CsvRows& rows, bool* refused)
{
    return SaveCsvFile(CsvPathFor(path), FormatCsv(rows), refused);
}

bool ExportRowsToCsv(std::string_view path, const CTextCells& cells, int columns)
{
    return SaveCsvFile(CsvPathFor(path), FormatCsv(cells, columns));
}
