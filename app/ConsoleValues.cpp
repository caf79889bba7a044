/*
 * Turns the state of the instruments, the vessel and the active waypoint into texts, colours,
 * visibility and refresh signals in grid_, without drawing anything. An updater reads its pointers
 * from sources_, where a null means the source is absent, asks options_ and in places the program
 * mode whether its rows are wanted, and then writes or hides them. A GPS, gyro, echo sounder or
 * tender that has gone silent keeps its group, coloured as an error, with "n/a" in place of the
 * last values. The groups are independent, except that several updaters write to the GPS group.
 */
#include "app/ConsoleValues.h"

#include "app/ConsoleBoundaryAlarm.h"
#include "foundation/AngleSettings.h"
#include "foundation/AngleText.h"
#include "foundation/CLocaleText.h"
#include "foundation/DateTime.h"
#include "foundation/DateTimeText.h"
#include "foundation/NotAvailable.h"
#include "foundation/ProgramOptions.h"
#include "foundation/Rounding.h"
#include "foundation/Units.h"
#include "geodesy/Datum.h"
#include "instruments/AisTarget.h"
#include "instruments/BathyUnit.h"
#include "instruments/Gps.h"
#include "instruments/Gyro.h"
#include "instruments/HeadingReference.h"
#include "instruments/Tender.h"
#include "instruments/Vessel.h"
#include "routes/Boundary.h"
#include "routes/BoundaryList.h"
#include "routes/Activation.h"
#include "routes/Route.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tides/TidalDiamond.h"

#include <cmath>

namespace {

constexpr double kKnotsPerMetrePerSecond = 3600.0 / 1852.0;
constexpr double kMetresPerNauticalMile = 1852.0;

// Row numbers of the groups that several updaters share.
enum GpsRow { kGpsFixMode, kGpsLatitude, kGpsLongitude, kGpsEasting, kGpsNorthing, kGpsSatellites, kGpsHdop,
              kGpsPdop, kGpsSog, kGpsCog };
enum WaypointRow { kWpName, kWpLatitude, kWpLongitude, kWpEasting, kWpNorthing, kWpRange, kWpBearing, kWpVmg,
                   kWpTtg, kWpEta, kWpXte, kWpSteer, kWpArrival, kWpDistance };
enum AisRow { kAisMmsi, kAisFlag, kAisCallSign, kAisName, kAisType, kAisLatitude, kAisLongitude, kAisEasting,
              kAisNorthing, kAisSog, kAisCog, kAisRange, kAisBearing, kAisCpa, kAisTime, kAisDestination,
              kAisEta };
enum AlarmRow { kAlarmXte, kAlarmPredictorXte, kAlarmWaypoint, kAlarmBoundary, kAlarmAnchor };

// The mark is compared exactly, so a value has to be tested before it is converted: once
// multiplied it may no longer equal kNoValue.
bool IsNone(double value) { return value == kNoValue; }

// What a value row of a lost source shows instead of its last value.
constexpr const char* kNotAvailableText = "n/a";
// The instruments mark an unknown speed or direction with -1 as well.
bool IsUnknown(double value) { return value == kNoValue || value == -1.0 || !std::isfinite(value); }

using ctext::Fixed;

std::string Metres(double value) { return Fixed(value, 2) + "m"; }

std::string TrueDegrees(double degrees) { return Fixed(degrees, 2, 6) + kDegreeSign + "T"; }

// Takes metres; a value in another unit is converted by the caller, as UpdateTender does with
// nautical miles.
std::string DistanceText(double metres, double latitude) { return FormatDistance(metres, &latitude, true); }

std::string SpeedText(double knots, double latitude) { return FormatSpeed(knots, true, &latitude); }

const char* SailingMethodWord()
{
    return ProgramOptions.ActiveWaypointComputeMode == kGreatCircle ? "Great Circle" : "Rhumbline";
}

}  // namespace

std::string FormatTimeToGo(double seconds)
{
    // The total is rounded to whole minutes before it is split, so the minutes cannot read 60:
    // 3599 seconds round to 60 minutes and give "1h 0m".
    const long long minutes = static_cast<long long>(RoundHalfAwayFromZero(seconds / 60.0));
    const long long days = minutes / 1440;
    std::string text;
    if (days > 0)
        text = std::to_string(days) + "d ";
    // 90061 seconds are 1501 minutes; one day leaves 61, which gives "1d 1h 1m".
    const long long inDay = minutes % 1440;
    text += std::to_string(inDay / 60) + "h " + std::to_string(minutes % 60) + "m";
    return text;
}

std::string FormatTidalSet(double degrees)
{
    // Rounding comes before the wrap, so 359.6 becomes 360, then 720, and fmod gives 0, shown as
    // 000 and not 360. Adding 360 brings negative sets down to -360 into range: -10 becomes 350.
    const double set = std::fmod(RoundHalfAwayFromZero(degrees) + 360.0, 360.0);
    return Fixed(set, 0, 3, ctext::kPadZero) + " " + GetHeadingReferenceText(kHeadingTrue, true);
}

