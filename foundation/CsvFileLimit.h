#pragma once
// The comma-separated files the program writes for the user (lists, routes, waypoints and
// boundaries exported, the import dialogs' own table saved) and reads back when the user
// imports one: one limit for both, so that the program never writes a file its own import
// refuses.

#include "foundation/FileReadLimit.h"

#include <cstdint>
#include <string>
#include <string_view>

// A day's track at one row a second is 86,400 rows; the widest rows the program exports (a
// route's table: number, name, position, course, distance and times, some 200 bytes) make
// 17 MB of them, and a name and two coordinates a row some 5 MB. 32 MiB holds the first twice
// over. The import keeps every row of the file as cells while it shows them (about twice the
// file's bytes), so the limit also bounds what a file takes before anything is imported.
inline constexpr std::uint64_t kMostCsvFileBytes = std::uint64_t{32} << 20;
// What a table of rows keeps for a row besides its cells (where it starts, the view's row) is
// a dozen bytes, so a file of one-byte lines would cost many times its bytes: an import or a
// preview takes a file of at most this many lines and refuses one of more by name, before a
// row is kept. It is some twenty days of a track at a row a second, and a file of marks (name,
// latitude and longitude, 29 bytes a line) at the byte limit has 1.2 million.
inline constexpr std::uint64_t kMostCsvFileLines = std::uint64_t{1} << 21;
inline constexpr FileKind kCsvImportFile{"CSV import file", "Nothing of it is imported; the file is left as it is."};
inline constexpr FileKind kCsvWrittenFile{"CSV file", ""};

// Writes `bytes` to `path`, replacing an older file only when everything was written. Bytes
// past kMostCsvFileBytes are refused before anything is written, said by the file's name and
// the figures; false then, or when the file could not be written (the older file is intact
// either way). `refused` (when given) tells a refusal, already said, from a failed write, which
// the caller says.
[[nodiscard]] bool SaveCsvFile(const std::string& path, std::string_view bytes, bool* refused = nullptr);
