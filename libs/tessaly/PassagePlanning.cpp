/*
 * Times a route leg by leg, with or without a tidal stream, and formats the results for display.
 * ComputePlan writes times, stream and course into the working route, while ComputeArrival runs
 * the same chain on a route it leaves unchanged. SearchDepartures calls ComputeArrival for hourly
 * departures around the planned one and picks the shortest passage. In these chains a leg starts
 * when the one before it ends, and a stream is asked for at that start time, so legs must be taken
 * in order.
 */
#include "libs/tessaly/PassagePlanning.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "foundation/DateTimeText.h"
#include "foundation/NotAvailable.h"
#include "foundation/Rounding.h"
#include "foundation/XY.h"

namespace tessaly {

namespace {

// Angles into [0, 360), so a set of 360 meets a course of 0 as the same direction.
double Normalised(double degrees)
{
    // fmod of an infinity is not a number, so such values are taken as 0 before it is called.
    if (!std::isfinite(degrees))
        return 0.0;
    double d = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its argument: -90 stays -90 and becomes 270 here.
    if (d < 0.0)
        d += 360.0;
    // A tiny negative angle plus 360 can round to exactly 360, which is outside the range.
    return d >= 360.0 ? 0.0 : d;
}

// Seconds to run a distance at a speed; 0 for a leg of no length.
double SecondsAt(double metres, double knots)
{
    // Written as a negation so that a distance that is not a number also gives 0.
    if (!(metres > 0.0))
        return 0.0;
    // One nautical mile at 6 knots gives 600 seconds. Rounding to whole seconds is done per leg,
    // and the sums are built from these. The speed must not be 0.
    return RoundHalfAwayFromZero(metres / kMetresPerNauticalMile / knots * 3600.0);
}

bool UsableSpeed(double knots)
{
    // The comparison rejects 0, negatives and not-a-number; infinity passes it and needs the
    // second test.
    return knots > 0.0 && std::isfinite(knots);
}

tagXY PositionOf(const RouteDef& point)
{
    return tagXY{point.Longitude, point.Latitude};
}

}  // namespace

PlanResult ComputePlan(CRoute& work, const PassagePlanInput& input)
{
    PlanResult result;
    const int n = work.GetSize();
    result.arrival = input.departure;
    // Without points the arrival is the departure set above.
    if (n == 0)
        return result;
    const bool timed = UsableSpeed(input.speedKnots);
    const bool tides = input.tideMode == kPlanManualTides || input.tideMode == kPlanAutomaticTides;
    double t = input.departure;
    for (int i = 1; i < n; ++i) {
        // A copy, stored again with SetAt at the end of the pass. A leg's values are kept in its
        // start point, so the last point of the route gets none.
        RouteDef p = work.GetAt(i - 1);
        const RouteDef& q = work.GetAt(i);
        p.LegStartTime = t;
        p.CourseToSteer = 0.0;
        p.TidalGain = 0.0;
        double legTime = 0.0;
        if (timed) {
            const double stillWater = SecondsAt(p.LegDistance, input.speedKnots);
            legTime = stillWater;
            // Without a tide mode this stays false, and the still-water time above stands.
            bool streamKnown = tides;
            if (tides) {
                if (input.tideMode == kPlanManualTides) {
                    p.TidalSet = input.manualSetRadians * kRadiansToDegrees;
                    p.TidalDrift = input.manualDriftKnots;
                } else {
                    // The stream is asked for at `t`, the time this leg starts, so a delay on an
                    // earlier leg changes what later legs meet.
                    const LegStream stream =
                        input.streams ? input.streams(PositionOf(p), PositionOf(q), t) : LegStream{};
                    p.TidalDiamond = stream.label;
                    p.TidalSet = stream.setDegrees;
                    p.TidalDrift = stream.driftKnots;
                    streamKnown = stream.found;
                    if (!streamKnown) {
                        // Nothing is known of the water here: timed as in still water.
                        p.TidalSet = p.TidalDrift = p.CourseToSteer = p.TidalGain = kNoValue;
                        // Legs are reported by the index of their end point, so the first leg is
                        // 1.
                        result.unknownStreamLegs.push_back(i);
                    }
                }
            }
            if (streamKnown) {
                const LegTiming leg = TimeLegThroughStream(Normalised(p.LegBearing), input.speedKnots,
                                                           Normalised(p.TidalSet), p.TidalDrift);
                if (leg.stemmable) {
                    // The gain is the share of the still-water time saved: 3000 s in place of 3600
                    // s gives about 16.7 percent, and a slower passage gives a negative value.
                    legTime = SecondsAt(p.LegDistance, leg.speedMadeGood);
                    p.CourseToSteer = leg.courseToSteer;
                    // A leg of no length gains nothing.
                    p.TidalGain = stillWater > 0.0 ? (1.0 - legTime / stillWater) * 100.0 : 0.0;
                } else {
                    // The leg cannot be made good against this stream, so it adds no time. The
                    // total then lacks it, and unstemmableLegs tells which legs these are.
                    legTime = 0.0;
                    result.unstemmableLegs.push_back(i);
                }
            }
        }
        p.LegEndTime = t + legTime;
        // The end of this leg is the start of the next. With no usable speed, `t` remains the
        // departure throughout.
        t = p.LegEndTime;
        work.SetAt(i - 1, p);
    }
    result.timed = timed;
    result.arrival = t;
    result.totalTime = t - input.departure;
    if (timed) {
        // Taken from the route's total length and not from the rounded leg times.
        const double stillWater = work.m_totalLength / kMetresPerNauticalMile / input.speedKnots * 3600.0;
        if (stillWater > 0.0)
            result.totalGain = (1.0 - result.totalTime / stillWater) * 100.0;
    }
    return result;
}

ArrivalTiming ComputeArrival(const CRoute& route, double departure, double speedKnots, const LegStreamSource& streams)
{
    ArrivalTiming timing;
    const int n = route.GetSize();
    // For a route without points the departure is not copied into `arrival`; SearchDepartures
    // handles that case itself.
    if (n == 0)
        return timing;
    double t = departure;
    for (int i = 1; i < n; ++i) {
        const RouteDef& p = route.GetAt(i - 1);
        const RouteDef& q = route.GetAt(i);
        const LegStream stream = streams ? streams(PositionOf(p), PositionOf(q), t) : LegStream{};
        // An unknown stream is counted, and the leg is still timed with the set and drift that
        // came with it.
        if (!stream.found)
            ++timing.unknownStreamLegs;
        const LegTiming leg =
            TimeLegThroughStream(Normalised(p.LegBearing), speedKnots, Normalised(stream.setDegrees), stream.driftKnots);
        // A leg that cannot be stemmed adds no time, but the loop goes on so that the unknown
        // streams of later legs are counted too.
        if (leg.stemmable)
            t += SecondsAt(p.LegDistance, leg.speedMadeGood);
        else
            timing.stemmable = false;
    }
    timing.arrival = t;
    return timing;
}

DepartureSearch SearchDepartures(const CRoute& route, double plannedDeparture, double speedKnots,
                                 const LegStreamSource& streams)
{
    DepartureSearch search;
    // ComputeArrival does not test the speed, so an unusable one has to be turned away here.
    if (!streams || !UsableSpeed(speedKnots))
        return search;
    double best = DBL_MAX;
    const int legs = std::max(0, route.GetSize() - 1);
    // Starts true when there are legs and survives while every leg of every row is unknown; a
    // route without legs is not reported as lacking streams.
    search.noStreamKnown = legs > 0;
    for (int i = 0; i < DepartureSearch::kRows; ++i) {
        DepartureRow row;
        // The rows are an hour apart and start twelve hours early: row 12 is the planned
        // departure, as 43200 / 3600 = 12. The kRows / 2 below relies on this.
        row.departure = plannedDeparture - 43200.0 + 3600.0 * i;
        const ArrivalTiming timing = ComputeArrival(route, row.departure, speedKnots, streams);
        row.arrival = route.GetSize() == 0 ? row.departure : timing.arrival;
        row.stemmable = timing.stemmable;
        row.unknownStreamLegs = timing.unknownStreamLegs;
        search.someStreamUnknown = search.someStreamUnknown || timing.unknownStreamLegs > 0;
        search.noStreamKnown = search.noStreamKnown && timing.unknownStreamLegs == legs;
        const double duration = row.arrival - row.departure;
        // With a strict comparison the earliest of equally short passages wins. A row with an
        // unstemmable leg is passed over, because its duration lacks that leg's time.
        if (row.stemmable && duration < best) {
            best = duration;
            search.best = i;
        }
        row.texts[0] = FormatDateOfSeconds(row.departure, DATE_DAY_MON_YEAR);
        row.texts[1] = FormatTimeOfDay(row.departure, TIME_HH_MM, false);
        row.texts[2] = FormatDateOfSeconds(row.arrival, DATE_DAY_MON_YEAR);
        row.texts[3] = FormatTimeOfDay(row.arrival, TIME_HH_MM, false);
        if (!row.stemmable) {
            row.texts[4] = row.texts[5] = "n/a";
        } else if (!(duration > 0.0)) {
            row.texts[4] = "0";
            row.texts[5] = "00:00";
        } else {
            // Whole days go into one column and the rest into the next: 93600 s gives 1 day and
            // 7200 s.
            row.texts[4] = std::to_string(static_cast<long long>(duration / 86400.0));
            row.texts[5] = FormatTimeOfDay(std::fmod(duration, 86400.0), TIME_HH_MM, false);
        }
        // Added after the texts are set, so the mark also follows "n/a" and "00:00".
        if (row.unknownStreamLegs > 0)
            row.texts[5] += kUnknownStreamMark;
        search.rows.push_back(std::move(row));
    }
    // Without any stream every departure takes as long: none is better than the planned one.
    const int planned = DepartureSearch::kRows / 2;
    // Equal durations would otherwise leave row 0, twelve hours early, as the best.
    if (search.noStreamKnown && search.rows[planned].stemmable)
        search.best = planned;
    return search;
}

std::string FormatTimeSpan(double seconds)
{
    // Negative, infinite and not-a-number spans are shown as zero, which also keeps the conversion
    // to an integer below in range for them.
    if (!(seconds > 0.0) || !std::isfinite(seconds))
        seconds = 0.0;
    const long long days = static_cast<long long>(seconds / 86400.0);
    const std::string clock = FormatTimeOfDay(seconds - static_cast<double>(days) * 86400.0, TIME_HH_MM, false);
    if (days == 0)
        return clock;
    char text[48];
    // The second "d" in the format is the letter printed after the day count.
    std::snprintf(text, sizeof text, "%lldd %s", days, clock.c_str());
    return text;
}

}  // namespace tessaly