std::string FormatConsoleEta(double seconds)
{
    return FormatDateOfSeconds(seconds, 1) + " @ " + FormatTimeOfDay(seconds, 0, false);
}

CConsoleValues::CConsoleValues(const ConsoleSources& sources, const ConsoleOptionsDef& options)
    : sources_(sources), options_(options)
{
    WatchSources();
    // The number rows start with the devices' values.
    if (sources_.gps)
        grid_.SetText(kConsoleGps, kGpsHdop, FormatConsoleNumber(sources_.gps->m_hdop));
    if (sources_.tender && !IsNone(sources_.tender->furtherValue))
        grid_.SetText(kConsoleTender, 4, FormatConsoleNumber(sources_.tender->furtherValue));
    if (sources_.gyro && sources_.gyro->m_trueHeading != -1.0)
        grid_.SetText(kConsoleGyro, 0, TrueDegrees(sources_.gyro->m_trueHeading));
}

// Gives long texts for CConsolePane::PreferredWidth to measure. They are made with the formatters
// the rows use, so a change in how angles or distances are written changes the measured width as
// well.
std::vector<std::string> CConsoleValues::WidestValueSamples() const
{
    constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
    const double latitude = -89.99999 * kRadiansPerDegree;
    // 28 December 23:59: two-digit day and month, the widest hour.
    const double lateArrival = DayOfYearToSeconds(362, GetLocalYear(), 86340.0);
    // The distance carries the longer of the two sailing words, and the last sample comes out as
    // "99d 23h 59m".
    return {PositionText(latitude, ANGLE_LATITUDE),
            PositionText(-179.99999 * kRadiansPerDegree, ANGLE_LONGITUDE),
            FormatConsoleEta(lateArrival),
            DistanceText(9999.0 * 1852.0, 0.0) + " Great Circle",
            FormatTimeToGo(99.0 * 86400.0 + 23.0 * 3600.0 + 59.0 * 60.0)};
}

std::string CConsoleValues::PositionText(double radians, int type) const
{
    return FormatAngle(radians, type, GetGeographicalsPreference(), GetDecimalsForType(ANGLE_LATITUDE));
}

// Expects the longitude in x and the latitude in y, and the northing in the row right after the
// easting. When the option is off, there is no datum or its type is -1, both rows are hidden and
// keep their old texts.
void CConsoleValues::SetGridRows(int group, int eastingRow, const tagXY& position)
{
    const bool shown = options_.GridCoordinates && sources_.datum && sources_.datum->GetDatumType() != -1;
    if (shown) {
        const tagXY grid = GetGridFromGeog(position.x, position.y, sources_.datum);
        grid_.SetText(group, eastingRow, Fixed(grid.x, 3));
        grid_.SetText(group, eastingRow + 1, Fixed(grid.y, 3));
    }
    grid_.ShowRows(group, eastingRow, eastingRow + 1, shown);
}

// Takes degrees; callers multiply values held in radians by kDegreesPerRadian first. Magnetic
// variation differs from place to place, so the position is passed along with its source.
std::string CConsoleValues::HeadingText(double degrees, const tagXY& at) const
{
    return FormatHeading(degrees, &at, true, sources_.magVar, sources_.deviation);
}

// Hides rows and groups but never shows them: whether there is something to show is known to the
// updater that reads the source. What is switched on again therefore appears with that updater's
// next run.
void CConsoleValues::ApplyOptions()
{
    if (!options_.Cursor)
        grid_.ShowGroup(kConsoleCursor, false);
    if (!options_.FixMode)
        grid_.ShowRow(kConsoleGps, kGpsFixMode, false);
    if (!options_.PDopVDop)
        grid_.ShowRow(kConsoleGps, kGpsPdop, false);
    if (!options_.TidalDiamond)
        grid_.ShowGroup(kConsoleTidalStream, false);
    else if (!options_.CourseSpeed)
        grid_.ShowRows(kConsoleTidalStream, 2, 3, false);
    if (!options_.WaypointPosition)
        grid_.ShowRows(kConsoleWaypoint, kWpLatitude, kWpNorthing, false);
    if (!options_.XteSteer)
        grid_.ShowRows(kConsoleWaypoint, kWpXte, kWpSteer, false);
    if (!options_.LegEta)
        grid_.ShowRows(kConsoleWaypoint, kWpVmg, kWpEta, false);
    if (!options_.Arrival)
        grid_.ShowRows(kConsoleWaypoint, kWpArrival, kWpDistance, false);
    if (!options_.ShowActiveTarget) {
        grid_.ShowGroup(kConsoleAis, false);
    } else {
        if (!options_.AisPosition)
            grid_.ShowRows(kConsoleAis, kAisLatitude, kAisNorthing, false);
        if (!options_.CollisionAvoidance)
            grid_.ShowRows(kConsoleAis, kAisCpa, kAisTime, false);
        if (!options_.Destination)
            grid_.ShowRows(kConsoleAis, kAisDestination, kAisEta, false);
    }
}

