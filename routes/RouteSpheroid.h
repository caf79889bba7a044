#pragma once
// The ellipsoid of route legs, corridors and location: WGS 84 with the exact geodesic
// (Karney), so leg values agree with GeodSolve to nanometres at any leg length.

#include "geodesy/Spheroid.h"

const CSpheroid& RouteSpheroid();
