#pragma once
// Points and point lists in the plane: grid metres, or radians of longitude (x) and latitude
// (y), as each owner states. Trails, boundaries, drift tracks, overlays and chart outlines
// all keep their vertices in a CXYArray.

#include <vector>

struct tagXY {
    double x = 0.0;
    double y = 0.0;

    friend bool operator==(const tagXY&, const tagXY&) = default;
};

struct tagXYZ {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    friend bool operator==(const tagXYZ&, const tagXYZ&) = default;
};

// A growable list of points. It is a std::vector in all but name, so that headers can
// forward-declare it ("class CXYArray;") and callers use the ordinary vector operations.
class CXYArray : public std::vector<tagXY> {
public:
    using std::vector<tagXY>::vector;
};