void CConsoleValues::WatchSources()
{
    // Watching AIS only or working ashore, ranges and bearings are measured from the base
    // station, not from the vessel's fix.
    const bool fromFix = programMode_ != kAisMonitorMode && programMode_ != kOfflineMode;
    grid_.WatchSources(fromFix ? sources_.gps : nullptr, sources_.gyro, sources_.echoSounder);
}

// The mode is stored first because WatchSources reads it. Groups not named for a mode keep their
// state until their updaters run.
void CConsoleValues::SetProgramMode(int mode)
{
    programMode_ = mode;
    WatchSources();
    switch (mode) {
    case kVesselMode:
        grid_.ShowGroup(kConsoleTender, false);
        grid_.ShowGroup(kConsoleAlarms, true);
        break;
    case kVesselTenderMode:
        grid_.ShowGroup(kConsoleAlarms, true);
        break;
    // Both modes hide the AIS group at the change, but while monitoring, the next selected target
    // shows it again; UpdateAisTarget refuses offline mode, not this one.
    case kAisMonitorMode:
    case kOfflineMode:
        for (int g : {kConsoleGps, kConsoleGyro, kConsoleTidalStream, kConsoleWaypoint, kConsoleTender, kConsoleAis,
                      kConsoleAlarms})
            grid_.ShowGroup(g, false);
        break;
    default:
        break;
    }
    // Rows 4 and 5 are the cursor's range and bearing. The place they are measured from can change
    // with the mode, so they stay hidden until UpdateCursor brings new ones.
    grid_.ShowRows(kConsoleCursor, 4, 5, false);
}

// Shows the group before checking for silence, so a lost GPS stays in view with its error colour
// instead of vanishing. SOG and COG, although in this group, come from UpdateVesselSogCog, and
// PDOP from UpdateGpsDop.
void CConsoleValues::UpdateGps()
{
    const CGps* gps = sources_.gps;
    if (!gps)
        return;
    grid_.ShowGroup(kConsoleGps, true);
    grid_.SetGroupCaption(kConsoleGps, "GPS - " + (sources_.vessel ? sources_.vessel->name : std::string()));
    if (gps->HasGoneSilent()) {
        ShowGpsLost();
        return;
    }
    grid_.SetGroupColour(kConsoleGps, ConsoleColour::None);
    if (options_.FixMode)
        grid_.ShowText(kConsoleGps, kGpsFixMode, gps->GetFixModeText());
    else
        grid_.ShowRow(kConsoleGps, kGpsFixMode, false);
    grid_.SetText(kConsoleGps, kGpsLatitude, PositionText(gps->m_latitude, ANGLE_LATITUDE));
    grid_.SetText(kConsoleGps, kGpsLongitude, PositionText(gps->m_longitude, ANGLE_LONGITUDE));
    SetGridRows(kConsoleGps, kGpsEasting, {gps->m_longitude, gps->m_latitude});
    if (gps->m_satellitesUsed <= 0) {
        grid_.ShowRows(kConsoleGps, kGpsSatellites, kGpsHdop, false);
    } else {
        grid_.SetTexts(kConsoleGps, kGpsSatellites, std::to_string(gps->m_satellitesUsed) + " Used",
                       std::to_string(gps->m_satellitesInView) + " Available");
        grid_.SetText(kConsoleGps, kGpsHdop, FormatConsoleNumber(gps->m_hdop));
        grid_.ShowRows(kConsoleGps, kGpsSatellites, kGpsHdop, true);
    }
    if (gps->m_fixQuality != GPS_NO_FIX)
        grid_.Trigger(kConsoleGps);
    else
        grid_.Warning(kConsoleGps);
}

void CConsoleValues::ShowGpsLost()
{
    // The last fix is not shown as current: the values are not available until the next one.
    grid_.SetGroupColour(kConsoleGps, ConsoleColour::Error);
    if (options_.FixMode)
        grid_.ShowText(kConsoleGps, kGpsFixMode, "No Fix");
    for (int r : {kGpsLatitude, kGpsLongitude, kGpsEasting, kGpsNorthing})
        grid_.SetText(kConsoleGps, r, kNotAvailableText);
    // Covers rows 5 to 7: satellites, HDOP and PDOP. Easting and northing got their "n/a" above,
    // but whether they are visible stays as the last good update left it.
    grid_.ShowRows(kConsoleGps, kGpsSatellites, kGpsPdop, false);
    grid_.Warning(kConsoleGps);
}

// Runs apart from UpdateGps, so it checks for silence itself; without that it could show the PDOP
// row again that ShowGpsLost hid.
void CConsoleValues::UpdateGpsDop()
{
    const CGps* gps = sources_.gps;
    if (gps && gps->HasGoneSilent()) {
        grid_.ShowRow(kConsoleGps, kGpsPdop, false);
        return;
    }
    if (gps && options_.PDopVDop && gps->m_gsaReceived) {
        grid_.SetTexts(kConsoleGps, kGpsPdop, FormatConsoleNumber(gps->m_pdop), FormatConsoleNumber(gps->m_vdop));
        grid_.ShowRow(kConsoleGps, kGpsPdop, true);
    } else {
        grid_.ShowRow(kConsoleGps, kGpsPdop, false);
    }
}

