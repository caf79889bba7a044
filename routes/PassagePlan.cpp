/*
 * Times a passage leg by leg, carrying the clock from each waypoint to the next. ComputeLegTimes
 * makes the full plan and TimePassage one row of the departure table; both take a leg's stream at
 * the moment the leg starts, let TimeLegThroughStream turn it into a speed made good, and write
 * the outcome into the plan of the leg's first point. The legs' distances and bearings must
 * already be set in the route. Both share those plans, so the latest call overwrites what an
 * earlier one left.
 */
#include "routes/PassagePlan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <numbers>

#include "foundation/ConfigFile.h"
#include "foundation/DateTime.h"
#include "foundation/NotAvailable.h"
#include "foundation/Rounding.h"
#include "routes/Route.h"
#include "tides/StreamVectors.h"
#include "tides/TidalDiamond.h"

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

constexpr const char* kSettingsName = "Passage Plan";

// Rounds to whole seconds for each leg, so a passage is a sum of rounded legs: 5 miles at 7 knots
// take 2571 s, three such legs 7713 s. The speed must be above 0, which the callers check first.
double SecondsAt(double nauticalMiles, double knots) { return RoundHalfAwayFromZero(nauticalMiles / knots * 3600.0); }

}  // namespace

LegTiming TimeLegThroughStream(double trackDegrees, double speed, double setDegrees, double drift)
{
    LegTiming leg;
    double course = 0.0;
    if (!ComputeCourseToSteer(trackDegrees, speed, setDegrees, drift, &course, nullptr)) {
        leg.stemmable = false;
        return leg;
    }
    // The speed made good along the track from the heading steered: a head stream at least as
    // fast as the vessel gives a heading with the stream, which makes good nothing forward.
    const double along = speed * std::cos((course - trackDegrees) * kRadiansPerDegree) +
                         drift * std::cos((setDegrees - trackDegrees) * kRadiansPerDegree);
    // Written as a negated comparison so that NaN is refused too. The small threshold keeps a
    // speed of practically nothing from becoming an enormous leg time.
    if (!(along > 1e-9) || !std::isfinite(along)) {
        leg.stemmable = false;
        return leg;
    }
    // Track 0, speed 5 and a stream towards 90 at 3 knots give a heading of about -36.87 and 5 *
    // 0.8 + 0 = 4 knots made good. The heading is not brought into 0..360.
    leg.courseToSteer = course;
    leg.speedMadeGood = along;
    return leg;
}

LegStreamSource NearestDiamondStreams(CTidalDiamond& diamonds, const CNP159& tides)
{
    // Holds references, so the diamonds and the tide tables must outlive the returned source.
    return [&diamonds, &tides](const tagXY& from, const tagXY& to, double t) {
        LegStream stream;
        TidalDiamondDef* nearest = diamonds.FindNearestToLeg(from.x, from.y, to.x, to.y);
        if (!nearest)
            return stream;
        stream.label = nearest->label;
        if (!nearest->standardPort)
            return stream;
        TidalDiamondDef copy;
        {
            // Held while copying and computing, so the copy cannot catch the diamond halfway
            // through an update made under the same mutex.
            std::lock_guard<std::mutex> lock(diamonds.StreamMutex());
            copy = *nearest;
            // Clears the live values that came with the copy, so they cannot pass for the stream
            // at time t.
            copy.currentSet = copy.currentRate = 0.0;
            ComputeDiamondStream(UtcSecondsToTideTime(t), tides, &copy);
        }
        // Slack water counts as found: a set and drift of 0 are then known values, unlike the
        // zeros of an unknown stream.
        stream.found = true;
        stream.setDegrees = copy.currentSet;
        stream.driftKnots = copy.currentRate * kKnotsPerMetrePerSecond;
        return stream;
    };
}

