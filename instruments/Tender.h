#pragma once
// The vessel's tender (a survey launch or an autonomous vehicle): its position, speed, course
// and heading from one of three sources, and its range and bearing from the own ship. Its
// settings file "Tender" is written by the tender editor; the program reads it.
//
// Positions are x longitude, y latitude in radians; heading, COG and bearing degrees; SOG
// knots; range nautical miles. kNoValue marks a value not yet received.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/NotAvailable.h"
#include "foundation/XY.h"
#include "instruments/SentenceType.h"

class CConfigFile;

enum TenderSource : std::int16_t {
    kTenderNoSource = 0,
    kTenderNmea = 1,  // NMEA sentences on the tender's own port
    kTenderAis = 2,   // the AIS reports of its MMSI
    kTenderLog = 3,   // the LOG sentences of an underwater vehicle
};

class CTender {
public:
    static constexpr const char* kSettingsName = "Tender";
    static constexpr const char* kDefaultName = "Tender";

    // Loads "Tender"; the defaults when it is missing.
    CTender();

    bool LoadSettings();
    void LoadSettings(CConfigFile& file);
    [[nodiscard]] bool SaveSettings() const;
    void SaveSettings(CConfigFile& file) const;
    void SetDefaults();

    // A line from the tender's port (source 1 only; others ignore it). GGA, RMC and GLL
    // positions, VTG speed and course, HDT, HDG, HDM and HCC headings (magnetic ones made true
    // with the variation the sentence carries). The first GGA makes GGA the only position
    // sentence used; after an RMC no GLL is used. True when the position changed.
    bool ParseSentence(std::string_view sentence);
    // A LOG sentence (source 3): position, the first value, heading and the further value; SOG
    // and COG become unknown. True when it was read.
    bool ParseLogSentence(std::string_view sentence);
    // A decoded AIS report of the tender's MMSI (source 2); angles degrees, SOG knots.
    void SetFromAis(double latitude, double longitude, double heading, double sog, double cog);

    // The own ship's position (radians); range and bearing to the tender are recomputed.
    void SetOwnShipPosition(double latitude, double longitude);
    // Great-circle range (nautical miles of 1852 m) and initial bearing (degrees) from the own
    // ship to the tender on WGS 84; unknown while either position is.
    void ComputeRangeBearing();
    bool HasPosition() const { return position.x != kNoValue && position.y != kNoValue; }
    bool HasSource() const { return source != kTenderNoSource; }
    // The last position is older than the tender's interval: 15 seconds for its own port and
    // LOG sentences, 3 minutes for AIS, whose reports come that far apart from a slow boat.
    static constexpr double kAisTimeoutSeconds = 180.0;
    double TimeoutInterval() const;
    bool IsStale() const;
    // The symbol's turn on the screen (radians): heading + 180 degrees, or the COG's when no
    // heading is known, or 180 degrees when neither is.
    double GetDrawingAngle() const;

    std::uint32_t colour = 0x00FF00;   // RGB(0,255,0)
    std::int16_t size = 1;             // symbol size step
    std::int16_t symbol = 0;           // 1 circle, otherwise arrow
    std::string name = kDefaultName;
    bool showLabel = true;
    std::int16_t source = kTenderNmea;
    std::uint32_t mmsi = 0;
    tagXY position{kNoValue, kNoValue};
    double lastDataTime = kNoValue;    // device clock when the last position arrived
    double logValue1 = kNoValue;       // first value of a LOG sentence
    double heading = kNoValue;         // degrees true
    double furtherValue = kNoValue;    // GGA's HDOP, or the LOG sentence's third value
    double sog = kNoValue;
    double cog = kNoValue;
    tagXY ownPosition{kNoValue, kNoValue};
    double range = kNoValue;           // nautical miles
    double bearing = kNoValue;         // degrees
    // The ports a tender fed by NMEA (source 1) sends its position and its heading on (0 none),
    // kept in the last two settings lines (files written by earlier versions hold 0 there).
    std::uint16_t positionPort = 0;
    std::uint16_t headingPort = 0;
    SentenceType lastPositionSentence = kSentenceGLL;
};
