#pragma once
// Timing a passage along one of the library's routes, for the route sheet's planning and best
// departure pages: the same leg timing as the program's planner (routes/PassagePlan.h: the
// stream sources, the course to steer and the speed made good), written into the library's
// route point fields, and the texts those pages show.
//
// Times are seconds on the universal-time scale (GetUtcSeconds: the pickers and the times shown
// are UTC; the streams are met at the same instants as the live display's), speeds knots, sets degrees towards which the stream runs.
// A leg no heading can stem is timed as taking no time, with a course to steer and a gain of
// 0, and listed, so the later legs still show times; a passage with such a leg is never
// offered as the best departure. A speed not above 0 times nothing (the result says so).

#include <string>
#include <vector>

#include "libs/tessaly/Route.h"
#include "routes/PassagePlan.h"

namespace tessaly {

struct PlanResult {
    bool timed = false;       // false: no points, or the speed is not above 0
    double arrival = 0.0;     // at the last point
    double totalTime = 0.0;   // seconds
    double totalGain = 0.0;   // percent against still water
    std::vector<int> unstemmableLegs;  // 1-based
    // 1-based: automatic tides knew no stream there (the leg is timed as in still water; its
    // TidalSet, TidalDrift, CourseToSteer and TidalGain are kNoValue).
    std::vector<int> unknownStreamLegs;
};

// Times every leg of `work` (the page's working copy) into its points' LegStartTime,
// LegEndTime, CourseToSteer, TidalDiamond, TidalSet, TidalDrift and TidalGain.
PlanResult ComputePlan(CRoute& work, const PassagePlanInput& input);

// The arrival for a departure, the streams taken from `streams` whatever the tide mode; the
// route is not changed.
struct ArrivalTiming {
    double arrival = 0.0;
    bool stemmable = true;
    int unknownStreamLegs = 0;  // timed in still water: no stream is known there
};
ArrivalTiming ComputeArrival(const CRoute& route, double departure, double speedKnots, const LegStreamSource& streams);

// The 25 departures from 12 hours before to 12 hours after the planned one, hourly.
struct DepartureRow {
    double departure = 0.0;
    double arrival = 0.0;
    bool stemmable = true;
    int unknownStreamLegs = 0;
    std::string texts[6];  // departure date, time, arrival date, time, duration days, time
};
struct DepartureSearch {
    static constexpr int kRows = 25;
    std::vector<DepartureRow> rows;
    int best = -1;  // the shortest stemmable passage, the earliest on a tie; -1 none
    // As the program's table: rows with a leg of unknown stream are marked; with no stream
    // known on any leg the planned departure is offered.
    bool someStreamUnknown = false;
    bool noStreamKnown = false;
};
// Nothing (no rows) without a stream source or with a speed not above 0: there is no tide to
// time the legs with, and the page then shows its note instead of the table.
DepartureSearch SearchDepartures(const CRoute& route, double plannedDeparture, double speedKnots,
                                 const LegStreamSource& streams);

// A time span: "%dd %s" with the whole days and the time of day of the rest from a day on,
// else the time of day ("%02d:%02d"); negative spans as 0.
std::string FormatTimeSpan(double seconds);

}  // namespace tessaly
