#include "geodesy/Nadcon.h"

#include "geodesy/GeodesyFileLimits.h"
#include "geodesy/SharedFileCache.h"

#include "foundation/DataFolders.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <cstdio>
#include <map>
#include <mutex>

#include <sys/stat.h>

const std::vector<NadconAreaEntry> kNadconNad27Areas = {
    {"Conterminous U S (lower 48 states)", "CONUS"},
    {"Alaska, incl. Aleutian Islands", "ALASKA"},
    {"St. Lawrence Is., Old Island Datum within Alaska", "STLRNC"},
    {"St. George Is., Old Island Datum within Alaska", "STGEORGE"},
    {"St. Paul Is., Old Island Datum within Alaska", "STPAUL"},
};

const std::vector<NadconAreaEntry> kNadconHpgnAreas = {
    {"Alabama", "ALHPGN"},
    {"Arkansas", "ARHPGN"},
    {"Arizona", "AZHPGN"},
    {"California (Above 37 degrees latitude)", "CNHPGN"},
    {"California  (Below 37 degrees latitude)", "CSHPGN"},
    {"Colorado", "COHPGN"},
    {"Florida", "FLHPGN"},
    {"Georgia", "GAHPGN"},
    {"Guam", "GUHPGN"},
    {"Hawaii", "HIHPGN"},
    {"Idaho-Montana (East of 113 degrees longitude)", "EMHPGN"},
    {"Idaho-Montana (West of 113 degrees longitude)", "WMHPGN"},
    {"Iowa", "IAHPGN"},
    {"Illinois", "ILHPGN"},
    {"Indiana", "INHPGN"},
    {"Kansas", "KSHPGN"},
    {"Kentucky", "KYHPGN"},
    {"Louisiana", "LAHPGN"},
    {"Maryland - Delaware", "MDHPGN"},
    {"Maine", "MEHPGN"},
    {"Michigan", "MIHPGN"},
    {"Minnesota", "MNHPGN"},
    {"Mississippi", "MSHPGN"},
    {"Missouri", "MOHPGN"},
    {"Nebraska", "NBHPGN"},
    {"Nevada", "NVHPGN"},
    {"New England", "NEHPGN"},
    {"New Jersey", "NJHPGN"},
    {"New Mexico", "NMHPGN"},
    {"New York", "NYHPGN"},
    {"North Dakota", "NDHPGN"},
    {"Ohio", "OHHPGN"},
    {"Oklahoma", "OKHPGN"},
    {"Puerto Rico-Virgin Isands", "PVHPGN"},
    {"Samoa (Eastern Islands)", "ESHPGN"},
    {"Samoa (Western Islands)", "WSHPGN"},
    {"South Dakota", "SDHPGN"},
    {"Tennessee", "TNHPGN"},
    {"Texas (East of 100 degrees longitude)", "ETHPGN"},
    {"Texas (West of 100 degrees longitude)", "WTHPGN"},
    {"Utah", "UTHPGN"},
    {"Virginia", "VAHPGN"},
    {"Washington-Oregon", "WOHPGN"},
    {"West Virginia", "WVHPGN"},
    {"Wisconsin", "WIHPGN"},
    {"Wyoming", "WYHPGN"},
};

