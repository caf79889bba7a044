#pragma once
// What each database and exchange file of waypoints, routes and boundaries may hold, and their
// one read: the file's size is looked at before any of it is read, and a file past its kind's
// limit is refused unread, said once by its name and kind, and left as it is.

#include "foundation/FileReadLimit.h"

#include <cstdint>
#include <string>

namespace routes {

// The result of a read refused for the file's size: its refusal has been said already, so
// callers show no error box of their own for it.
inline constexpr int kFileRefused = -20;

// Each limit below is the most its reader takes and the most its writer writes: a save, an
// import or an export that would pass it is refused before anything is written, so that what
// the program writes its next start reads back.
//
// A waypoint record takes 84 bytes and its texts, some 95 with a short name: a survey's marks
// (the largest set of waypoints anyone keeps, some hundreds of thousands of soundings or
// fixes) stay under 32 MiB, which holds 350,000 of them.
inline constexpr std::uint64_t kMostWaypointDatabaseBytes = std::uint64_t{32} << 20;
// Each route point is a waypoint record, some 92 bytes with a short name: a year's track kept
// as a route (a fix every half minute at sea, a million points, some 92 MB) is the largest
// route database a user makes; 128 MiB holds it with room for longer names.
inline constexpr std::uint64_t kMostRouteDatabaseBytes = std::uint64_t{128} << 20;
// A boundary mark takes 48 bytes and its texts: a boundary taken from a detailed coastline
// shape runs to hundreds of thousands of marks; 64 MiB holds well over a million.
inline constexpr std::uint64_t kMostBoundaryDatabaseBytes = std::uint64_t{64} << 20;

// The text files the databases are exported to and imported from spell every value out: a
// record takes about twice its bytes in the database, so each text file may hold twice its
// database.
inline constexpr std::uint64_t kMostWaypointTextFileBytes = 2 * kMostWaypointDatabaseBytes;
inline constexpr std::uint64_t kMostRouteTextFileBytes = 2 * kMostRouteDatabaseBytes;
inline constexpr std::uint64_t kMostBoundaryTextFileBytes = 2 * kMostBoundaryDatabaseBytes;

inline constexpr FileKind kWaypointDatabase{
    "waypoint database",
    "The program goes on without these waypoints and leaves the file as it is; move it away to have "
    "the database saved again."};
inline constexpr FileKind kRouteDatabase{
    "route database",
    "The program goes on without these routes and leaves the file as it is; move it away to have the "
    "database saved again."};
inline constexpr FileKind kBoundaryDatabase{
    "boundary database",
    "The program goes on without these boundaries and leaves the file as it is; move it away to have "
    "the database saved again."};

inline constexpr FileKind kWaypointTextFile{"waypoint text file", "Nothing of it is imported; the file is left as it is."};
inline constexpr FileKind kRouteTextFile{"route text file", "Nothing of it is imported; the file is left as it is."};
inline constexpr FileKind kBoundaryTextFile{"boundary text file", "Nothing of it is imported; the file is left as it is."};

// A database of another program's layout opened to be imported: its records are those of the
// databases above, so their limits hold; what is refused is not imported.
inline constexpr FileKind kImportedWaypointDatabase{"waypoint database",
                                                    "Nothing of it is imported; the file is left as it is."};
inline constexpr FileKind kImportedRouteDatabase{"route database", "Nothing of it is imported; the file is left as it is."};
inline constexpr FileKind kImportedBoundaryDatabase{"boundary database",
                                                    "Nothing of it is imported; the file is left as it is."};

// A route position list (a cable's or a pipeline's surveyed positions, as comma-separated rows
// or an RLX route): a long cable route is surveyed at some ten thousand positions of about 100
// bytes; 100,000 rows of 160 bytes stay under 16 MiB, and twice that is the limit.
inline constexpr std::uint64_t kMostRoutePositionListBytes = std::uint64_t{32} << 20;
// Its reader keeps every line, and a point of some 250 bytes for each row with a position: a
// file of more lines than twice those 100,000 rows (a quarter of a million, with room for
// headers and blank lines) is refused by name before any is kept.
inline constexpr std::uint64_t kMostRoutePositionListLines = std::uint64_t{1} << 18;
inline constexpr FileKind kRoutePositionList{"route position list", "It is not loaded; the file is left as it is."};

// An RTZ route (XML): a waypoint with its leg takes some 400 bytes, so 10,000 waypoints (more
// than any voyage plan) stay under 4 MiB; 64 MiB leaves room for schedules and extensions.
inline constexpr std::uint64_t kMostRtzRouteBytes = std::uint64_t{64} << 20;
inline constexpr FileKind kRtzRouteFile{"RTZ route file", "The route is not loaded; the file is left as it is."};

// A PLN route: its header counts its waypoints in 16 bits, so its limit is the largest file
// the layout can describe (each reader works it out from its record size).
inline constexpr FileKind kPlnRouteFile{"PLN route file", "Nothing of it is loaded; the file is left as it is."};

// A route's point file of the route library (one line a point, some 60 bytes): 65,535 points
// stay under 4 MiB; four times that is the limit.
inline constexpr std::uint64_t kMostRoutePointFileBytes = std::uint64_t{16} << 20;
inline constexpr FileKind kRoutePointFile{
    "route point file",
    "The route is not loaded and the file is left as it is; move it away to have the route saved again."};

// A boundary's mark file of the route library (one line a mark, some 60 bytes): a boundary
// made from a detailed shape runs to tens of thousands of marks; a million stay under 64 MiB.
inline constexpr std::uint64_t kMostBoundaryMarkFileBytes = std::uint64_t{64} << 20;
inline constexpr FileKind kBoundaryMarkFile{
    "boundary mark file",
    "The boundary is not loaded and the file is left as it is; move it away to have the boundary saved again."};

// The list of a library database (one file name or path a line, under 300 bytes): 50,000
// entries (far more than any folder holds) stay under 16 MiB.
inline constexpr std::uint64_t kMostDatabaseListBytes = std::uint64_t{16} << 20;
// Its readers keep a title for every line and look for the file of each: a list of more lines
// than this (those 50,000 entries with room to spare) is refused by name before a title is
// kept or a file looked for.
inline constexpr std::uint64_t kMostDatabaseListLines = std::uint64_t{1} << 16;
inline constexpr FileKind kDatabaseList{
    "database list",
    "The database is not opened and the file is left as it is; move it away to have the list saved again."};

// Opens a database within its kind's limit, to be read a piece at a time (ByteReader): 1
// (kFileOk) with the file and its size, kFileRefused past the limit (said, nothing read), or
// -11 (kFileCannotOpen).
int OpenDatabaseFile(const std::string& path, std::uint64_t mostBytes, const FileKind& kind, ReadingFile& file,
                     std::size_t& size);

// Reads the file whole within its kind's limit: 1 (kFileOk) when `bytes` holds it,
// kFileRefused when it is past the limit, -11 (kFileCannotOpen) when it cannot be opened or read.
int ReadDatabaseBytes(const std::string& path, std::string& bytes, std::uint64_t mostBytes, const FileKind& kind);

}  // namespace routes
