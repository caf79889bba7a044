#pragma once
// NTv2 grid-shift files: the overview header, every sub-grid with its nodes, and the bilinear
// interpolation of the format. Grids are large and never change once read, so every owner of
// the same file shares one copy per process (LoadShared, LoadSharedFile).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Ntv2ShiftGrid {
public:
    // The overview header and one sub-grid header, eleven 16-byte records each.
    static constexpr std::size_t kOverviewSize = 176;
    static constexpr std::size_t kSubGridHeaderSize = 176;
    static constexpr std::size_t kHeaderSize = kOverviewSize + kSubGridHeaderSize;
    static constexpr std::size_t kRecordSize = 16;  // four little-endian 32-bit floats

    struct Node {
        float latShift;  // arc-seconds, north positive
        float lonShift;  // arc-seconds, west positive
    };

    // Reads the file and keeps its first sub-grid (a file of one sub-grid such as OSTN15's).
    // Null with a reason in `error` when the file cannot be used.
    static std::shared_ptr<const Ntv2ShiftGrid> Load(const std::string& path, std::string* error = nullptr);
    // The same, shared with every other owner of the same unchanged file in this process.
    static std::shared_ptr<const Ntv2ShiftGrid> LoadShared(const std::string& path, std::string* error = nullptr);

    // True when the position (radians) lies in a cell of the grid: from the southern and
    // eastern limits up to, but not on, the northern and western ones, where a cell would
    // lack its far corners.
    bool Contains(double lat, double lon) const;
    // Applies the bilinearly interpolated shift to the position (radians). False, with the
    // position unchanged, outside the grid's cells.
    bool InterpolateShift(double& lat, double& lon) const;
    // The interpolated shifts (arc-seconds, longitude positive west) at a position in
    // arc-seconds (longitude positive west) anywhere within the limits, the northern and
    // western ones included: a node on them takes the last cell with its far fraction 1, which
    // gives the same value as the node itself. False outside the limits.
    bool ShiftAt(double latSec, double lonWestSec, double& latShift, double& lonWestShift) const;

    // Sub-grid header: name and parent (PARENT "NONE" for a top-level grid), both without
    // trailing blanks, and the two dates as stored.
    std::string name, parent, created, updated;
    // Overview values: semi-axes of the source and target ellipsoids (m).
    double majorF = 0, minorF = 0, majorT = 0, minorT = 0;
    // Limits and spacings (arc-seconds, longitudes positive west).
    double southLat = 0, northLat = 0, eastLon = 0, westLon = 0, latInc = 0, lonInc = 0;
    int columns = 0, rows = 0;
    std::vector<Node> nodes;  // row by row from the south, each row from the east westwards
};

// A whole NTv2 file: the overview header and every sub-grid, in file order.
struct Ntv2File {
    std::string version;           // VERSION, as stored
    std::string systemF, systemT;  // SYSTEM_F, SYSTEM_T without trailing blanks
    double majorF = 0, minorF = 0, majorT = 0, minorT = 0;
    std::vector<Ntv2ShiftGrid> subGrids;

    // Asked between sub-grids and every few thousand nodes; true stops the reading.
    using StopRequest = std::function<bool()>;

    // Reads every sub-grid, checking every count and limit against the format and the bytes
    // the file holds. Null with a reason in `error` when the file cannot be used or the
    // reading was stopped.
    static std::shared_ptr<const Ntv2File> Load(const std::string& path, std::string* error = nullptr,
                                                const StopRequest& stop = {});
    // The same, shared with every other owner of the same unchanged file in this process: a
    // large grid is read once however many datums and charts use it.
    static std::shared_ptr<const Ntv2File> LoadShared(const std::string& path, std::string* error = nullptr,
                                                      const StopRequest& stop = {});
};
