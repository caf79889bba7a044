/*
 * Turns a route whose legs ComputePlan has already timed into the strings of the planning page; no
 * passage time is computed here. PlanningColumns fixes the column titles for a tide mode, and
 * MakePlanningTable fills rows of exactly that width, reading the leg times and tidal values back
 * out of the route's points. The plan must therefore have been computed into the same route, with
 * the same tide mode, before the table is made.
 */
#include "libs/tessaly/PlanningTable.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "foundation/AngleSettings.h"
#include "foundation/AngleText.h"
#include "foundation/DateTimeText.h"
#include "foundation/NotAvailable.h"
#include "foundation/Rounding.h"
#include "foundation/Units.h"
#include "foundation/XY.h"
#include "instruments/HeadingReference.h"
#include "libs/tessaly/LibraryUnits.h"

namespace tessaly {

namespace {

// Positions of the leading columns, which are the same in each tide mode. The order must match the
// first six titles in PlanningColumns, since these values index the row cells directly. Later
// columns shift with the mode and are found by title.
enum Column { kLeg, kWaypoint, kLatitude, kLongitude, kDistance, kBearing };

// The match is exact, line break included, so a title reworded in PlanningColumns must be reworded
// in the lookups too. A result of -1 means the tide mode lacks the column; callers test for it
// only on the course and diamond columns, as the others exist in each mode.
int IndexOf(const std::vector<std::string>& columns, const char* title)
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] == title)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

std::vector<std::string> PlanningColumns(int tideMode)
{
    std::vector<std::string> columns = {"Leg", "Waypoint", "Latitude", "Longitude", "Distance", "Bearing"};
    if (tideMode == kPlanManualTides || tideMode == kPlanAutomaticTides)
        columns.push_back("Course\nTo Steer");
    if (tideMode == kPlanAutomaticTides) {
        // Keep these four adjacent and in this order: MakePlanningTable looks up only the diamond
        // and reaches set, drift and gain as the next three cells.
        for (const char* title : {"Tidal\nDiamond", "Tidal\nSet", "Tidal\nDrift", "Tidal\nGain"})
            columns.push_back(title);
    }
    for (const char* title : {"Date", "Time", "Leg Time", ""})
        columns.push_back(title);
    return columns;
}

std::string FormatGain(double percent)
{
    char text[64];
    // A gain that is infinite or not a number shows as +0.0%. The check below works on the rounded
    // text, so -0.04 becomes +0.0% while -0.06 stays -0.1%.
    std::snprintf(text, sizeof text, "%+.1lf%c", std::isfinite(percent) ? percent : 0.0, '%');
    // A gain that rounds to nothing is no loss: a plan timed in still water gains nothing,
    // though its legs, each timed to the whole second, may add up to a little more than the
    // whole distance at the speed.
    if (std::string_view(text) == "-0.0%")
        return "+0.0%";
    return text;
}

