#pragma once
// The projection formulas of every (family, variant), selected by one table.

#include "geodesy/Grid.h"

namespace geodesy {

// What an inverse formula writes besides latitude and longitude.
enum InverseOutputs : unsigned {
    kWritesConvergence = 1,
    kWritesScale = 2,
    kWritesRadii = 4,  // sin phi, cos phi, rho and nu of the latitude found
    kWritesAll = 7,
};

struct ProjectionMethod {
    int family;
    int variant;  // -1: every variant
    void (CGrid::*forward)(const GeogPoint&, GridResult&) const;
    void (CGrid::*inverse)(double easting, double northing, GeogResult&) const;
    unsigned inverseWrites;
};

// The formula pair of a family and variant; null for a family that converts nothing.
const ProjectionMethod* FindProjectionMethod(int family, int variant);

}  // namespace geodesy
