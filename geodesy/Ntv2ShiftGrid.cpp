#include "geodesy/Ntv2ShiftGrid.h"

#include "geodesy/GeodesyConstants.h"
#include "geodesy/GeodesyFileLimits.h"
#include "geodesy/SharedFileCache.h"
#include "platform/Files.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <cstdio>
#include <algorithm>
#include <map>
#include <mutex>

#include <sys/stat.h>

namespace {

using geodesy::kArcSecond;

// Header records, by offset of the 8-byte key within their header; the value follows it.
//   overview: NUM_OREC 0, NUM_SREC 16, NUM_FILE 32, GS_TYPE 48, VERSION 64, SYSTEM_F 80
//             (or DATUM_F), SYSTEM_T 96 (or DATUM_T), MAJOR_F 112, MINOR_F 128, MAJOR_T 144, MINOR_T 160
//   sub-grid: SUB_NAME 0, PARENT 16, CREATED 32, UPDATED 48, S_LAT 64, N_LAT 80,
//             E_LONG 96, W_LONG 112, LAT_INC 128, LONG_INC 144, GS_COUNT 160
struct Field {
    std::size_t offset;
    const char* key;
};
constexpr Field kNumORec{0, "NUM_OREC"}, kNumSRec{16, "NUM_SREC"}, kNumFile{32, "NUM_FILE"}, kGsType{48, "GS_TYPE "},
    kVersion{64, "VERSION "}, kSystemF{80, "SYSTEM_F"}, kSystemT{96, "SYSTEM_T"}, kMajorF{112, "MAJOR_F "},
    kMinorF{128, "MINOR_F "}, kMajorT{144, "MAJOR_T "}, kMinorT{160, "MINOR_T "};
constexpr Field kSubName{0, "SUB_NAME"}, kParent{16, "PARENT  "}, kCreated{32, "CREATED "},
    kUpdated{48, "UPDATED "}, kSLat{64, "S_LAT   "}, kNLat{80, "N_LAT   "}, kELong{96, "E_LONG  "},
    kWLong{112, "W_LONG  "}, kLatInc{128, "LAT_INC "}, kLongInc{144, "LONG_INC"}, kGsCount{160, "GS_COUNT"};

std::uint64_t LittleEndian(const unsigned char* p, int bytes)
{
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

class Header {
public:
    explicit Header(const unsigned char* bytes) : bytes_(bytes) {}
    bool HasKey(const Field& f) const { return std::memcmp(bytes_ + f.offset, f.key, 8) == 0; }
    std::int32_t Int(const Field& f) const
    {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(LittleEndian(bytes_ + f.offset + 8, 4)));
    }
    double Double(const Field& f) const { return std::bit_cast<double>(LittleEndian(bytes_ + f.offset + 8, 8)); }
    std::string Text(const Field& f) const { return std::string(reinterpret_cast<const char*>(bytes_ + f.offset + 8), 8); }
    std::string Trimmed(const Field& f) const
    {
        std::string t = Text(f);
        while (!t.empty() && (t.back() == ' ' || t.back() == '\0'))
            t.pop_back();
        return t;
    }

private:
    const unsigned char* bytes_;
};

float LittleEndianFloat(const unsigned char* p)
{
    return std::bit_cast<float>(static_cast<std::uint32_t>(LittleEndian(p, 4)));
}

template <class T>
std::shared_ptr<T> Fail(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return nullptr;
}

// Reads one sub-grid header and its nodes from the stream. `remaining` is the number of bytes
// the file holds after the header, so that no count in the file makes us allocate more than
// the file can fill. Empty reason on success.
std::string ReadSubGrid(std::FILE* in, std::uintmax_t remaining, Ntv2ShiftGrid& grid,
                        const Ntv2File::StopRequest& stop)
{
    unsigned char block[Ntv2ShiftGrid::kSubGridHeaderSize];
    if (std::fread(block, 1, sizeof block, in) != sizeof block)
        return "sub-grid header cut short";
    const Header h(block);
    for (const Field& f : {kSubName, kParent, kCreated, kUpdated, kSLat, kNLat, kELong, kWLong, kLatInc, kLongInc,
                           kGsCount})
        if (!h.HasKey(f))
            return std::string("not an NTv2 sub-grid: no ") + f.key;
    grid.name = h.Trimmed(kSubName);
    grid.parent = h.Trimmed(kParent);
    grid.created = h.Text(kCreated);
    grid.updated = h.Text(kUpdated);
    grid.southLat = h.Double(kSLat);
    grid.northLat = h.Double(kNLat);
    grid.eastLon = h.Double(kELong);
    grid.westLon = h.Double(kWLong);
    grid.latInc = h.Double(kLatInc);
    grid.lonInc = h.Double(kLongInc);
    const std::int32_t count = h.Int(kGsCount);

    // Limits within the globe, spacings positive, and the node count the limits imply.
    constexpr double kMaxSeconds = 360 * 3600.0;
    for (double v : {grid.southLat, grid.northLat, grid.eastLon, grid.westLon, grid.latInc, grid.lonInc})
        if (!std::isfinite(v) || std::fabs(v) > kMaxSeconds)
            return "limits out of range";
    if (!(grid.latInc > 0) || !(grid.lonInc > 0) || !(grid.northLat > grid.southLat) || !(grid.westLon > grid.eastLon))
        return "limits or spacings out of order";
    const double columns = std::round((grid.westLon - grid.eastLon) / grid.lonInc) + 1;
    const double rows = std::round((grid.northLat - grid.southLat) / grid.latInc) + 1;
    if (columns * rows != static_cast<double>(count) || columns < 2 || rows < 2)
        return "node count does not match the limits";
    grid.columns = static_cast<int>(columns);
    grid.rows = static_cast<int>(rows);

    // The nodes must all be there before anything is allocated for them.
    if (remaining < static_cast<std::uintmax_t>(count) * Ntv2ShiftGrid::kRecordSize)
        return "nodes cut short";
    grid.nodes.resize(static_cast<std::size_t>(count));
    // Read a row at a time, asking between rows whether to stop.
    std::vector<unsigned char> row(static_cast<std::size_t>(grid.columns) * Ntv2ShiftGrid::kRecordSize);
    std::size_t next = 0;
    for (int r = 0; r < grid.rows; ++r) {
        if (stop && stop())
            return "stopped";
        if (std::fread(row.data(), 1, row.size(), in) != row.size())
            return "nodes cut short";
        for (int c = 0; c < grid.columns; ++c) {
            const unsigned char* p = row.data() + static_cast<std::size_t>(c) * Ntv2ShiftGrid::kRecordSize;
            grid.nodes[next++] = {LittleEndianFloat(p), LittleEndianFloat(p + 4)};
        }
    }
    return {};
}

}  // namespace

