/*
 * Turns a planned route into rows of finished text for display: the optional columns are settled
 * first, from the datum and the tide mode, and their positions are kept as indices. One pass over
 * the route then writes a row per waypoint and, between two waypoints, a row for the leg that
 * joins them. The two formatters supply the leg time and tidal gain cells. The times and stream
 * values come from the plan stored with each route point, so they are shown only when the result
 * is marked as timed.
 */
#include "routes/qt/PassagePlanTable.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "foundation/AngleSettings.h"
#include "foundation/AngleText.h"
#include "foundation/DateTimeText.h"
#include "foundation/NotAvailable.h"
#include "foundation/Units.h"
#include "geodesy/Datum.h"
#include "instruments/HeadingReference.h"
#include "routes/Route.h"

namespace {
constexpr const char* kNotAvailableText = "n/a";
constexpr const char* kCannotStem = "cannot stem";
}  // namespace

std::string FormatLegTime(double seconds)
{
    if (!std::isfinite(seconds))
        return kNotAvailableText;
    const long long days = static_cast<long long>(std::floor(seconds / 86400.0));
    if (days >= 1) {
        char text[64];
        std::snprintf(text, sizeof text, "%lldd %s", days,
                      FormatTimeOfDay(seconds - static_cast<double>(days) * 86400.0, 0, false).c_str());
        return text;
    }
    return FormatTimeOfDay(seconds, 0, false);
}

std::string FormatTidalGain(double percent)
{
    char text[32];
    std::snprintf(text, sizeof text, "%+.1f%c", percent, '%');
    // A gain that rounds to nothing is no loss: a plan timed in still water gains nothing,
    // though its legs, each timed to the whole second, may add up to a little more than the
    // whole distance at the speed.
    if (std::string_view(text) == "-0.0%")
        return "+0.0%";
    return text;
}

PassagePlanTable MakePassagePlanTable(const CRoute& route, const PassagePlanResult& result, int tideMode,
                                      CDatum* datum, CMagVar* magVar, const CMagHdgDevnGraph* deviation)
{
    PassagePlanTable t;
    // This flag also guards the grid conversion in the loop, which therefore never runs with a
    // null datum.
    const bool grid = datum && datum->GetDatumType() != -1;
    t.columns = {"Leg No.", "Waypoint", "Latitude", "Longitude"};
    t.latitudeColumn = 2;
    if (grid) {
        t.columns.push_back("Easting");
        t.columns.push_back("Northing");
    }
    t.distanceColumn = static_cast<int>(t.columns.size());
    t.columns.push_back("Distance");
    t.columns.push_back("Bearing");
    const bool tides = tideMode == kPlanManualTides || tideMode == kPlanAutomaticTides;
    const bool automatic = tideMode == kPlanAutomaticTides;
    const int ctsColumn = tides ? static_cast<int>(t.columns.size()) : -1;
    if (tides)
        t.columns.push_back("Course\nTo Steer");
    // Without automatic tides this equals `dateColumn`, so it may be used as an index only under
    // `automatic`. With a grid and automatic tides the distance is column 6, the course 8, the
    // diamond 9 and the date 13, of 17 in all.
    const int diamondColumn = static_cast<int>(t.columns.size());
    if (automatic)
        for (const char* c : {"Tidal\nDiamond", "Tidal\nSet", "Tidal\nDrift", "Tidal\nGain"})
            t.columns.push_back(c);
    const int dateColumn = static_cast<int>(t.columns.size());
    t.columns.push_back("Date");
    t.columns.push_back("Time");
    t.columns.push_back("Leg\nTime");
    // The last column has no heading, and its cells stay empty here.
    t.columns.push_back("");
    const std::size_t width = t.columns.size();

    const int style = GetGeographicalsPreference();
    const int n = route.GetPointCount();
    std::vector<int> unstemmable = result.unstemmableLegs;
    // Points and legs count from 1, leg k running from point k to point k + 1. Three points give
    // five rows; an empty route gives headings only.
    for (int k = 1; k <= n; ++k) {
        const RoutePointDef& p = *route.GetPointAt(k);
        const PassagePlanLeg& plan = p.Plan();
        std::vector<std::string> row(width);
        row[1] = p.waypoint.name;
        row[2] = FormatAngle(p.waypoint.position.y, 5, style);
        row[3] = FormatAngle(p.waypoint.position.x, 6, style);
        if (grid) {
            const tagXY g = GetGridFromGeog(p.waypoint.position.x, p.waypoint.position.y, datum);
            char e[48], no[48];
            std::snprintf(e, sizeof e, "%.3f", g.x);
            std::snprintf(no, sizeof no, "%.3f", g.y);
            row[4] = e;
            row[5] = no;
        }
        const bool hasLeg = k < n;
        // A waypoint shows the start of the leg that leaves it. The last one has no such leg and
        // shows the arrival instead, unless it is the only point.
        if (result.timed && (hasLeg || n == 1)) {
            row[dateColumn] = FormatDateOfSeconds(plan.value1, 1);
            row[dateColumn + 1] = FormatUtcTimeOfDay(plan.value1);
        }
        if (result.timed && k == n && n > 1) {
            row[dateColumn] = FormatDateOfSeconds(result.arrival, 1);
            row[dateColumn + 1] = FormatUtcTimeOfDay(result.arrival);
        }
        t.rows.push_back(std::move(row));
        if (!hasLeg)
            break;

        std::vector<std::string> leg(width);
        leg[0] = std::to_string(k);
        leg[t.distanceColumn] = FormatDistance(p.legDistance, nullptr, true);
        leg[t.distanceColumn + 1] = FormatHeading(p.bearing, &p.waypoint.position, true, magVar, deviation);
        // The list holds leg numbers in the same count from 1 as `k`.
        const bool cannotStem = std::find(unstemmable.begin(), unstemmable.end(), k) != unstemmable.end();
        if (result.timed) {
            // A leg without a known stream has none of the values the stream gives.
            const bool unknown = automatic && plan.value4 == kNoValue;
            if (tides)
                leg[ctsColumn] = cannotStem ? kCannotStem
                                 : unknown  ? kNotAvailableText
                                            : FormatHeading(plan.value3, &p.waypoint.position, true, magVar, deviation);
            if (automatic) {
                char set[48];
                // Rounding comes before the wrap, so that 359.6 becomes 360 and then "000", not
                // "360"; -10 becomes 350.
                double s = std::fmod(std::round(plan.value4), 360.0);
                if (s < 0)
                    s += 360.0;
                std::snprintf(set, sizeof set, "%03.0f %s", s, GetHeadingReferenceText(0, false).c_str());
                leg[diamondColumn] = plan.comment;
                leg[diamondColumn + 1] = unknown ? kNotAvailableText : set;
                leg[diamondColumn + 2] = unknown ? kNotAvailableText : FormatSpeed(plan.value5, true, nullptr);
                leg[diamondColumn + 3] = cannotStem || unknown ? kNotAvailableText : FormatTidalGain(plan.tidalGain);
            }
            leg[dateColumn + 2] = cannotStem ? kNotAvailableText : FormatLegTime(plan.value2 - plan.value1);
        }
        t.rows.push_back(std::move(leg));
    }
    return t;
}