namespace {

// Grid file layout (little-endian). The header record is padded to the length of a row
// record; each of the NR row records, south to north, is a 4-byte word and NC floats.
//   offset 0 size 56  identifier, blank-padded
//   offset 56 size 8  program, blank-padded
//   offset 64 size 4  NC (int32)     offset 68 size 4  NR     offset 72 size 4  NZ
//   offset 76 size 4  XMIN (float, degrees, east positive)    offset 80 size 4  DX
//   offset 84 size 4  YMIN (float, degrees)                   offset 88 size 4  DY
//   offset 92 size 4  ANGLE (float)
constexpr std::size_t kHeaderSize = 96;
constexpr int kMaxNodes = 50'000'000;  // far beyond any published area

std::uint32_t Word(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
float Float(const unsigned char* p)
{
    return std::bit_cast<float>(Word(p));
}
std::string Text(const unsigned char* p, std::size_t size)
{
    std::string t(reinterpret_cast<const char*>(p), size);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\0'))
        t.pop_back();
    return t;
}

std::shared_ptr<const NadconGridFile> ReadGridFile(const std::string& path)
{
    const ReadingFile in = OpenFileWithin(path, geodesy::kMaxNadconGridBytes, geodesy::kNadconGrid);
    unsigned char h[kHeaderSize];
    struct stat info {};
    if (!in || ::fstat(::fileno(in.get()), &info) != 0 || std::fread(h, 1, kHeaderSize, in.get()) != kHeaderSize)
        return nullptr;
    auto grid = std::make_shared<NadconGridFile>();
    NadconHeader& header = grid->header;
    header.identifier = Text(h + 0, 56);
    header.program = Text(h + 56, 8);
    header.columns = static_cast<std::int32_t>(Word(h + 64));
    header.rows = static_cast<std::int32_t>(Word(h + 68));
    header.nz = static_cast<std::int32_t>(Word(h + 72));
    header.xMin = Float(h + 76);
    header.dx = Float(h + 80);
    header.yMin = Float(h + 84);
    header.dy = Float(h + 88);
    header.angle = Float(h + 92);

    // One check of the shape against the bytes the file holds, before anything is allocated.
    const std::int64_t nc = header.columns, nr = header.rows;
    if (nc < 2 || nr < 2 || nc * nr > kMaxNodes || !(header.dx > 0) || !(header.dy > 0) ||
        !std::isfinite(header.xMin) || !std::isfinite(header.yMin))
        return nullptr;
    const std::int64_t recordSize = (nc + 1) * 4;
    if (recordSize < static_cast<std::int64_t>(kHeaderSize))
        return nullptr;  // the header would not fit its record
    if (static_cast<std::int64_t>(info.st_size) < recordSize * (nr + 1))
        return nullptr;

    grid->values.resize(static_cast<std::size_t>(nc * nr));
    std::vector<unsigned char> record(static_cast<std::size_t>(recordSize));
    if (::fseeko(in.get(), static_cast<off_t>(recordSize), SEEK_SET) != 0)
        return nullptr;
    for (std::int64_t row = 0; row < nr; ++row) {
        if (std::fread(record.data(), 1, record.size(), in.get()) != record.size())
            return nullptr;
        for (std::int64_t c = 0; c < nc; ++c) {
            const float v = Float(record.data() + 4 + 4 * c);
            grid->values[static_cast<std::size_t>(row * nc + c)] = v;
            if (v != 0)
                UpdateRunningStats(v, grid->stats);
        }
    }
    return grid;
}

// Every grid file read once per process while anyone holds it.
std::shared_ptr<const NadconGridFile> ReadSharedGridFile(const std::string& path)
{
    static SharedFileCache<NadconGridFile> cache;
    return cache.Get(path, ReadGridFile);
}

double Interpolate(const NadconGridFile& g, int i, int j, double fx, double fy)
{
    const std::size_t nc = static_cast<std::size_t>(g.header.columns);
    const std::size_t k = static_cast<std::size_t>(j) * nc + static_cast<std::size_t>(i);
    const double f00 = g.values[k], f10 = g.values[k + 1], f01 = g.values[k + nc], f11 = g.values[k + nc + 1];
    return f00 + (f10 - f00) * fx + (f01 - f00) * fy + (f11 - f10 - f01 + f00) * fx * fy;
}

// The cell (south-west node i, j) of a position inside the grid and the fractions across it.
// The cell is clamped to the last one: a position a rounding step below the north or east limit
// can give the index of the last row or column, whose cell would reach past the grid.
void GridCell(const NadconHeader& h, double lat, double lon, int& i, int& j, double& fx, double& fy)
{
    const double x = (lon - h.xMin) / h.dx, y = (lat - h.yMin) / h.dy;
    i = std::clamp(static_cast<int>(std::floor(x)), 0, h.columns - 2);
    j = std::clamp(static_cast<int>(std::floor(y)), 0, h.rows - 2);
    fx = std::clamp(x - i, 0.0, 1.0);
    fy = std::clamp(y - j, 0.0, 1.0);
}

void NotSelected(NadconAreaDef& area)
{
    FreeNadconGrids(area);
    area.description = kNadconNotSelected;
    area.filePrefix.clear();
}

// Makes the area hold the position for the datum row; false when no area does.
bool SelectArea(NadconAreaDef& area, int datumRow, double lat, double lon, const std::string& folder)
{
    if (area.IsLoaded() && area.Contains(lat, lon))
        return true;
    if (datumRow >= 2)
        return FindNadconArea(lat, lon, area, folder);
    for (const NadconAreaEntry& e : kNadconNad27Areas) {
        if (LoadNadconArea(e.prefix, area, folder) && area.Contains(lat, lon)) {
            area.description = e.description;
            area.filePrefix = e.prefix;
            return true;
        }
    }
    NotSelected(area);
    return false;
}

double WestOfGreenwich(double lon)
{
    return lon > 0 ? lon - 360 : lon;
}

}  // namespace

bool NadconAreaDef::Contains(double lat, double lon) const
{
    // Strict. The limits are worked in double precision from the header's values, the same way
    // as the cell of a position (GridCell), so a position inside always has a cell inside.
    const double yMax = static_cast<double>(header.yMin) + (header.rows - 1) * static_cast<double>(header.dy);
    const double xMax = static_cast<double>(header.xMin) + (header.columns - 1) * static_cast<double>(header.dx);
    return header.yMin < lat && lat < yMax && header.xMin < lon && lon < xMax;
}

std::string NadconFolder()
{
    std::string folder;
    if (!GetRedirectedFolder(folder, kMyDataFolder, kNadconFolder))
        FindDataFolder(folder, kMyDataFolder, kNadconFolder);
    return folder;
}

bool ReadNadconGrid(const std::string& path, NadconAreaDef& area, int which)
{
    auto grid = ReadSharedGridFile(path);
    if (!grid)
        return false;
    if (which == 0) {
        area.header = grid->header;
        area.latStats = grid->stats;
        area.latGrid = std::move(grid);
        return true;
    }
    if (!grid->header.SameGrid(area.header)) {
        FreeNadconGrids(area);
        return false;
    }
    area.lonStats = grid->stats;
    area.lonGrid = std::move(grid);
    return true;
}

bool LoadNadconArea(const std::string& prefix, NadconAreaDef& area, const std::string& folder)
{
    FreeNadconGrids(area);
    if (folder.empty() || prefix.empty())
        return false;
    if (!ReadNadconGrid(folder + prefix + ".las", area, 0))
        return false;
    if (!ReadNadconGrid(folder + prefix + ".los", area, 1)) {
        FreeNadconGrids(area);
        return false;
    }
    return true;
}

bool FindNadconArea(double lat, double lon, NadconAreaDef& area, const std::string& folder)
{
    for (const NadconAreaEntry& e : kNadconHpgnAreas) {
        if (LoadNadconArea(e.prefix, area, folder) && area.Contains(lat, lon)) {
            area.description = e.description;
            area.filePrefix = e.prefix;
            return true;
        }
    }
    NotSelected(area);
    return false;
}

bool NadconForward(double& outLat, double& outLon, NadconAreaDef& area, int datumRow, double lat, double lon,
                   const std::string& folder)
{
    outLat = outLon = 0;
    lon = WestOfGreenwich(lon);
    if (!std::isfinite(lat) || !std::isfinite(lon) || !SelectArea(area, datumRow, lat, lon, folder))
        return false;
    int i = 0, j = 0;
    double fx = 0, fy = 0;
    GridCell(area.header, lat, lon, i, j, fx, fy);
    outLat = lat + Interpolate(*area.latGrid, i, j, fx, fy) / 3600;
    outLon = lon - Interpolate(*area.lonGrid, i, j, fx, fy) / 3600;  // longitude shifts are positive west
    if (outLon < -180)
        outLon += 360;
    return true;
}

bool NadconInverse(double& outLat, double& outLon, NadconAreaDef& area, int datumRow, double lat, double lon,
                   const std::string& folder)
{
    outLat = outLon = 0;
    const double targetLon = WestOfGreenwich(lon);
    double guessLat = lat, guessLon = targetLon;
    for (int round = 0; round < 10; ++round) {
        double fLat, fLon;
        if (!NadconForward(fLat, fLon, area, datumRow, guessLat, guessLon, folder))
            return false;
        const double dLat = lat - fLat, dLon = targetLon - WestOfGreenwich(fLon);
        guessLat += dLat;
        guessLon += dLon;
        if (std::fabs(dLat) < 1e-9 && std::fabs(dLon) < 1e-9) {
            outLat = guessLat;
            outLon = guessLon < -180 ? guessLon + 360 : guessLon;
            return true;
        }
    }
    return false;
}

void FreeNadconGrids(NadconAreaDef& area)
{
    area.header = {};
    area.latGrid.reset();
    area.lonGrid.reset();
}

void ClearNadconArea(NadconAreaDef& area)
{
    area.description.clear();
    area.filePrefix.clear();
    area.latStats = {};
    area.lonStats = {};
    FreeNadconGrids(area);
}
