#include "geodesy/Ntv2ShiftGrid.h"

#include "geodesy/GeodesyConstants.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

namespace {

using geodesy::kArcSecond;

// Header records, by offset of the 8-byte key; the value follows it.
//   overview: NUM_OREC 0, NUM_SREC 16, NUM_FILE 32, GS_TYPE 48, VERSION 64, SYSTEM_F 80,
//             SYSTEM_T 96, MAJOR_F 112, MINOR_F 128, MAJOR_T 144, MINOR_T 160
//   sub-grid: SUB_NAME 176, PARENT 192, CREATED 208, UPDATED 224, S_LAT 240, N_LAT 256,
//             E_LONG 272, W_LONG 288, LAT_INC 304, LONG_INC 320, GS_COUNT 336
struct Field {
    std::size_t offset;
    const char* key;
};
constexpr Field kNumORec{0, "NUM_OREC"}, kNumSRec{16, "NUM_SREC"}, kNumFile{32, "NUM_FILE"}, kGsType{48, "GS_TYPE "},
    kMajorF{112, "MAJOR_F "}, kMinorF{128, "MINOR_F "}, kMajorT{144, "MAJOR_T "}, kMinorT{160, "MINOR_T "},
    kSLat{240, "S_LAT   "}, kNLat{256, "N_LAT   "}, kELong{272, "E_LONG  "}, kWLong{288, "W_LONG  "},
    kLatInc{304, "LAT_INC "}, kLongInc{320, "LONG_INC"}, kGsCount{336, "GS_COUNT"};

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

private:
    const unsigned char* bytes_;
};

float LittleEndianFloat(const unsigned char* p)
{
    return std::bit_cast<float>(static_cast<std::uint32_t>(LittleEndian(p, 4)));
}

std::shared_ptr<const Ntv2ShiftGrid> Fail(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return nullptr;
}

}  // namespace

std::shared_ptr<const Ntv2ShiftGrid> Ntv2ShiftGrid::Load(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Fail(error, "cannot open " + path);
    unsigned char block[kHeaderSize];
    if (!in.read(reinterpret_cast<char*>(block), kHeaderSize))
        return Fail(error, "header cut short");
    const Header h(block);
    for (const Field& f : {kNumORec, kNumSRec, kNumFile, kGsType, kMajorF, kMinorF, kMajorT, kMinorT, kSLat, kNLat,
                           kELong, kWLong, kLatInc, kLongInc, kGsCount})
        if (!h.HasKey(f))
            return Fail(error, std::string("not an NTv2 file: no ") + f.key);
    if (h.Int(kNumORec) != 11 || h.Int(kNumSRec) != 11 || h.Int(kNumFile) < 1)
        return Fail(error, "not an NTv2 file: header record counts");
    if (h.Text(kGsType) != "SECONDS ")
        return Fail(error, "shifts not in seconds");

    auto grid = std::make_shared<Ntv2ShiftGrid>();
    grid->majorF = h.Double(kMajorF);
    grid->minorF = h.Double(kMinorF);
    grid->majorT = h.Double(kMajorT);
    grid->minorT = h.Double(kMinorT);
    grid->southLat = h.Double(kSLat);
    grid->northLat = h.Double(kNLat);
    grid->eastLon = h.Double(kELong);
    grid->westLon = h.Double(kWLong);
    grid->latInc = h.Double(kLatInc);
    grid->lonInc = h.Double(kLongInc);
    const std::int32_t count = h.Int(kGsCount);

    // Limits within the globe, spacings positive, and the node count the limits imply.
    constexpr double kMaxSeconds = 360 * 3600.0;
    for (double v : {grid->southLat, grid->northLat, grid->eastLon, grid->westLon, grid->latInc, grid->lonInc})
        if (!std::isfinite(v) || std::fabs(v) > kMaxSeconds)
            return Fail(error, "limits out of range");
    if (!(grid->latInc > 0) || !(grid->lonInc > 0) || !(grid->northLat > grid->southLat) ||
        !(grid->westLon > grid->eastLon))
        return Fail(error, "limits or spacings out of order");
    const double columns = std::round((grid->westLon - grid->eastLon) / grid->lonInc) + 1;
    const double rows = std::round((grid->northLat - grid->southLat) / grid->latInc) + 1;
    if (columns * rows != static_cast<double>(count) || columns < 2 || rows < 2)
        return Fail(error, "node count does not match the limits");
    grid->columns = static_cast<int>(columns);
    grid->rows = static_cast<int>(rows);

    // The nodes must all be there before anything is allocated for them.
    std::error_code sizeError;
    const auto fileSize = std::filesystem::file_size(path, sizeError);
    if (sizeError || fileSize < kHeaderSize + static_cast<std::uintmax_t>(count) * kRecordSize)
        return Fail(error, "nodes cut short");
    std::vector<unsigned char> records(static_cast<std::size_t>(count) * kRecordSize);
    if (!in.read(reinterpret_cast<char*>(records.data()), static_cast<std::streamsize>(records.size())))
        return Fail(error, "nodes cut short");
    grid->nodes.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < grid->nodes.size(); ++i) {
        const unsigned char* r = records.data() + i * kRecordSize;
        grid->nodes[i] = {LittleEndianFloat(r), LittleEndianFloat(r + 4)};
    }
    return grid;
}

std::shared_ptr<const Ntv2ShiftGrid> Ntv2ShiftGrid::LoadShared(const std::string& path, std::string* error)
{
    // A file is known by its path, size and modification time, so a grid replaced on disk
    // is read afresh; an entry lives while any owner holds the grid.
    struct Entry {
        std::uintmax_t size;
        std::filesystem::file_time_type time;
        std::weak_ptr<const Ntv2ShiftGrid> grid;
    };
    static std::mutex mutex;
    static std::map<std::string, Entry> cache;

    std::error_code e1, e2;
    const auto size = std::filesystem::file_size(path, e1);
    const auto time = std::filesystem::last_write_time(path, e2);
    if (e1 || e2)
        return Fail(error, "cannot open " + path);
    std::lock_guard lock(mutex);
    auto found = cache.find(path);
    if (found != cache.end() && found->second.size == size && found->second.time == time)
        if (auto grid = found->second.grid.lock())
            return grid;
    auto grid = Load(path, error);
    if (grid)
        cache[path] = {size, time, grid};
    return grid;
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
    const std::size_t i = static_cast<std::size_t>(c.column) + static_cast<std::size_t>(c.row) * columns;
    const Node& n00 = nodes[i];
    const Node& n10 = nodes[i + 1];
    const Node& n01 = nodes[i + columns];
    const Node& n11 = nodes[i + columns + 1];
    auto bilinear = [&](float Node::*shift) {
        const double lower = n00.*shift + (n10.*shift - n00.*shift) * c.fx;
        const double upper = n01.*shift + (n11.*shift - n01.*shift) * c.fx;
        return lower + (upper - lower) * c.fy;
    };
    lat += bilinear(&Node::latShift) * kArcSecond;
    lon -= bilinear(&Node::lonShift) * kArcSecond;
    return true;
}
