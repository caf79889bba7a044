#pragma once
// The ellipsoid of route legs, corridors and location: the program's WGS 84 ellipsoid with
// its normal-section geodesic series. Against GeodSolve (routes/testdata/route_legs.txt) leg
// distances agree within 4 mm up to 2,500 km and 0.2 m at 5,000 km; bearings within 0.0001
// degree up to 200 km (also near a pole), 0.002 degree up to 2,500 km and 0.01 degree at
// 5,000 km. It computes a leg about fifteen times faster than the exact geodesic, which keeps
// the loading of a large route database (every leg is recomputed) within its budget.

#include "geodesy/Spheroid.h"

const CSpheroid& RouteSpheroid();
