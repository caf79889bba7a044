#pragma once
// The texts of the route sheet's passage planning page: the columns of a tide mode, the
// alternating waypoint and leg rows of a computed plan, and the arrival and totals fields.

#include <string>
#include <vector>

#include "libs/tessaly/PassagePlanning.h"

class CMagVar;
class CMagHdgDevnGraph;

namespace tessaly {

struct PlanningTable {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;  // 2n - 1 for n points
    std::string arrivalDate, arrivalTime, totalTime, tidalGain;
};

// The columns of a tide mode: "Leg" ... "Bearing", then "Course\nTo Steer" (modes 1 and 2),
// the four tidal columns (mode 2), "Date", "Time", "Leg Time" and an empty last one.
std::vector<std::string> PlanningColumns(int tideMode);

// The table of a plan computed into `work`. Without a usable speed the times cannot be known:
// the date and time of the departure show on the first row, every other time and the totals
// "n/a".
PlanningTable MakePlanningTable(const CRoute& work, int tideMode, const PlanResult& result, double departure,
                                CMagVar* magVar, const CMagHdgDevnGraph* deviation);

// "%+.1lf%" of a gain.
std::string FormatGain(double percent);

}  // namespace tessaly