void CConsoleValues::UpdateVesselSogCog()
{
    const CVessel* vessel = sources_.vessel;
    if (!vessel)
        return;
    if (IsUnknown(vessel->sog))
        grid_.ShowRow(kConsoleGps, kGpsSog, false);
    else
        grid_.ShowText(kConsoleGps, kGpsSog, SpeedText(vessel->sog, vessel->position.y));
    // Tested while still in radians: -1 times 57.2958 is about -57.3, which no longer matches the
    // mark for an unknown course.
    if (IsUnknown(vessel->cog))
        grid_.ShowRow(kConsoleGps, kGpsCog, false);
    else
        grid_.ShowText(kConsoleGps, kGpsCog, HeadingText(vessel->cog * kDegreesPerRadian, vessel->position));
}

void CConsoleValues::UpdateGyro()
{
    const CGyro* gyro = sources_.gyro;
    // A missing gyro or a heading still at -1 hides the group, while a gyro that fell silent after
    // giving a heading keeps it, with "n/a".
    if (!gyro || gyro->m_trueHeading == -1.0) {
        grid_.ShowGroup(kConsoleGyro, false);
        return;
    }
    grid_.ShowGroup(kConsoleGyro, true);
    if (gyro->HasGoneSilent()) {
        grid_.SetGroupColour(kConsoleGyro, ConsoleColour::Error);
        grid_.SetText(kConsoleGyro, 0, kNotAvailableText);
        grid_.Warning(kConsoleGyro);
        return;
    }
    grid_.SetGroupColour(kConsoleGyro, ConsoleColour::None);
    grid_.SetText(kConsoleGyro, 0, TrueDegrees(gyro->m_trueHeading));
    grid_.ShowGroup(kConsoleGyro, true);
    grid_.Trigger(kConsoleGyro);
}

// Row 0 holds the measured depth, row 1 the transducer offset, row 2 the draft and row 3 the
// reduced depth.
void CConsoleValues::UpdateEchoSounder()
{
    const CBathyUnit* sounder = sources_.echoSounder;
    // Until a depth has arrived there is nothing to show.
    if (!sounder || !sounder->m_active || !sounder->m_depthReceived) {
        grid_.ShowGroup(kConsoleEchoSounder, false);
        return;
    }
    grid_.ShowGroup(kConsoleEchoSounder, true);
    if (sounder->HasGoneSilent()) {
        grid_.SetGroupColour(kConsoleEchoSounder, ConsoleColour::Error);
        grid_.ShowText(kConsoleEchoSounder, 0, kNotAvailableText);
        grid_.ShowRows(kConsoleEchoSounder, 1, 3, false);
        grid_.Warning(kConsoleEchoSounder);
        return;
    }
    grid_.SetGroupColour(kConsoleEchoSounder, ConsoleColour::None);
    grid_.ShowText(kConsoleEchoSounder, 0, Metres(sounder->m_depth));
    // The transducer offset is the Z offset; the DPT offset, when it is added, the draft.
    const double zOffset = sounder->m_transducerOffset;
    const double draft = sounder->m_dptOffset;
    const bool draftFlag = sounder->m_addDptOffset;
    // A correction is in use when the offset is not 0, or when a draft other than 0 is set to be
    // added. The measured depth is then called "Raw" to tell it from the reduced depth in row 3:
    // an offset of 0.5 gives "0.50m" in row 1 between the two.
    if ((draft != 0.0 && draftFlag) || zOffset != 0.0) {
        grid_.SetRowCaption(kConsoleEchoSounder, 0, "Raw");
        if (zOffset != 0.0)
            grid_.ShowText(kConsoleEchoSounder, 1, Metres(zOffset));
        else
            grid_.ShowRow(kConsoleEchoSounder, 1, false);
        if (draftFlag && draft > 0.0)
            grid_.ShowText(kConsoleEchoSounder, 2, Metres(draft));
        grid_.ShowText(kConsoleEchoSounder, 3, Metres(sounder->m_reducedDepth));
    } else {
        grid_.SetRowCaption(kConsoleEchoSounder, 0, "Depth");
    }
    grid_.Trigger(kConsoleEchoSounder);
}