PassagePlanResult ComputeLegTimes(CRoute& route, const PassagePlanInput& input)
{
    PassagePlanResult result;
    const int n = route.GetPointCount();
    // Also refuses a NaN or infinite speed. The route's points are left untouched in this case.
    if (n == 0 || !(input.speedKnots > 0.0) || !std::isfinite(input.speedKnots))
        return result;
    result.timed = true;
    const double speed = input.speedKnots;
    double t = input.departure;
    // A route of one point has no legs and skips the loop, so its departure time is written here.
    route.GetPointAt(1)->MakePlan().value1 = t;
    for (int k = 1; k < n; ++k) {
        RoutePointDef& p = *route.GetPointAt(k);
        const RoutePointDef& next = *route.GetPointAt(k + 1);
        PassagePlanLeg& plan = p.MakePlan();
        plan.value1 = t;
        const double miles = p.legDistance / kMetresPerNauticalMile;
        const double stillWater = SecondsAt(miles, speed);
        double legTime = stillWater;
        plan.tidalGain = 0.0;
        bool streamKnown = input.tideMode == kPlanManualTides;
        if (input.tideMode == kPlanManualTides) {
            plan.value4 = input.manualSetRadians * kDegreesPerRadian;
            plan.value5 = input.manualDriftKnots;
        } else if (input.tideMode == kPlanAutomaticTides) {
            // Asked with the leg's own start time, so a delay on one leg changes the stream met on
            // the later ones.
            const LegStream stream =
                input.streams ? input.streams(p.waypoint.position, next.waypoint.position, t) : LegStream{};
            plan.comment = stream.label;
            streamKnown = stream.found;
            if (streamKnown) {
                plan.value4 = stream.setDegrees;
                plan.value5 = stream.driftKnots;
            } else {
                // Nothing is known of the water here: the leg is timed as in still water and
                // shows no stream, course to steer or gain.
                plan.value3 = plan.value4 = plan.value5 = plan.tidalGain = kNoValue;
                result.unknownStreamLegs.push_back(k);
            }
        }
        if (streamKnown) {
            const LegTiming leg = TimeLegThroughStream(p.bearing, speed, plan.value4, plan.value5);
            if (leg.stemmable) {
                // 10 miles at 5 knots with 1 knot of fair stream: 6000 s instead of 7200 s, a gain
                // of 16.67 percent. A foul stream makes the gain negative.
                legTime = SecondsAt(miles, leg.speedMadeGood);
                plan.value3 = leg.courseToSteer;
                plan.tidalGain = stillWater > 0.0 ? (1.0 - legTime / stillWater) * 100.0 : 0.0;
            } else {
                // With no time added the next leg starts at the same moment; the gain stays at the
                // 0 set above.
                legTime = 0.0;
                plan.value3 = 0.0;
                result.unstemmableLegs.push_back(k);
            }
        }
        plan.value2 = t + legTime;
        t = plan.value2;
    }
    result.arrival = t;
    result.passageTime = t - input.departure;
    // Taken from the route's total length without rounding. A route of no length keeps a gain of 0
    // and avoids the division.
    const double stillWater = route.totalDistance / kMetresPerNauticalMile / speed * 3600.0;
    if (stillWater > 0.0)
        result.tidalGain = (1.0 - result.passageTime / stillWater) * 100.0;
    return result;
}

DepartureOption TimePassage(CRoute& route, double departure, double speedKnots, const LegStreamSource& streams)
{
    DepartureOption option;
    option.departure = departure;
    const int n = route.GetPointCount();
    if (n == 0)
        return option;
    if (!(speedKnots > 0.0) || !std::isfinite(speedKnots)) {
        option.arrival = departure;
        // Without a usable speed only a route with no legs counts as stemmable, so the table never
        // picks such a row for a route that has legs.
        option.stemmable = n < 2;
        return option;
    }
    double t = departure;
    route.GetPointAt(1)->MakePlan().value1 = t;
    for (int k = 1; k < n; ++k) {
        RoutePointDef& p = *route.GetPointAt(k);
        const RoutePointDef& next = *route.GetPointAt(k + 1);
        PassagePlanLeg& plan = p.MakePlan();
        plan.value1 = t;
        const LegStream stream = streams ? streams(p.waypoint.position, next.waypoint.position, t) : LegStream{};
        plan.comment = stream.label;
        if (!stream.found)
            ++option.unknownStreamLegs;
        // A leg without a known stream goes as in still water (the source gives 0 and 0).
        plan.value4 = stream.found ? stream.setDegrees : kNoValue;
        plan.value5 = stream.found ? stream.driftKnots : kNoValue;
        const LegTiming leg = TimeLegThroughStream(p.bearing, speedKnots, stream.setDegrees, stream.driftKnots);
        // On an unstemmable leg t stays at the leg's start, so value2 equals value1 and the whole
        // row is marked.
        if (leg.stemmable)
            t = plan.value1 + SecondsAt(p.legDistance / kMetresPerNauticalMile, leg.speedMadeGood);
        else
            option.stemmable = false;
        plan.value2 = t;
    }
    option.arrival = t;
    option.duration = t - departure;
    return option;
}

