#pragma once
// The built-in reference ellipsoids, each with its EPSG ellipsoid code.

#include <array>

struct SpheroidEntry {
    const char* name;
    const char* remark;  // "" where the entry has none
    unsigned epsgCode;
    double a;  // metres
    double b;  // metres
    // Inverse flattening as stored; 0 where the entry is given by its two axes (1/f is then
    // a/(a-b)) and for the spheres (a == b).
    double invF;
};

// Entry 26 ("WGS 1984") is the default everywhere. Entries 39 and 44 carry the same name and
// remark; a search by name and remark finds 39.
extern const std::array<SpheroidEntry, 53> kSpheroidTable;