// Takes the stream from the nearest tidal diamond when there are diamonds, otherwise from the
// vessel's own set and drift. Both ways end with the set in degrees and the rate in knots, or with
// kNoValue, and share the display code after them.
void CConsoleValues::UpdateTidalStream()
{
    const CVessel* vessel = sources_.vessel;
    if (!options_.TidalDiamond || !vessel) {
        grid_.ShowGroup(kConsoleTidalStream, false);
        return;
    }
    // These marks remain when the diamond has no standard port or no tides are given, and lead to
    // "not available" below.
    double set = kNoValue, rate = kNoValue;
    CTidalDiamond* diamonds = sources_.diamonds;
    if (diamonds && !diamonds->diamonds.empty()) {
        const TidalDiamondDef* nearest =
            vessel->HasPosition() ? diamonds->FindNearest(vessel->position.x, vessel->position.y) : nullptr;
        if (!nearest) {
            grid_.ShowGroup(kConsoleTidalStream, false);
            return;
        }
        grid_.ShowGroup(kConsoleTidalStream, true);
        grid_.SetGroupCaption(kConsoleTidalStream, "Tidal Diamond " + nearest->label);
        // A diamond without its standard port has no stream: the values stay blank.
        if (sources_.tides && nearest->standardPort) {
            const auto [streamSet, streamRate] =
                diamonds->GetStreamNow(vessel->position.x, vessel->position.y, *sources_.tides);
            set = streamSet;
            // The diamond's rate is in metres per second: 0.5 becomes about 0.97 knots. Its set
            // needs no conversion, unlike the vessel's, which is in radians.
            rate = streamRate * kKnotsPerMetrePerSecond;
        }
    } else {
        grid_.ShowGroup(kConsoleTidalStream, true);
        grid_.SetGroupCaption(kConsoleTidalStream, "Tidal Stream");
        vessel->GetTideSetDrift(set, rate);
        // The mark has to survive the conversion, or the check for a known stream below could take
        // it for a real direction.
        if (!IsNone(set))
            set *= kDegreesPerRadian;
    }
    // The stream is the one at the vessel's fix: without a fix, or where no stream is known,
    // it is not available (not a stream of 0).
    const bool known = vessel->HasPosition() && !IsNone(set) && !IsNone(rate);
    const double latitude = vessel->position.y;
    if (known) {
        grid_.ShowValue(kConsoleTidalStream, 0, FormatTidalSet(set));
        grid_.ShowValue(kConsoleTidalStream, 1, SpeedText(rate, latitude));
    } else {
        grid_.ShowNotAvailable(kConsoleTidalStream, 0);
        grid_.ShowNotAvailable(kConsoleTidalStream, 1);
    }
    const bool course = options_.CourseSpeed && !IsNone(vessel->courseThroughWater);
    const bool speed = options_.CourseSpeed && !IsNone(vessel->speedThroughWater);
    if (course)
        grid_.SetText(kConsoleTidalStream, 2,
                      HeadingText(vessel->courseThroughWater * kDegreesPerRadian, vessel->position));
    if (speed)
        grid_.SetText(kConsoleTidalStream, 3, SpeedText(vessel->speedThroughWater, latitude));
    grid_.ShowRow(kConsoleTidalStream, 2, course);
    grid_.ShowRow(kConsoleTidalStream, 3, speed);
}

void CConsoleValues::UpdateCursor(const ConsoleCursorDef* cursor)
{
    if (!options_.Cursor || !cursor || IsNone(cursor->latitude) || IsNone(cursor->longitude)) {
        grid_.ShowGroup(kConsoleCursor, false);
        return;
    }
    grid_.ShowGroup(kConsoleCursor, true);
    const tagXY position{cursor->longitude, cursor->latitude};
    grid_.SetText(kConsoleCursor, 0, PositionText(position.y, ANGLE_LATITUDE));
    grid_.SetText(kConsoleCursor, 1, PositionText(position.x, ANGLE_LONGITUDE));
    SetGridRows(kConsoleCursor, 2, position);
    // A cursor may have a position without a range and bearing. The two rows go together, even if
    // one of the values is known.
    if (IsNone(cursor->range) || IsNone(cursor->bearing)) {
        grid_.ShowRows(kConsoleCursor, 4, 5, false);
        return;
    }
    const char* mode = ProgramOptions.VesselToCursorComputeMode == kGreatCircle ? " GC" : " RL";
    grid_.ShowText(kConsoleCursor, 4, DistanceText(cursor->range, position.y) + mode);
    grid_.ShowText(kConsoleCursor, 5, HeadingText(cursor->bearing, position));
}