std::shared_ptr<const Ntv2File> Ntv2File::Load(const std::string& path, std::string* error, const StopRequest& stop)
{
    WholeRead opened = WholeRead::Missing;
    const ReadingFile in = OpenFileWithin(path, geodesy::kMaxNtv2GridBytes, geodesy::kNtv2Grid, &opened);
    if (opened == WholeRead::Refused)
        return Fail<const Ntv2File>(error, "larger than an NTv2 grid file may be");
    struct stat info {};
    if (!in || ::fstat(::fileno(in.get()), &info) != 0)
        return Fail<const Ntv2File>(error, "cannot open " + path);
    const auto fileSize = static_cast<std::uintmax_t>(info.st_size);
    unsigned char block[Ntv2ShiftGrid::kOverviewSize];
    if (std::fread(block, 1, sizeof block, in.get()) != sizeof block)
        return Fail<const Ntv2File>(error, "header cut short");
    const Header h(block);
    // The records are read by position. Only the counts that give the file its layout must
    // carry their keys: writers name the datum and ellipsoid records differently (the Swiss
    // grids say DATUM_F and DATUM_T where others say SYSTEM_F and SYSTEM_T).
    for (const Field& f : {kNumORec, kNumSRec, kNumFile, kGsType})
        if (!h.HasKey(f))
            return Fail<const Ntv2File>(error, std::string("not an NTv2 file: no ") + f.key);
    if (h.Int(kNumORec) != 11 || h.Int(kNumSRec) != 11 || h.Int(kNumFile) < 1)
        return Fail<const Ntv2File>(error, "not an NTv2 file: header record counts");
    if (h.Text(kGsType) != "SECONDS ")
        return Fail<const Ntv2File>(error, "shifts not in seconds");

    auto file = std::make_shared<Ntv2File>();
    file->version = h.Text(kVersion);
    file->systemF = h.Trimmed(kSystemF);
    file->systemT = h.Trimmed(kSystemT);
    file->majorF = h.Double(kMajorF);
    file->minorF = h.Double(kMinorF);
    file->majorT = h.Double(kMajorT);
    file->minorT = h.Double(kMinorT);
    const std::int32_t subGrids = h.Int(kNumFile);
    // Each sub-grid takes at least its header and four nodes.
    constexpr std::uintmax_t kSmallestSubGrid = Ntv2ShiftGrid::kSubGridHeaderSize + 4 * Ntv2ShiftGrid::kRecordSize;
    if (static_cast<std::uintmax_t>(subGrids) * kSmallestSubGrid > fileSize)
        return Fail<const Ntv2File>(error, "sub-grid count larger than the file");
    file->subGrids.resize(static_cast<std::size_t>(subGrids));
    for (Ntv2ShiftGrid& grid : file->subGrids) {
        if (stop && stop())
            return Fail<const Ntv2File>(error, "stopped");
        const auto position = static_cast<std::uintmax_t>(::ftello(in.get())) + Ntv2ShiftGrid::kSubGridHeaderSize;
        const std::uintmax_t remaining = fileSize > position ? fileSize - position : 0;
        const std::string reason = ReadSubGrid(in.get(), remaining, grid, stop);
        if (!reason.empty())
            return Fail<const Ntv2File>(error, reason);
        grid.majorF = file->majorF;
        grid.minorF = file->minorF;
        grid.majorT = file->majorT;
        grid.minorT = file->minorT;
    }
    return file;
}

