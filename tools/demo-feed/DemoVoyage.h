#pragma once
// The demonstration voyage: the own vessel's passage through the Solent and back, and a few
// AIS targets on their own tracks, written as the NMEA log the demo feed replays at one
// second per group of lines. Every second begins with the own vessel's GGA, followed by its
// RMC, VTG, HDT and DPT; AIS position reports and static reports come between them at their
// own intervals. Positions are computed along geodesics with the program's own WGS 84
// ellipsoid, so the log and the program agree on where the vessel is.

#include <string>
#include <vector>

struct DemoPoint {
    double latitude, longitude;  // degrees
};

struct DemoAisShip {
    unsigned mmsi;
    const char* name;
    const char* callSign;
    int shipType;           // AIS ship and cargo type
    double knots;
    int reportSeconds;      // position report interval
    std::vector<DemoPoint> track;  // sailed to its end and back again
};

struct DemoVoyageSettings {
    std::vector<DemoPoint> route;  // sailed to its end and back to its start
    double knots = 16.0;
    double headingOffset = 2.0;    // heading minus course over ground (a cross set), degrees
    std::vector<DemoAisShip> ships;
    // UTC of the first second: seconds since 1970-01-01.
    long long startUtc = 0;
};

// The voyage across the demo chart (the SOLENT-0 chart's frame).
DemoVoyageSettings DefaultDemoVoyage();
// The second demo voyage (the MILFORD-0 chart's frame): from Fishguard Bay, beside the
// program's built-in tidal diamond, round St Davids Head and the Bishops to the entrance of
// Milford Haven, the built-in standard port; then back.
DemoVoyageSettings MilfordHavenDemoVoyage();
// The voyage of a demo by its name: "milford" the second, anything else the first.
DemoVoyageSettings DemoVoyageNamed(const std::string& name);

// Seconds the own vessel needs for the round trip.
int DemoVoyageSeconds(const DemoVoyageSettings& settings);

// The own vessel (and a ship) at `seconds` into the voyage: position, course over ground.
struct DemoFix {
    DemoPoint position;
    double course;  // degrees true
};
DemoFix DemoTrackAt(const std::vector<DemoPoint>& track, double knots, double seconds);

// The whole log, lines ending CR LF.
std::string MakeDemoVoyageLog(const DemoVoyageSettings& settings);

// The AIS sentences (one, or two for a static report) of one report.
std::vector<std::string> DemoAisPositionReport(const DemoAisShip& ship, const DemoFix& fix, int utcSecond);
std::vector<std::string> DemoAisStaticReport(const DemoAisShip& ship, int sequence);
