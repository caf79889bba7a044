#pragma once
// NADCON: latitude and longitude shifts between NAD27, NAD83 and HPGN by bilinear
// interpolation in pairs of published grid files, ".las" (latitude shifts) and ".los"
// (longitude shifts, positive west), both in arc-seconds, one pair per area.
//
// The datum holds two areas: area 1 for the NAD27 transformations, filled from the five NAD27
// areas, and area 2 for the HPGN ones, filled from the 46 state areas. An area is loaded when
// a position falls outside the one already loaded. Grid files are read once per process and
// shared by every area that uses them.
//
// Positions are degrees, longitude east positive (negative in the Americas; a longitude east
// of Greenwich is taken as the same meridian west of it). The shift is the bilinear
// interpolation of the format, exact to the float precision of the files (about 1e-7 ");
// the inverse iterates it to 1e-9 degree.

#include "foundation/RunningStats.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The grid header as stored (little-endian, 96 bytes).
struct NadconHeader {
    std::string identifier;  // 56 characters, trailing blanks removed
    std::string program;     // 8 characters, trailing blanks removed
    std::int32_t columns = 0, rows = 0, nz = 0;  // NC, NR, NZ
    float xMin = 0, dx = 0, yMin = 0, dy = 0, angle = 0;  // degrees

    // The values two grids of one area must share.
    bool SameGrid(const NadconHeader& o) const
    {
        return columns == o.columns && rows == o.rows && nz == o.nz && xMin == o.xMin && dx == o.dx &&
               yMin == o.yMin && dy == o.dy && angle == o.angle;
    }
};

// One grid file read: its header, statistics over its non-zero values, and the values,
// row by row from the south, each row from the west.
struct NadconGridFile {
    NadconHeader header;
    RunningStatsDef stats;
    std::vector<float> values;
};

// One loaded area.
struct NadconAreaDef {
    std::string description;  // from the area table, or "Not Selected"
    std::string filePrefix;   // file name without extension, e.g. "CONUS"; empty when none
    NadconHeader header;      // as read from the ".las" file
    RunningStatsDef latStats, lonStats;
    std::shared_ptr<const NadconGridFile> latGrid, lonGrid;  // shared per process

    bool IsLoaded() const { return latGrid && lonGrid; }
    // Strictly inside the outer rows and columns.
    bool Contains(double lat, double lon) const;
};

// One row of an area table.
struct NadconAreaEntry {
    const char* description;
    const char* prefix;
};
extern const std::vector<NadconAreaEntry> kNadconNad27Areas;  // 5 rows, searched in order
extern const std::vector<NadconAreaEntry> kNadconHpgnAreas;   // 46 rows, searched in order

inline constexpr const char* kNadconNotSelected = "Not Selected";
inline constexpr const char* kNadconFolder = "Nadcon";  // in "MyData"

// MyData's "Nadcon" folder (found or created); empty when there is no MyData.
std::string NadconFolder();

// Reads the grid file `path` into the area: which 0 the latitude grid (its header becomes the
// area's), 1 the longitude grid (its header must match the area's; a mismatch frees the area's
// grids). False when the file is missing, short or not a grid.
bool ReadNadconGrid(const std::string& path, NadconAreaDef& area, int which);
// Frees the area's grids and reads "<folder><prefix>.las" and ".los"; true when both were read.
bool LoadNadconArea(const std::string& prefix, NadconAreaDef& area, const std::string& folder = NadconFolder());
// Walks the HPGN table and keeps the first area whose grids hold the position; false, with
// the description "Not Selected", when none does.
bool FindNadconArea(double lat, double lon, NadconAreaDef& area, const std::string& folder = NadconFolder());
// The shifted position for datum row 0-5 (rows 0 and 1 search the NAD27 table, the others
// the HPGN table). False, with 0, 0, when no area holds the position.
bool NadconForward(double& outLat, double& outLon, NadconAreaDef& area, int datumRow, double lat, double lon,
                   const std::string& folder = NadconFolder());
// The position whose forward shift gives the input, within 1e-9 degree in at most 10 rounds.
// False, with 0, 0, when a round leaves the areas or the iteration does not settle.
bool NadconInverse(double& outLat, double& outLon, NadconAreaDef& area, int datumRow, double lat, double lon,
                   const std::string& folder = NadconFolder());
// Zeroes the header and frees both grids.
void FreeNadconGrids(NadconAreaDef& area);
// Empties both texts, zeroes both statistics and the header, frees both grids.
void ClearNadconArea(NadconAreaDef& area);
