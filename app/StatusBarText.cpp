/*
 * Turns the program mode, the chart zoom or the cursor position into ready texts and icon choices,
 * returned as plain values for the bar to show. A constant table gives the panes' first look, and
 * its order ties it to the pane indices in the header. Nothing else is kept here between calls,
 * but the cursor texts also depend on the user's global options and default hemispheres.
 */
#include "app/StatusBarText.h"

#include "foundation/AngleSettings.h"
#include "foundation/AngleText.h"
#include "foundation/NotAvailable.h"
#include "foundation/ProgramOptions.h"
#include "foundation/ProgramGlobals.h"
#include "foundation/Units.h"
#include "foundation/XY.h"
#include "instruments/HeadingReference.h"

#include <cstdio>

namespace statusbar {

// An entry's place is its pane index, so the order must match the Pane enum: "Latitude" is entry
// 22 and the "n/a" after it is 23, kLatitude. A dropped entry would still compile, shift the later
// panes and leave the last one with a null text.
const std::array<PaneInfo, kPaneCount>& PaneTable()
{
    static const std::array<PaneInfo, kPaneCount> table = {{
        {"", 0, false},          {" ", 25, false},       {"Raw Log", 50, false},   {"", 0, true},
        {" ", 100, false},       {"Log Book", 50, false}, {"", 0, true},           {" ", 100, false},
        {" ", 25, false},        {"GPS", 30, false},     {"", 0, true},            {"GPS", 30, false},
        {"", 0, true},           {"GPS", 80, false},     {"", 0, true},            {"AIS", 30, false},
        {"", 0, true},           {"ARPA", 30, false},    {"", 0, true},            {"Tender", 50, false},
        {"", 0, true},           {" ", 25, false},       {"Latitude", 50, false},  {"n/a", 110, false},
        {"Longitude", 60, false}, {"n/a", 110, false},   {"Range", 50, false},     {"n/a", 75, false},
        {"Bearing", 50, false},  {"n/a", 50, false},     {"Line Mode", 100, false}, {"WARNINGS", 450, false},
    }};
    return table;
}

namespace {

DeviceStates::Entry Shown(const char* label, bool active)
{
    if (!active)
        return {};
    return {label, Icon::Idle};
}

}  // namespace

// Entries start blank and each mode fills in the ones it uses. An entry left blank empties its
// pane, unless setDevices or setTender is false and the panes are left alone.
DeviceStates DeviceStatesFor(int mode, bool gps, bool gyro, bool echoSounder, bool ais, bool arpa)
{
    (void)gps;  // the GPS pane is shown whenever a vessel is navigated, active or not
    DeviceStates s;
    switch (mode) {
    case kVesselMode:
    case kVesselTenderMode:
        s.gps = {"GPS", Icon::Idle};
        // AIS alone is enough for the "Gyro" label: gyro false and ais true still shows it.
        s.heading = Shown("Gyro", gyro || ais);
        s.depth = Shown("Echo Sounder", echoSounder);
        s.ais = Shown("AIS", ais);
        s.arpa = Shown("ARPA", arpa);
        s.tender = mode == kVesselTenderMode ? DeviceStates::Entry{"Tender", Icon::Idle} : DeviceStates::Entry{};
        break;
    case kAisMonitorMode:
        s.ais = Shown("AIS", ais);
        s.arpa = Shown("ARPA", arpa);
        break;
    case kOfflineMode:
        s.clearLogging = true;
        break;
    // setTender stays true here, so a replay leaves the device panes but blanks the tender pane.
    case kReplayMode:
        s.setDevices = false;
        s.clearLogging = true;
        break;
    default:
        s.setDevices = false;
        s.setTender = false;
        break;
    }
    return s;
}

// Zoom 9 is the turning point: 7 gives "1 x 3" (10 - 7) and 11 gives "1 / 3" (11 - 8), so both
// sides start at 2 next to it.
std::string ScaleText(int zoom)
{
    static constexpr const char* kPixelZoomed = "Chart Image Has Been Pixel Zoomed";
    static constexpr const char* kUnsafe = "UNSAFE FOR NAVIGATION";
    char text[160];
    if (zoom == 9)
        std::snprintf(text, sizeof text, "%s - ( 1 : 1 )", "Zoom");
    else if (zoom < 9)
        std::snprintf(text, sizeof text, "%s - ( 1 x %d )    %s", kPixelZoomed, 10 - zoom, kUnsafe);
    else
        std::snprintf(text, sizeof text, "%s - ( 1 / %d )    %s", kPixelZoomed, zoom - 8, kUnsafe);
    return text;
}

std::string NoChartText()
{
    return "No Chart Selected";
}

CursorTexts CursorTextsFor(const tagXY* position, double rangeMetres, double bearingDegrees, CMagVar* magVar,
                           const CMagHdgDevnGraph* deviation)
{
    CursorTexts t;
    const std::string na(kNotAvailableText);
    if (!position) {
        t.latitude = t.longitude = t.range = t.bearing = na;
        return t;
    }
    t.latitude = FormatAngle(position->y, ANGLE_LATITUDE, ANGLE_PREFERRED, -1, GetDefaultLatHemisphere());
    t.longitude = FormatAngle(position->x, ANGLE_LONGITUDE, ANGLE_PREFERRED, -1, GetDefaultLonHemisphere());
    const bool hasRange = rangeMetres != kNoValue;
    const bool hasBearing = bearingDegrees != kNoValue;
    const double latitude = position->y;
    t.range = hasRange ? FormatDistance(rangeMetres, &latitude, true) : na;
    t.bearing = hasBearing ? FormatHeading(bearingDegrees, position, true, magVar, deviation) : na;
    // Line mode names how range and bearing were computed, so it stays empty when neither is
    // known, as it does without a cursor.
    if (hasRange || hasBearing)
        t.lineMode = ProgramOptions.VesselToCursorComputeMode == kRhumbLine ? "Rhumbline" : "Great Circle";
    return t;
}

}  // namespace statusbar
