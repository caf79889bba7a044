#pragma once
// A list's rows written as a comma-separated file that spreadsheets and CSV readers take back
// cell for cell.
//
// Cells are Windows-1252 bytes. A cell holding a comma, a double quote, a line break or
// leading or trailing blanks is quoted, its quotes doubled, so what the user typed survives a
// round trip; no cell is cut. A cell that a spreadsheet would run as a formula (text beginning
// with "=", "+", "-" or "@" that is not a number) gets a leading apostrophe, so names taken
// from imported files cannot run anything when the file is opened. There is no header line;
// lines end CR LF.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/TextCells.h"

using CsvRows = std::vector<std::vector<std::string>>;

// One cell as written in the file.
std::string CsvCell(std::string_view cell);
// The whole file.
std::string FormatCsv(const CsvRows& rows);
// The file a list exported to `path` goes to: the path's folder and title with the extension
// "CSV", whatever extension the path had.
std::string CsvPathFor(std::string_view path);
// Writes the rows to CsvPathFor(path), replacing an older file only when everything was
// written. False when the file cannot be written (the older file is then intact). A file past
// the CSV limit is refused and said by its name and figures (SaveCsvFile); `refused` (when
// given) tells that refusal from a failed write, which the caller says.
[[nodiscard]] bool ExportRowsToCsv(std::string_view path, const CsvRows& rows, bool* refused = nullptr);
// The same of a table of text cells, every row `columns` cells wide (its missing cells empty).
std::string FormatCsv(const CTextCells& cells, int columns);
[[nodiscard]] bool ExportRowsToCsv(std::string_view path, const CTextCells& cells, int columns);
