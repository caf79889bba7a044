#pragma once
// The State Plane zone rows of the grid catalogue (StatePlaneZones.cpp, generated).

#include <cstddef>
#include <iterator>

namespace geodesy {

struct StatePlaneZone {
    const char* gridLabel;
    const char* zoneLabel;  // null: the table's common label
    int code;               // zone code of the coordinate system
    int variant;            // family 12: 0 TM, 1 Lambert, 2 TM, 3 oblique Mercator
    double lat0, lon0;      // degrees, west negative
    double parallel1, parallel2;  // degrees (Lambert zones)
    double falseEasting, falseNorthing;  // metres
    double scale;
};

extern const StatePlaneZone kStatePlane83TM[];
extern const StatePlaneZone kStatePlane83Lambert[];
extern const StatePlaneZone kStatePlane27[];
extern const std::size_t kStatePlane83TMCount;
extern const std::size_t kStatePlane83LambertCount;
extern const std::size_t kStatePlane27Count;

}  // namespace geodesy
