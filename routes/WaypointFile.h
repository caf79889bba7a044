#pragma once
// The waypoint database files: the binary database ("WPT"), the text export and import, and
// the CSV export of names and positions.
//
// Binary database (integers and doubles little-endian, texts Windows-1252 bytes without
// terminator):
//   0  32  header: the writing program's version text, padded with zero bytes (not checked)
//   32  4  int32 count N
//   36 ..  N waypoint records
// Waypoint record: int32 length and bytes of the name, of the description (CR LF kept) and of
// the file path text, then the 72-byte block below. The same record is the point record of
// the route database.
//
// The database is read whole and every length and count is checked against the bytes that
// remain; it is written whole to a temporary file that replaces the old file only when
// complete, so a crash mid-save leaves the old or the new database.

#include <functional>
#include <string>
#include <string_view>

#include "routes/DatabaseBytes.h"
#include "routes/Waypoint.h"

class CWaypointList;
namespace routes {
struct ImportReport;
}

// Results of the database files.
enum DatabaseFileResult : int {
    kFileOk = 1,
    kFileNoMemory = -1,
    kFileCannotOpen = -11,
    kFileBadBanner = -17,
    kFileShort = -18,
    kFileCannotDelete = -19,
};

// The smallest waypoint record: three empty texts and the block.
inline constexpr std::size_t kMinWaypointRecordBytes = 12 + 72;

// Offsets of the 72-byte fixed block of a waypoint record.
namespace wptblock {
inline constexpr std::size_t kSize = 72;
inline constexpr std::size_t kReservedSize = 24;  // 0..23: zeros, ignored when reading
inline constexpr std::size_t kLongitude = 24;     // double, radians
inline constexpr std::size_t kLatitude = 32;      // double, radians
inline constexpr std::size_t kLabelMode = 40;     // int32 0..3
inline constexpr std::size_t kSymbol = 44;        // int32 -1..31
inline constexpr std::size_t kFlags = 48;         // uint32
inline constexpr std::size_t kDisplay = 52;       // byte 0 or 1
inline constexpr std::size_t kArrivalCircle = 53; // byte 0 or 1; 54..55 reserved
inline constexpr std::size_t kIndex = 56;         // int32, 1-based; 60..63 reserved
inline constexpr std::size_t kArrivalRadius = 64; // double, nautical miles
}  // namespace wptblock

class CWaypointFile {
public:
    CWaypointFile() = default;
    virtual ~CWaypointFile() = default;

    // Appends the records of a binary database to the list (the list is not emptied). A
    // file cut short keeps the records read before the cut and gives -18.
    int ReadDatabase(const std::string& path, CWaypointList& list);
    // One record; -18 (the waypoint unchanged) when it does not read whole. A symbol of 32 or
    // more becomes 6.
    int ReadRecord(routes::ByteReader& file, CWaypoint& waypoint);
    // The list as a binary database; an empty list deletes the file (-19 when it cannot).
    [[nodiscard]] int WriteDatabase(const std::string& path, const CWaypointList& list);
    int WriteRecord(std::string& file, const CWaypoint& waypoint);
    // Merges a text export into the list: lines whose waypoint has the same name and position
    // as one in the list are skipped. -17 for a short banner or missing version line. Lines
    // that hold no waypoint are passed over; `report`, when given, says how many waypoints
    // were read and where each line that could not be read is.
    int ImportText(const std::string& path, CWaypointList& list, routes::ImportReport* report = nullptr);
    [[nodiscard]] int ExportText(const std::string& path, const CWaypointList& list);

    // The bytes WriteDatabase and ExportText write, and how many WriteDatabase writes.
    static std::string DatabaseBytes(const CWaypointList& list);
    static std::size_t DatabaseSize(const CWaypointList& list);
    // Whether the list's database stays within what its reader takes; when it would not, the
    // refusal is said naming `path` (where the database goes) and nothing is written.
    static bool DatabaseFits(const std::string& path, const CWaypointList& list);
    static std::string ExportBytes(const CWaypointList& list);
};

// Scans one text line into the waypoint; `converted` is the number of the 10 fields read.
// The waypoint is assigned only when all 10 were. Texts longer than their fields (name 256,
// description 4095, file path 259) are cut. Returns 1.
int ParseWaypointLine(std::string_view line, CWaypoint& waypoint, int& converted);
// Whether a line reads as a waypoint (all 10 fields).
bool ReadsAsWaypointLine(std::string_view line);
// One text line with its line feed.
void FormatWaypointLine(const CWaypoint& waypoint, std::string& line);
// The bytes of one waypoint record.
std::size_t WaypointRecordSize(const CWaypoint& waypoint);
// One CSV line "name,dd,mm.mmmm,N,ddd,mm.mmmm,E" with CR LF.
std::string FormatWaypointCsvLine(const CWaypoint& waypoint);
// The same line for any named position.
std::string FormatPositionCsvLine(const std::string& name, const tagXY& position);

// Deletes the database file of an empty list: 1 when it is gone or never existed, -19 when it
// stays.
int DeleteDatabaseFile(const std::string& path);
// Saves a database file or export whole (-11 when it cannot be written); an empty list
// deletes the file instead. Bytes past `mostBytes`, the most the file's reader takes
// (routes/DatabaseLimits.h), are not written: the refusal is said by the file's name, kind and
// figures, the file keeps what it held, and the result is routes::kFileRefused.
[[nodiscard]] int SaveDatabaseFile(const std::string& path, bool emptyList, const std::function<std::string()>& bytes,
                     std::uint64_t mostBytes, const FileKind& kind);