// Describes the waypoint the vessel itself reports as active. Range, bearing, VMG, time to go and
// ETA are decided one by one, so a missing value hides its own row and leaves the others.
void CConsoleValues::UpdateActiveWaypoint()
{
    CVessel* vessel = sources_.vessel;
    const CWaypoint* w = vessel ? vessel->GetActiveWaypoint() : nullptr;
    if (!w) {
        grid_.ShowGroup(kConsoleWaypoint, false);
        return;
    }
    grid_.ShowGroup(kConsoleWaypoint, true);
    const double wLat = w->position.y;
    grid_.SetText(kConsoleWaypoint, kWpName, w->name);

    if (options_.WaypointPosition) {
        // A waypoint without a position shows blank latitude and longitude rows instead of losing
        // them.
        const bool known = w->HasPosition();
        grid_.ShowText(kConsoleWaypoint, kWpLatitude, known ? PositionText(wLat, ANGLE_LATITUDE) : std::string());
        grid_.ShowText(kConsoleWaypoint, kWpLongitude,
                       known ? PositionText(w->position.x, ANGLE_LONGITUDE) : std::string());
        SetGridRows(kConsoleWaypoint, kWpEasting, w->position);
    } else {
        grid_.ShowRows(kConsoleWaypoint, kWpLatitude, kWpNorthing, false);
    }

    if (!IsNone(vessel->distanceToGo))
        grid_.ShowText(kConsoleWaypoint, kWpRange,
                       DistanceText(vessel->distanceToGo, wLat) + " " + SailingMethodWord());
    else
        grid_.ShowRow(kConsoleWaypoint, kWpRange, false);
    if (!IsUnknown(vessel->bearingToGo))
        grid_.ShowText(kConsoleWaypoint, kWpBearing, HeadingText(vessel->bearingToGo * kDegreesPerRadian, w->position));
    else
        grid_.ShowRow(kConsoleWaypoint, kWpBearing, false);

    if (options_.LegEta) {
        // The speed is formatted for the latitude halfway between vessel and waypoint: 50 and 52
        // degrees give 51.
        const double vmg = vessel->GetVmg();
        if (!IsNone(vmg))
            grid_.ShowText(kConsoleWaypoint, kWpVmg, SpeedText(vmg, (vessel->position.y + wLat) / 2.0));
        else
            grid_.ShowRow(kConsoleWaypoint, kWpVmg, false);
        const double toGo = vessel->GetTimeToGo();
        if (!IsNone(toGo))
            grid_.ShowText(kConsoleWaypoint, kWpTtg, FormatTimeToGo(toGo));
        else
            grid_.ShowRow(kConsoleWaypoint, kWpTtg, false);
        const double eta = vessel->GetEtaToWaypoint();
        if (!IsNone(eta))
            grid_.ShowText(kConsoleWaypoint, kWpEta, FormatConsoleEta(eta));
        else
            grid_.ShowRow(kConsoleWaypoint, kWpEta, false);
    } else {
        grid_.ShowRows(kConsoleWaypoint, kWpVmg, kWpEta, false);
    }

    CRoute* route = vessel->GetActiveRoute();
    const double xte = vessel->GetCrossTrackError();
    // Cross-track error belongs to a route, so a waypoint steered to on its own has neither of
    // these rows.
    if (options_.XteSteer && route && !IsNone(xte)) {
        grid_.ShowText(kConsoleWaypoint, kWpXte, DistanceText(xte, wLat));
        const char side = vessel->GetCrossTrackSide();
        grid_.ShowText(kConsoleWaypoint, kWpSteer, side == 'L' ? "<< P" : side == 'R' ? "S >>" : ">><<");
    } else {
        grid_.ShowRows(kConsoleWaypoint, kWpXte, kWpSteer, false);
    }

    if (route && options_.Arrival) {
        // The vessel says what is left to the end of what it steers along (under Man Overboard,
        // the mark, not the route set aside).
        const double distance = vessel->GetDistanceToEnd();
        if (!IsNone(distance))
            grid_.ShowText(kConsoleWaypoint, kWpDistance, DistanceText(distance, wLat) + " " + SailingMethodWord());
        else
            grid_.ShowRow(kConsoleWaypoint, kWpDistance, false);
        const double end = vessel->GetEtaToRouteEnd();
        // An arrival time means something only while the vessel moves, so a speed of 0, or the -1
        // of an unknown one, hides the row even when a time was returned.
        if (!IsNone(end) && vessel->sog > 0.0)
            grid_.ShowText(kConsoleWaypoint, kWpArrival, FormatConsoleEta(end));
        else
            grid_.ShowRow(kConsoleWaypoint, kWpArrival, false);
    } else {
        grid_.ShowRows(kConsoleWaypoint, kWpArrival, kWpDistance, false);
    }
}

void CConsoleValues::UpdateTender()
{
    const CTender* tender = sources_.tender;
    if (!tender)
        return;
    grid_.ShowGroup(kConsoleTender, true);
    grid_.SetGroupCaption(kConsoleTender, "Tender - " + tender->name);
    // A stale tender keeps its caption and its first four rows, which get "n/a"; rows 4 to 9 are
    // hidden until fresh data decides about them one by one.
    if (tender->IsStale()) {
        grid_.SetGroupColour(kConsoleTender, ConsoleColour::Error);
        for (int r = 0; r <= 3; ++r)
            grid_.SetText(kConsoleTender, r, kNotAvailableText);
        grid_.ShowRows(kConsoleTender, 4, 9, false);
        grid_.Warning(kConsoleTender);
        return;
    }
    grid_.SetGroupColour(kConsoleTender, ConsoleColour::None);
    const tagXY& at = tender->position;
    grid_.SetText(kConsoleTender, 0, PositionText(at.y, ANGLE_LATITUDE));
    grid_.SetText(kConsoleTender, 1, PositionText(at.x, ANGLE_LONGITUDE));
    SetGridRows(kConsoleTender, 2, at);
    // Hides a row whose value is missing and otherwise shows it through its own formatter. The
    // mark is tested on the raw value, before a formatter such as the range's multiplies it.
    auto row = [&](int r, double value, auto text) {
        if (IsNone(value))
            grid_.ShowRow(kConsoleTender, r, false);
        else
            grid_.ShowText(kConsoleTender, r, text(value));
    };
    row(4, tender->furtherValue, [](double v) { return FormatConsoleNumber(v); });
    row(5, tender->sog, [&](double v) { return SpeedText(v, at.y); });
    row(6, tender->cog, [&](double v) { return HeadingText(v, at); });
    row(7, tender->heading, [](double v) { return TrueDegrees(v); });
    // The range is held in nautical miles and DistanceText takes metres: 0.5 becomes 926.
    row(8, tender->range, [&](double v) {
        return DistanceText(v * kMetresPerNauticalMile, at.y) + " " + SailingMethodWord();
    });
    row(9, tender->bearing, [&](double v) { return HeadingText(v, at); });
}

