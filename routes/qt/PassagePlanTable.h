#pragma once
// The table of the passage planning page: a row per waypoint (name, latitude, longitude, and
// easting and northing when the datum has a grid) and between them a row per leg (number,
// distance, bearing), with the plan's columns: course to steer with tides, the diamond, set,
// drift and gain with automatic tides, then date, time and leg time.

#include <string>
#include <vector>

#include "routes/PassagePlan.h"

class CDatum;
class CMagHdgDevnGraph;
class CMagVar;
class CRoute;

struct PassagePlanTable {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    int distanceColumn = -1;
    int latitudeColumn = -1;
};

// `route` holds the plan written by ComputeLegTimes (when `result.timed`). `datum` null or
// without a grid: no easting and northing columns.
PassagePlanTable MakePassagePlanTable(const CRoute& route, const PassagePlanResult& result, int tideMode,
                                      CDatum* datum, CMagVar* magVar, const CMagHdgDevnGraph* deviation);

// A passage or leg time: "%dd %s" (whole days and the time of the rest) from a day on.
std::string FormatLegTime(double seconds);
// A tidal gain, "%+.1lf%%".
std::string FormatTidalGain(double percent);
