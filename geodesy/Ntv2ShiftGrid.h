#pragma once
// One grid of horizontal shifts read from an NTv2 grid-shift file (the first sub-grid), with
// the bilinear interpolation of the format. Grids are large and never change once read, so
// every owner of the same file shares one copy per process (LoadShared).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Ntv2ShiftGrid {
public:
    // The overview header and the first sub-grid header, eleven 16-byte records each.
    static constexpr std::size_t kHeaderSize = 352;
    static constexpr std::size_t kRecordSize = 16;  // four little-endian 32-bit floats

    struct Node {
        float latShift;  // arc-seconds, north positive
        float lonShift;  // arc-seconds, west positive
    };

    // Reads the file, checking every count and limit against the format and the bytes the
    // file holds. Null with a reason in `error` when the file cannot be used.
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

    // Header values: semi-axes of the source and target ellipsoids (m), limits and spacings
    // (arc-seconds, longitudes positive west).
    double majorF = 0, minorF = 0, majorT = 0, minorT = 0;
    double southLat = 0, northLat = 0, eastLon = 0, westLon = 0, latInc = 0, lonInc = 0;
    int columns = 0, rows = 0;
    std::vector<Node> nodes;  // row by row from the south, each row from the east westwards
};
