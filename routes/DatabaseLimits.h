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

// A waypoint record takes some 90 bytes and its texts: a database of 100,000 waypoints (more
// than any plotter or passage plan holds) stays under 32 MiB.
inline constexpr std::uint64_t kMostWaypointDatabaseBytes = std::uint64_t{32} << 20;
// Each route point is a waypoint record: 1,000 routes of 300 points stay under 64 MiB.
inline constexpr std::uint64_t kMostRouteDatabaseBytes = std::uint64_t{64} << 20;
// A boundary mark takes some 40 bytes; a boundary imported from a detailed shape runs to tens
// of thousands of marks: a database of a million marks stays under 64 MiB.
inline constexpr std::uint64_t kMostBoundaryDatabaseBytes = std::uint64_t{64} << 20;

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

// The text files the databases are exported to and imported from spell every value out: a
// record takes about twice its bytes in the database.
inline constexpr FileKind kWaypointTextFile{"waypoint text file", "Nothing of it is imported; the file is left as it is."};
inline constexpr FileKind kRouteTextFile{"route text file", "Nothing of it is imported; the file is left as it is."};
inline constexpr FileKind kBoundaryTextFile{"boundary text file", "Nothing of it is imported; the file is left as it is."};

// Reads the file whole within its kind's limit: 1 (kFileOk) when `bytes` holds it,
// kFileRefused when it is past the limit, -11 (kFileCannotOpen) when it cannot be opened or read.
int ReadDatabaseBytes(const std::string& path, std::string& bytes, std::uint64_t mostBytes, const FileKind& kind);

}  // namespace routes