// A null target means that none is selected. Course, range, bearing, CPA and its time come as
// finished texts from the target; the position and the speed are formatted here.
void CConsoleValues::UpdateAisTarget(const CAisTarget* target)
{
    if (!options_.ShowActiveTarget || !target || programMode_ == kOfflineMode) {
        grid_.ShowGroup(kConsoleAis, false);
        return;
    }
    grid_.ShowGroup(kConsoleAis, true);
    grid_.Trigger(kConsoleAis);
    grid_.SetText(kConsoleAis, kAisMmsi, target->mmsiText);
    grid_.SetText(kConsoleAis, kAisFlag, target->country);
    grid_.SetText(kConsoleAis, kAisCallSign, target->callSign);
    grid_.SetText(kConsoleAis, kAisName, target->GetName());
    grid_.SetText(kConsoleAis, kAisType, target->shipTypeText);
    if (options_.AisPosition) {
        const int style = GetGeographicalsPreference();
        grid_.ShowText(kConsoleAis, kAisLatitude, FormatAngle(target->position.y, ANGLE_LATITUDE, style));
        grid_.ShowText(kConsoleAis, kAisLongitude, FormatAngle(target->position.x, ANGLE_LONGITUDE, style));
        SetGridRows(kConsoleAis, kAisEasting, target->position);
    } else {
        grid_.ShowRows(kConsoleAis, kAisLatitude, kAisNorthing, false);
    }
    grid_.SetText(kConsoleAis, kAisSog, Fixed(target->SOG, 1) + " Kts");
    grid_.SetText(kConsoleAis, kAisCog, target->cogText);
    grid_.SetText(kConsoleAis, kAisRange, target->rangeText);
    grid_.SetText(kConsoleAis, kAisBearing, target->bearingText);
    if (options_.CollisionAvoidance) {
        grid_.ShowText(kConsoleAis, kAisCpa, target->cpaText);
        grid_.ShowText(kConsoleAis, kAisTime, target->tcpaText);
    } else {
        grid_.ShowRows(kConsoleAis, kAisCpa, kAisTime, false);
    }
    if (options_.Destination) {
        grid_.ShowText(kConsoleAis, kAisDestination, target->destination);
        grid_.ShowText(kConsoleAis, kAisEta, target->eta);
    } else {
        grid_.ShowRows(kConsoleAis, kAisDestination, kAisEta, false);
    }
}

// Sets the alarm rows from the vessel's own tests. An alarm that no longer holds is hidden here as
// well, so the rows are as fresh as the last call.
void CConsoleValues::UpdateAlarms()
{
    CVessel* vessel = sources_.vessel;
    if (!vessel)
        return;
    const CRoute* route = vessel->GetActiveRoute();
    const CWaypoint* w = vessel->GetActiveWaypoint();
    const double latitude = vessel->position.y;

    const bool xteAlarm = vessel->IsCrossTrackAlarm(), predictedAlarm = vessel->IsPredictedCrossTrackAlarm();
    // Both cross-track alarms need a route and a waypoint, but do not depend on each other. Being
    // off track now is an error, being predicted to be is a warning, and VesselAlarmRaised counts
    // only the first.
    if (route && w && (xteAlarm || predictedAlarm)) {
        if (xteAlarm) {
            grid_.SetColour(kConsoleAlarms, kAlarmXte, ConsoleColour::Error);
            grid_.ShowText(kConsoleAlarms, kAlarmXte,
                           DistanceText(vessel->GetCrossTrackError(), latitude) + " off track.");
        } else {
            grid_.ShowRow(kConsoleAlarms, kAlarmXte, false);
        }
        if (predictedAlarm) {
            grid_.SetColour(kConsoleAlarms, kAlarmPredictorXte, ConsoleColour::Warning);
            grid_.ShowText(kConsoleAlarms, kAlarmPredictorXte,
                           DistanceText(vessel->GetPredictedCrossTrackError(), latitude) + " off track.");
        } else {
            grid_.ShowRow(kConsoleAlarms, kAlarmPredictorXte, false);
        }
    } else {
        grid_.ShowRows(kConsoleAlarms, kAlarmXte, kAlarmPredictorXte, false);
    }

    // A radius of kNoValue means that no anchor watch is set; the position check comes last, so it
    // is not run in that case.
    if (vessel->active && !IsNone(vessel->GetAnchorWatchRadius()) && !vessel->CheckAnchorWatch()) {
        grid_.SetColour(kConsoleAlarms, kAlarmAnchor, ConsoleColour::Error);
        grid_.ShowText(kConsoleAlarms, kAlarmAnchor, "Outside Area");
    } else {
        grid_.ShowRow(kConsoleAlarms, kAlarmAnchor, false);
    }

    UpdateBoundaryAlarm();

    if (w && vessel->IsWaypointReached()) {
        // The arrival radius is held in minutes of latitude at the waypoint.
        const double metres = w->arrivalRadius * GetLatitudeMinuteLength(&w->position.y);
        // A radius of 0.1 comes to about 185 metres, a minute of latitude being about 1852. The
        // text goes into the caption because this row carries the button, and the pane shows no
        // value for a button row.
        grid_.SetRowCaption(kConsoleAlarms, kAlarmWaypoint, DistanceText(metres, w->position.y) + " of " + w->name);
        grid_.ShowRow(kConsoleAlarms, kAlarmWaypoint, true);
    } else {
        grid_.ShowRow(kConsoleAlarms, kAlarmWaypoint, false);
    }
    grid_.SetGroupCaption(kConsoleAlarms, "ALARMS");
}

