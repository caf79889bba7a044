#pragma once
// Which catalogue chart a chart window shows for a position, and where a vessel-fixed window
// keeps its vessel: the heading sector chosen from the course over ground, with hysteresis so
// that a course wandering about a sector boundary does not make the chart jump back and forth.

#include "foundation/WindowPoint.h"

#include <string>

class CChartCatalogue;

namespace chartchoice {

// The four heading sectors; kNoSector before the first course is seen.
enum HeadingSector : int { kNoSector = 0, kEast = 1, kSouth = 2, kWest = 3, kNorth = 4 };

// The sector for a course over ground (radians, true; a negative course means unknown and
// counts as 0). The current sector is kept while the course stays within 10 degrees beyond its
// quarter (east 35-145, south 125-235, west 215-325, north 305-55); otherwise, and from
// kNoSector, the sector is chosen afresh: east above 45 and below 135, south 135 to 225, west
// above 225 and below 315, north for the rest.
int NextHeadingSector(int sector, double courseRadians);

// The window point that puts the vessel one sixth of the window behind the centre, so that the
// chart shows more of what lies ahead: moved right (east), down (south), left (west) or up
// (north) by a sixth of the window's width or height, rounded towards 0. Unchanged for
// kNoSector.
POINT AheadOfVessel(POINT vessel, int sector, int windowWidth, int windowHeight);

// The chart with the smallest scale number among the catalogue charts that contain the
// position (radians, longitude first), the first in catalogue order on a tie; empty when no
// chart contains it.
std::string LargestScaleChartAt(const CChartCatalogue& catalogue, const double* position);

// The chart a vessel-fixed window should show: among the charts holding the vessel, in
// catalogue order, those that also hold the look-ahead point (the end of the course
// predictor); of these the one with the smallest scale number, the first on a tie. Empty when
// no chart holds both.
std::string ChartForVessel(const CChartCatalogue& catalogue, const double* position, const double* lookAhead);

}  // namespace chartchoice