DepartureTable ComputeDepartureTable(CRoute& route, double plannedDeparture, double speedKnots,
                                     const LegStreamSource& streams)
{
    DepartureTable table;
    const int legs = std::max(0, route.GetPointCount() - 1);
    // Starts true only when there are legs; a single leg with a known stream in any row then
    // clears it.
    table.noStreamKnown = legs > 0;
    for (int i = 0; i < DepartureTable::kRows; ++i) {
        // Each row rewrites the plans in the route's points, which end up holding the last
        // departure, twelve hours after the planned one, and not the shortest. Run ComputeLegTimes
        // afterwards to have the chosen plan there.
        table.rows.push_back(TimePassage(route, DepartureOfRow(i, plannedDeparture), speedKnots, streams));
        const DepartureOption& row = table.rows.back();
        // The strict comparison keeps the earliest row on a tie. Unstemmable legs take no time, so
        // without the stemmable test such rows would look shortest.
        if (row.stemmable && (table.shortest < 0 || row.duration < table.rows[table.shortest].duration))
            table.shortest = i;
        table.someStreamUnknown = table.someStreamUnknown || row.unknownStreamLegs > 0;
        table.noStreamKnown = table.noStreamKnown && row.unknownStreamLegs == legs;
    }
    // Without any stream every departure takes as long: none is better than the planned one.
    if (table.noStreamKnown && table.rows[DepartureTable::kPlannedRow].stemmable)
        table.shortest = DepartureTable::kPlannedRow;
    return table;
}

std::string DepartureStreamNote(bool someStreamUnknown, bool noStreamKnown)
{
    // Tested first because both flags are set when no leg knows its stream.
    if (noStreamKnown)
        return "No tidal stream is known on any leg: every passage is timed in still water.";
    if (someStreamUnknown)
        return std::string("*") + " A leg of this passage has no known tidal stream and is timed in still water.";
    return {};
}

std::string FormatPassageDuration(double seconds)
{
    if (!(seconds > 0.0))
        return "00,00,00";
    // Rounded before splitting, so 86380 s becomes 1440 minutes and reads "01, 00:00", not
    // "24:00".
    const long long minutes = static_cast<long long>(RoundHalfAwayFromZero(seconds / 60.0));
    const long long days = minutes / 1440;
    const int hours = static_cast<int>(minutes % 1440 / 60);
    const int mins = static_cast<int>(minutes % 60);
    char text[64];
    if (days > 0)
        std::snprintf(text, sizeof text, "%02lld, %02d:%02d", days, hours, mins);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", hours, mins);
    return text;
}

void PassagePlanSettings::Read(double now)
{
    *this = PassagePlanSettings{};
    departure = now;
    CConfigFile file;
    if (file.OpenForRead(kSettingsName)) {
        // The reads name no keys, so their order must match the order in which Write puts the
        // values.
        tideMode = file.ReadInt(tideMode);
        speedKnots = file.ReadDouble(speedKnots);
        setRadians = file.ReadDouble(setRadians);
        driftKnots = file.ReadDouble(driftKnots);
        departure = file.ReadDouble(departure);
    }
    if (tideMode < kPlanWithoutTides || tideMode > kPlanAutomaticTides)
        tideMode = kPlanWithoutTides;
    if (!std::isfinite(speedKnots) || speedKnots < 0.0)
        speedKnots = 5.0;
    // Negated so that a NaN departure becomes now as well.
    if (!(departure >= now))
        departure = now;
}

bool PassagePlanSettings::Write() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kSettingsName))
        return false;
    file.WriteInt("Tide Mode", tideMode);
    file.WriteDouble("Vessel Speed", speedKnots, 3);
    // Three decimals of a radian keep the set to within about 0.03 degrees.
    file.WriteDouble("Set", setRadians, 3);
    file.WriteDouble("Drift", driftKnots, 3);
    file.WriteDouble("Start Time", departure, 3);
    // Returns the outcome of closing, so a failure at that stage reaches the caller.
    return file.Close();
}
