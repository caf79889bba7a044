#pragma once
// The boundary database files: the binary database ("BDY") and the text export and import.
//
// Binary database (integers and doubles little-endian, texts Windows-1252 bytes without
// terminator, a length of 0 for an empty text):
//   0  32  header: the writing program's version text padded with zero bytes (not checked)
//   32  4  int32 number of boundaries N, then N boundary records
// Boundary record: int32 length and bytes of the name, of the description, then the 24-byte
// block below, then its M mark records. Mark record: int32 length and bytes of the name, of
// the description, then the 32-byte block below. The console's alarm state and the move
// tool's mark are not stored.
//
// The file is read whole and every length and count is checked against the bytes that remain,
// so a damaged file ends the read with -18 and never makes it allocate beyond the file. Saves
// go to a temporary file that replaces the old one only when complete.

#include <string>
#include <string_view>

#include "routes/Boundary.h"
#include "routes/DatabaseBytes.h"

class CBoundaryList;
namespace routes {
struct ImportReport;
}

namespace bdyblock {
inline constexpr std::size_t kSize = 24;
inline constexpr std::size_t kMarkCount = 0;     // int32
inline constexpr std::size_t kDisplay = 4;       // byte
inline constexpr std::size_t kFilled = 5;        // byte; 6..7 zero
inline constexpr std::size_t kFillStyle = 8;     // int32 -2..5
inline constexpr std::size_t kAlarmOnEntry = 12; // byte
inline constexpr std::size_t kLogAis = 13;       // byte; 14..15 zero
inline constexpr std::size_t kColour = 16;       // uint32 0x00BBGGRR
inline constexpr std::size_t kLabelFlags = 20;   // uint32
}  // namespace bdyblock

namespace bdymark {
inline constexpr std::size_t kSize = 32;
inline constexpr std::size_t kLabelMode = 0;  // int32
inline constexpr std::size_t kSymbol = 4;     // int32
inline constexpr std::size_t kFlags = 8;      // uint32; 12..15 zero
inline constexpr std::size_t kLongitude = 16; // double, radians
inline constexpr std::size_t kLatitude = 24;  // double, radians
}  // namespace bdymark

class CBoundaryFile {
public:
    // Replaces the list's boundaries with the database's. -11 when the file cannot be read (the
    // list unchanged); -18 when it is cut short or damaged (the list left empty).
    int ReadDatabase(const std::string& path, CBoundaryList& list);
    // One boundary record with its marks into the working boundary; -18 when it does not read
    // whole.
    int ReadRecord(routes::ByteReader& file, CBoundary& boundary);
    // An empty list deletes the file (-19 when it cannot); -11 when it cannot be written.
    [[nodiscard]] int WriteDatabase(const std::string& path, const CBoundaryList& list);
    // Replaces the list's boundaries with a text export's. Lines that do not parse are
    // skipped, and a boundary keeps the marks that do. -17 (the list unchanged) for a short
    // banner or a missing version line. `report`, when given, says how many boundaries were
    // read and where each line that could not be read (or a boundary short of its marks) is.
    int ImportText(const std::string& path, CBoundaryList& list, routes::ImportReport* report = nullptr);
    [[nodiscard]] int ExportText(const std::string& path, const CBoundaryList& list);

    static std::string DatabaseBytes(const CBoundaryList& list);
    // The bytes DatabaseBytes makes.
    static std::size_t DatabaseSize(const CBoundaryList& list);
    // Whether the list's database stays within what its reader takes; when it would not, the
    // refusal is said naming `path` (where the database goes) and nothing is written.
    static bool DatabaseFits(const std::string& path, const CBoundaryList& list);
    static std::string ExportBytes(const CBoundaryList& list);
};

// The text line of a boundary, and of a mark, each with its line feed.
std::string FormatBoundaryLine(const CBoundary& boundary);
// The boundaries a save or export writes: all but one being placed whose first mark still
// follows the mouse (CBoundary::IsStored).
int StoredBoundaryCount(const CBoundaryList& list);
std::string FormatBoundaryMarkLine(const BoundaryMarkDef& mark);
// Scans a boundary line: true when all 10 fields were read; the boundary's settings and the
// number of marks that follow are set then.
bool ParseBoundaryLine(std::string_view line, CBoundary& boundary, int& markCount);
// Scans a mark line: true when all 7 fields were read.
bool ParseBoundaryMarkLine(std::string_view line, BoundaryMarkDef& mark);