PlanningTable MakePlanningTable(const CRoute& work, int tideMode, const PlanResult& result, double departure,
                                CMagVar* magVar, const CMagHdgDevnGraph* deviation)
{
    PlanningTable table;
    table.columns = PlanningColumns(tideMode);
    const int n = work.GetSize();
    const int style = GetGeographicalsPreference();
    const int date = IndexOf(table.columns, "Date");
    const int time = IndexOf(table.columns, "Time");
    const int legTime = IndexOf(table.columns, "Leg Time");
    const int course = IndexOf(table.columns, "Course\nTo Steer");
    const int diamond = IndexOf(table.columns, "Tidal\nDiamond");
    const bool timed = result.timed;
    auto dateOf = [](double seconds) { return FormatDateOfSeconds(seconds, DATE_DAY_MON_YEAR); };
    auto timeOf = [](double seconds) { return FormatTimeOfDay(seconds, TIME_HH_MM, false); };
    // The table's times (which are what prints) carry their clock; the arrival field beside
    // the table is labelled UTC.
    auto cellTimeOf = [](double seconds) { return FormatUtcTimeOfDay(seconds); };
    for (int i = 0; i < n; ++i) {
        const RouteDef& p = work.GetAt(i);
        const tagXY position{p.Longitude, p.Latitude};
        std::vector<std::string> row(table.columns.size());
        row[kWaypoint] = p.Name;
        row[kLatitude] = FormatAngle(p.Latitude, ANGLE_LATITUDE, style);
        row[kLongitude] = FormatAngle(p.Longitude, ANGLE_LONGITUDE, style);
        // The last point starts no leg, so its time comes from the plan's arrival further down. In
        // an untimed plan only the first point shows a time, the departure passed in.
        if (i < n - 1 && (timed || i == 0)) {
            row[static_cast<std::size_t>(date)] = dateOf(timed ? p.LegStartTime : departure);
            row[static_cast<std::size_t>(time)] = cellTimeOf(timed ? p.LegStartTime : departure);
        }
        if (i == n - 1 && n > 1 && timed) {
            row[static_cast<std::size_t>(date)] = dateOf(result.arrival);
            row[static_cast<std::size_t>(time)] = cellTimeOf(result.arrival);
        }
        table.rows.push_back(std::move(row));
        // No leg follows the last point: three points give waypoint rows 0, 2 and 4 with leg rows
        // 1 and 3 between them.
        if (i == n - 1)
            break;

        std::vector<std::string> leg(table.columns.size());
        leg[kLeg] = std::to_string(i + 1);
        leg[kDistance] = FormatDistance(p.LegDistance, nullptr, true, GetDistanceUnit());
        leg[kBearing] = FormatHeading(p.LegBearing, &position, true, magVar, deviation);
        // A leg without a known stream has none of the values the stream gives.
        const bool unknown = diamond >= 0 && p.TidalSet == kNoValue;
        // A leg no heading can stem still shows a course here, the 0 that ComputePlan stored, not
        // "n/a".
        if (course >= 0)
            leg[static_cast<std::size_t>(course)] =
                timed && !unknown ? FormatHeading(p.CourseToSteer, &position, true, magVar, deviation) : "n/a";
        if (diamond >= 0) {
            leg[static_cast<std::size_t>(diamond)] = p.TidalDiamond;
            char set[32];
            // Rounding comes before the wrap so that 359.6 shows as 000 and not 360. For an
            // unknown stream this text is built from kNoValue and then discarded.
            std::snprintf(set, sizeof set, "%03.0lf \xB0T", std::fmod(RoundHalfAwayFromZero(p.TidalSet) + 360.0, 360.0));
            leg[static_cast<std::size_t>(diamond + 1)] = unknown ? "n/a" : set;
            leg[static_cast<std::size_t>(diamond + 2)] = unknown ? "n/a" : FormatSpeed(p.TidalDrift);
            leg[static_cast<std::size_t>(diamond + 3)] = unknown ? "n/a" : FormatGain(p.TidalGain);
        }
        leg[static_cast<std::size_t>(legTime)] = timed ? FormatTimeSpan(p.LegEndTime - p.LegStartTime) : "n/a";
        table.rows.push_back(std::move(leg));
    }
    if (timed) {
        table.arrivalDate = dateOf(result.arrival);
        table.arrivalTime = timeOf(result.arrival);
        table.totalTime = FormatTimeSpan(result.totalTime);
        table.tidalGain = FormatGain(result.totalGain);
    } else if (n > 0 && n == 1) {
        // A single point has no distance to cover, so arrival equals departure even without a
        // usable speed.
        table.arrivalDate = dateOf(departure);
        table.arrivalTime = timeOf(departure);
        table.totalTime = FormatTimeSpan(0.0);
        table.tidalGain = FormatGain(0.0);
    } else {
        table.arrivalDate = table.arrivalTime = table.totalTime = table.tidalGain = "n/a";
    }
    return table;
}

}  // namespace tessaly