// Reads the answer back from the rows, so it reflects the last UpdateAlarms and not the vessel's
// state at this moment.
bool CConsoleValues::VesselAlarmRaised() const
{
    for (int row : {kAlarmXte, kAlarmAnchor, kAlarmBoundary}) {
        const ConsoleRow& r = grid_.Row(kConsoleAlarms, row);
        // Both tests are needed: an ended alarm is hidden without its colour being reset, so a
        // hidden row may still be marked as an error.
        if (r.visible && r.colour == ConsoleColour::Error)
            return true;
    }
    return false;
}

void CConsoleValues::UpdateBoundaryAlarm()
{
    CVessel* vessel = sources_.vessel;
    if (!vessel || !sources_.boundaries) {
        grid_.ShowRow(kConsoleAlarms, kAlarmBoundary, false);
        return;
    }
    std::vector<CBoundary*> boundaries;
    for (int i = 1; i <= sources_.boundaries->GetCount(); ++i)  // the list counts from 1
        boundaries.push_back(sources_.boundaries->GetAt(i));
    const tagXY* predictor = nullptr;
    // The predicted point is used when the option is on, the duration is above 0 and both
    // coordinates are known. Otherwise the pointer stays null and the watch gets the present
    // position alone.
    if (ProgramOptions.BoundaryAlarmByPredictor && vessel->predictorDuration > 0) {
        const tagXY* end = vessel->GetPredictorPoint(0);
        if (end && end->x != kNoValue && end->y != kNoValue)
            predictor = end;
    }
    const BoundaryAlarmDisplay display = UpdateBoundaryWatch(boundaries, vessel->position, predictor);
    if (display.shown) {
        grid_.SetRowCaption(kConsoleAlarms, kAlarmBoundary, display.caption);
        grid_.SetColour(kConsoleAlarms, kAlarmBoundary, display.colour);
        grid_.SetText(kConsoleAlarms, kAlarmBoundary, display.text);
    }
    grid_.ShowRow(kConsoleAlarms, kAlarmBoundary, display.shown);
}

// True makes the pane refresh and emit TargetEnded, and is returned for this button even when no
// waypoint was active. Other data changes nothing.
bool CConsoleValues::OnButton(int data)
{
    if (data != kDeactivateWaypointData)
        return false;
    CVessel* vessel = sources_.vessel;
    // Full deactivation needs the vessel and both lists. If one is missing, what is there is
    // cleared directly: the vessel's waypoint and route, and the active entry of the waypoint
    // list.
    if (vessel && sources_.routes && sources_.waypoints) {
        // The vessel reads its target from the route it follows: clearing the vessel's own
        // waypoint alone would leave it steering to the route's point.
        ActivationContext activation{*sources_.routes, *sources_.waypoints, *vessel, {}};
        DeactivateWaypoint(activation);
    } else {
        if (vessel) {
            vessel->SetActiveWaypoint(nullptr);
            vessel->SetActiveRoute(nullptr);
        }
        if (sources_.waypoints)
            sources_.waypoints->SetActiveWaypoint(-1);
    }
    // Nothing is steered to: the rows of the target go now, not at the next fix.
    UpdateActiveWaypoint();
    // Hidden directly and not through UpdateAlarms, which would run the anchor and boundary checks
    // too; those alarms do not depend on the target and stay as they are.
    grid_.ShowRows(kConsoleAlarms, kAlarmXte, kAlarmPredictorXte, false);
    grid_.ShowRow(kConsoleAlarms, kAlarmWaypoint, false);
    return true;
}
