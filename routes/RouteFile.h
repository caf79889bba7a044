#pragma once
// The route database files: the binary database ("RTE", format 1 written and read, format 3
// read only) and the text export and import.
//
// Format 1 (integers and doubles little-endian, texts Windows-1252 without terminator):
//   32 bytes header: the writing program's version text padded with zeros; its first
//      character, the digit 1, marks the format
//   int32 N, then N route records:
//      int32 length + name, int32 length + description (CR LF kept),
//      the 32-byte route block (rteblock below), int32 M, M waypoint records (WaypointFile.h)
//   int32 N again, then N 24-byte corridor blocks (corblock below) in route order
// Format 3: header beginning with the digit 3, 68 bytes skipped, then 336-byte point records
// to the end of the file (fmt3 below); the file is one rhumb-line route named after it.
//
// Leg values are not stored: they are recomputed as the points are appended.

#include <memory>
#include <string>
#include <string_view>

#include "routes/DatabaseBytes.h"
#include "routes/WaypointFile.h"

class CRoute;
class CRouteList;

namespace rteblock {
inline constexpr std::size_t kSize = 32;
inline constexpr std::size_t kDisplay = 0;          // byte 0 or 1
inline constexpr std::size_t kShowLegLabels = 1;    // byte 0 or 1; 2..3 reserved
inline constexpr std::size_t kSailingMethod = 4;    // int32 0 great circle, 1 rhumb line
inline constexpr std::size_t kCrossTrackTolerance = 8;  // double, nautical miles
inline constexpr std::size_t kNormalColour = 16;    // uint32 Windows colour
inline constexpr std::size_t kActiveColour = 20;    // uint32 Windows colour
inline constexpr std::size_t kLineWidth = 24;       // uint16
inline constexpr std::size_t kSpare = 26;           // uint16; 28..31 reserved
}  // namespace rteblock

namespace corblock {
inline constexpr std::size_t kSize = 24;
inline constexpr std::size_t kShow = 0;         // byte 0 or 1
inline constexpr std::size_t kSpareBytes = 1;   // the route's three spare corridor bytes
inline constexpr std::size_t kColour = 4;       // uint32 Windows colour
inline constexpr std::size_t kPortWidth = 8;    // double, metres
inline constexpr std::size_t kStarboardWidth = 16;  // double, metres
// What a route gets when the file holds no corridor block for it.
inline constexpr std::uint32_t kDefaultColour = 0x0000FF;
inline constexpr double kDefaultWidth = 1000.0;
}  // namespace corblock

namespace fmt3 {
inline constexpr std::size_t kSkippedAfterHeader = 68;
inline constexpr std::size_t kRecordSize = 336;
inline constexpr std::size_t kName = 17;       // zero-terminated within the record
inline constexpr std::size_t kLongitude = 280; // double, radians
inline constexpr std::size_t kLatitude = 288;  // double, radians
}  // namespace fmt3

class CRouteFile {
public:
    CRouteFile() = default;
    virtual ~CRouteFile() = default;

    // Empties the list, then reads format 1 or 3. -11 for a file that cannot be opened or
    // whose header is neither format. A file cut short keeps the routes read before the cut
    // and gives -18.
    int ReadDatabase(const std::string& path, CRouteList& list);
    int ReadRouteRecord(routes::ByteReader& file, CRoute& route);
    // An empty list deletes the file (-19 when it cannot).
    [[nodiscard]] int WriteDatabase(const std::string& path, const CRouteList& list);
    // Appends the route's record to the bytes of a database being made; nothing can fail.
    void WriteRouteRecord(std::string& file, const CRoute& route);
    // Empties the list and imports the text export; all or nothing: a route that cannot be
    // read whole (or one the count announces and the file ends before) imports none (-18).
    // `report`, when given, says how many routes were read whole and where each other begins.
    int ImportText(const std::string& path, CRouteList& list, routes::ImportReport* report = nullptr);
    [[nodiscard]] int ExportText(const std::string& path, const CRouteList& list);

    static std::string DatabaseBytes(const CRouteList& list);
    // The bytes DatabaseBytes makes.
    static std::size_t DatabaseSize(const CRouteList& list);
    // Whether the list's database stays within what its reader takes; when it would not, the
    // refusal is said naming `path` (where the database goes) and nothing is written.
    static bool DatabaseFits(const std::string& path, const CRouteList& list);
    static std::string ExportBytes(const CRouteList& list);

private:
    int ReadFormat3(routes::ByteReader& file, const std::string& path, CRouteList& list);
};

// Scans a route line into the route (no points); `converted` is the number of the 12 fields
// read and `pointCount` the number of point lines that follow. Returns 1.
int ParseRouteLine(std::string_view line, CRoute& route, int& converted, int& pointCount);
// Whether a line reads as a route line (all 12 fields).
bool ReadsAsRouteLine(std::string_view line);
void FormatRouteLine(const CRoute& route, std::string& line);
// The routes a save or export writes: all but one being drawn whose only point still floats
// under the mouse (CRoute::IsStored).
int StoredRouteCount(const CRouteList& list);
