#pragma once
// Timing a passage along a route: the time at every waypoint from a departure and a speed
// through the water, without tides, with one set and drift for the whole passage, or with the
// stream of the tidal diamond nearest each leg at the time the leg starts; and the best of 25
// hourly departures from twelve hours before to twelve hours after a planned one.
//
// Times are seconds on the universal-time scale (GetUtcSeconds, foundation/DateTime.h): a plan
// adds the legs' durations to its departure on a scale without daylight-saving jumps, meets the
// tide tables at the same instants as the live streams, and shows its times as UTC. Speeds knots, sets degrees towards
// which the stream runs. A nautical mile is 1852 m, so a plan does not depend on which
// latitude some other window last measured a minute of arc at.
//
// A leg is "unstemmable" when no heading makes good its track at the vessel's speed (a cross
// stream faster than the vessel, or a head stream at least as fast). Such a leg is timed as
// taking no time, so the times of the later legs are still shown, and the result lists it: a
// plan with an unstemmable leg is no plan to sail by.

#include <functional>
#include <string>
#include <vector>

#include "foundation/XY.h"

class CNP159;
class CRoute;
class CTidalDiamond;

inline constexpr double kMetresPerNauticalMile = 1852.0;
inline constexpr double kKnotsPerMetrePerSecond = 1.9438444924406046;

// The stream met on one leg.
struct LegStream {
    bool found = false;      // false: no stream is known on the leg (set and drift 0)
    std::string label;       // the diamond's label, also of one that knows no stream
    double setDegrees = 0.0;
    double driftKnots = 0.0;
};

// The stream for the leg from `from` to `to` (longitude x, latitude y, radians) at time `t` of
// the universal-time scale.
using LegStreamSource = std::function<LegStream(const tagXY& from, const tagXY& to, double t)>;

// The stream of the diamond nearest each leg (least sum of distances to its ends), computed for
// the leg's time on a copy of the diamond under the stream mutex, so the diamonds the chart
// shows keep the tidal-stream thread's values. A diamond not linked to its standard port knows
// no stream: the leg's stream is not found (it is unknown, not slack), with the diamond's label.
LegStreamSource NearestDiamondStreams(CTidalDiamond& diamonds, const CNP159& tides);

// How one leg goes at a speed through the water (knots) in a stream setting towards
// `setDegrees` at `drift` knots: the heading to steer (degrees) and the speed made good along
// the track. Not stemmable when no heading makes good the track, a head stream at least as
// fast as the vessel included.
struct LegTiming {
    bool stemmable = true;
    double courseToSteer = 0.0;  // degrees
    double speedMadeGood = 0.0;  // knots along the track
};
LegTiming TimeLegThroughStream(double trackDegrees, double speed, double setDegrees, double drift);

enum PassageTideMode : int { kPlanWithoutTides = 0, kPlanManualTides = 1, kPlanAutomaticTides = 2 };

struct PassagePlanInput {
    double departure = 0.0;
    int tideMode = kPlanWithoutTides;
    double speedKnots = 0.0;
    double manualSetRadians = 0.0;
    double manualDriftKnots = 0.0;
    LegStreamSource streams;  // for automatic tides
};

struct PassagePlanResult {
    bool timed = false;          // false when the speed is not above 0: nothing could be timed
    double arrival = 0.0;        // at the last waypoint
    double passageTime = 0.0;    // seconds
    double tidalGain = 0.0;      // percent, for the whole passage
    std::vector<int> unstemmableLegs;  // 1-based leg numbers
    std::vector<int> unknownStreamLegs;  // 1-based: automatic tides knew no stream there
};

// Writes the plan into the route's points: for the point at the start of each leg `value1` the
// time there, `value2` the time at the next point, `tidalGain` the leg's gain in percent, and
// with tides `value3` the course to steer, `value4` the set, `value5` the drift (degrees,
// degrees, knots); with automatic tides `comment` the diamond's label. A leg whose stream is
// not known is timed in still water; its course to steer, set, drift and gain are kNoValue and
// the result lists it.
PassagePlanResult ComputeLegTimes(CRoute& route, const PassagePlanInput& input);

// One departure of the best-departure table: the passage timed through the streams (written
// into the route's points as ComputeLegTimes does for automatic tides, without the gains).
struct DepartureOption {
    double departure = 0.0;
    double arrival = 0.0;
    double duration = 0.0;
    bool stemmable = true;
    int unknownStreamLegs = 0;  // legs timed in still water: no stream is known there
};

struct DepartureTable {
    static constexpr int kRows = 25;
    static constexpr int kPlannedRow = 12;
    std::vector<DepartureOption> rows;  // departure planned - 12 h + i hours
    int shortest = -1;  // stemmable row with the shortest passage (earliest on a tie); -1 none
    // Rows with a leg whose stream is not known are timed partly in still water; when no leg
    // of any row knows its stream, every row is the still-water time and the planned
    // departure is the one offered.
    bool someStreamUnknown = false;
    bool noStreamKnown = false;
};

// The mark after the duration of a passage with a leg of unknown stream, and the note under
// the table that explains it (empty when every leg knew its stream).
inline constexpr const char* kUnknownStreamMark = " *";
std::string DepartureStreamNote(bool someStreamUnknown, bool noStreamKnown);

DepartureOption TimePassage(CRoute& route, double departure, double speedKnots, const LegStreamSource& streams);
DepartureTable ComputeDepartureTable(CRoute& route, double plannedDeparture, double speedKnots,
                                     const LegStreamSource& streams);
// The departure of a row of the table.
inline double DepartureOfRow(int row, double plannedDeparture)
{
    return (row - DepartureTable::kPlannedRow) * 3600.0 + plannedDeparture;
}

// A passage duration rounded to whole minutes: "%02d, %02d:%02d" (days, hours, minutes) from a
// day on, else "%02d:%02d"; "00,00,00" when not above 0.
std::string FormatPassageDuration(double seconds);

// The settings "Passage Plan" of the planning page.
struct PassagePlanSettings {
    int tideMode = kPlanWithoutTides;
    double speedKnots = 5.0;
    double setRadians = 0.0;
    double driftKnots = 0.0;
    double departure = 0.0;

    // Reads the settings; without a file the defaults with the departure now. A departure
    // earlier than `now` becomes `now`.
    void Read(double now);
    [[nodiscard]] bool Write() const;
};
