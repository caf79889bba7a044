#pragma once
// The 18-point hull outline of a vessel drawn to scale, from the distances of its position
// reference to the bow (a), stern (b), port (c) and starboard (d) in pixels: a pointed bow
// and rounded quarters. Points are in the hull's own frame (x to starboard, y towards the
// bow, origin at the reference point); the caller turns them by the vessel's direction.

#include <vector>

#include "foundation/XY.h"

std::vector<tagXY> BuildHullPolygon(double a, double b, double c, double d);