std::shared_ptr<const Ntv2File> Ntv2File::LoadShared(const std::string& path, std::string* error,
                                                     const StopRequest& stop)
{
    static SharedFileCache<Ntv2File> cache;
    if (!platform::FindIgnoringCase(path))
        return Fail<const Ntv2File>(error, "cannot open " + path);
    return cache.Get(path, [&](const std::string& p) { return Load(p, error, stop); });
}

std::shared_ptr<const Ntv2ShiftGrid> Ntv2ShiftGrid::Load(const std::string& path, std::string* error)
{
    auto file = Ntv2File::Load(path, error);
    // The first sub-grid, kept alive by the whole file.
    return file ? std::shared_ptr<const Ntv2ShiftGrid>(file, &file->subGrids.front()) : nullptr;
}

std::shared_ptr<const Ntv2ShiftGrid> Ntv2ShiftGrid::LoadShared(const std::string& path, std::string* error)
{
    auto file = Ntv2File::LoadShared(path, error);
    return file ? std::shared_ptr<const Ntv2ShiftGrid>(file, &file->subGrids.front()) : nullptr;
}

namespace {

// Cell of a position: row, column and the fractions across it; false outside every cell.
struct Cell {
    int row, column;
    double fx, fy;
};

bool FindCell(const Ntv2ShiftGrid& g, double lat, double lon, Cell& cell)
{
    // A position given in whole seconds on the southern or eastern limit may come back from
    // radians a rounding below it; it is still on the limit.
    constexpr double kEdge = 1e-7;  // arc-seconds, 3 micrometres
    double y = lat / kArcSecond - g.southLat;
    double x = -lon / kArcSecond - g.eastLon;  // positive west
    if (y < 0 && y > -kEdge)
        y = 0;
    if (x < 0 && x > -kEdge)
        x = 0;
    if (!(y >= 0) || !(x >= 0))
        return false;
    const double row = std::floor(y / g.latInc), column = std::floor(x / g.lonInc);
    // The northern row and the western column have no cell beyond them.
    if (row > g.rows - 2 || column > g.columns - 2)
        return false;
    cell = {static_cast<int>(row), static_cast<int>(column), x / g.lonInc - column, y / g.latInc - row};
    return true;
}

// The shifts (arc-seconds, longitude positive west) interpolated within a cell.
void Bilinear(const Ntv2ShiftGrid& g, const Cell& c, double& latShift, double& lonShift)
{
    const std::size_t columns = static_cast<std::size_t>(g.columns);
    const std::size_t i = static_cast<std::size_t>(c.column) + static_cast<std::size_t>(c.row) * columns;
    const Ntv2ShiftGrid::Node& n00 = g.nodes[i];
    const Ntv2ShiftGrid::Node& n10 = g.nodes[i + 1];
    const Ntv2ShiftGrid::Node& n01 = g.nodes[i + columns];
    const Ntv2ShiftGrid::Node& n11 = g.nodes[i + columns + 1];
    auto bilinear = [&](float Ntv2ShiftGrid::Node::*shift) {
        const double lower = n00.*shift + (n10.*shift - n00.*shift) * c.fx;
        const double upper = n01.*shift + (n11.*shift - n01.*shift) * c.fx;
        return lower + (upper - lower) * c.fy;
    };
    latShift = bilinear(&Ntv2ShiftGrid::Node::latShift);
    lonShift = bilinear(&Ntv2ShiftGrid::Node::lonShift);
}

}  // namespace

bool Ntv2ShiftGrid::Contains(double lat, double lon) const
{
    Cell cell;
    return FindCell(*this, lat, lon, cell);
}

bool Ntv2ShiftGrid::InterpolateShift(double& lat, double& lon) const
{
    Cell c;
    if (!FindCell(*this, lat, lon, c))
        return false;
    double latShift = 0, lonShift = 0;
    Bilinear(*this, c, latShift, lonShift);
    lat += latShift * kArcSecond;
    lon -= lonShift * kArcSecond;
    return true;
}

bool Ntv2ShiftGrid::ShiftAt(double latSec, double lonWestSec, double& latShift, double& lonWestShift) const
{
    const double y = (latSec - southLat) / latInc, x = (lonWestSec - eastLon) / lonInc;
    if (!(y >= 0) || !(x >= 0) || y > rows - 1 || x > columns - 1)
        return false;
    // The last cell serves the northern row and the western column (far fraction 1).
    const double row = std::min(std::floor(y), rows - 2.0), column = std::min(std::floor(x), columns - 2.0);
    const Cell c{static_cast<int>(row), static_cast<int>(column), x - column, y - row};
    Bilinear(*this, c, latShift, lonWestShift);
    return true;
}
