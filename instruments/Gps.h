#pragma once
// The GPS receiver device: keeps the current fix, satellites, dilutions of precision and
// UTC time from the GPS sentences the dispatcher hands it, converts the fix to the chart
// datum and grid, and computes speed and course over ground from the fixes when asked.
// The own vessel takes its position from here; panes, console and status bar read the
// members directly.
//
// Satellites are kept per satellite system: a receiver tracking GPS, GLONASS, Galileo and
// BeiDou sends a GSV group and a GSA for each, and one system's messages must not write
// over another's. The shown table gathers all systems, sorted by system and PRN.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "geodesy/Spheroid.h"
#include "instruments/ComputeSogCog.h"
#include "instruments/DataType.h"
#include "instruments/Device.h"
#include "instruments/GnssSystem.h"
#include "instruments/SentenceDecoders.h"
#include "instruments/SentenceType.h"

class IGridPosition;

// Fix quality (GPS_QUALITY_INDICATOR).
enum GPS_QUALITY_INDICATOR : std::int32_t {
    GPS_NO_FIX = 0,
    GPS_FIX_2D = 1,
    GPS_FIX_3D = 2,
};

// The program clock at 00:00 of a day of year (1 = 1 January) of a year.
double DayStartSeconds(int dayOfYear, int year);

class CGps : public CDevice, public CDataType {
public:
    static constexpr std::string_view kSettingsName = "Gps";
    // Red in the low byte: magenta.
    static constexpr std::uint32_t kDefaultAntennaColour = 0xFF00FF;

    CGps();

    // Reads the settings file ("Gps" when `name` is empty); missing lines keep the defaults.
    void LoadSettings(std::string_view name = {}, std::int32_t defaultInterval = kDefaultInterval);
    // False when the file could not be saved (the previous file is then kept).
    [[nodiscard]] bool SaveSettings() const;

    // The type code of the sentence when it changed the device, 0 when it was ignored, -1
    // when its checksum failed. Give the sentence with its own talker.
    int ParseSentence(std::string_view sentence);

    // A whole fix from another source (own AIS report, Garmin USB): RMC becomes the position
    // source; the speed and course window and the new-position flag are left alone.
    void SetFix(double latitude, double longitude, double height, int quality, double pdop,
                double hdop, double vdop, double sogKnots, double cogDegrees, double utcDateTime);

    // "No Fix", "2D Fix", "3D Fix", or empty.
    std::string GetFixModeText() const;

    // Whether everything computed from the position (the vessel's steering values, the AIS
    // figures, what goes to the autopilot) must be shown as lost: the receiver has gone silent,
    // or it goes on talking but its position sentences say it has no fix, after it had one.
    // A receiver that loses its fix keeps sending (GGA of quality 0, RMC and GLL marked 'V',
    // GSA, GSV), so its time-out alone would keep the last position looking live.
    bool IsFixLost() const { return HasGoneSilent() || (m_hadFix && m_saysNoFix); }
    bool IsLost() const override { return IsFixLost(); }
    // The last position sentence (or record) said the receiver has no fix: the position it
    // carried, empty or stale, was not taken.
    bool SaysNoFix() const { return m_saysNoFix; }
    // A receiver that delivers records rather than sentences reports that it has no fix.
    void TakeNoFix();

    // Whether a position with a fix has come since the reader last took it. The reader that
    // acts on a new position (the dispatcher: the status icon, the AIS targets' CPAs, the
    // radar's own position) takes it, so each fix is acted on once: a sentence without a
    // fix, or one that only updates time, speed and course, is no new position.
    bool HasNewPosition() const { return m_newPosition; }
    bool TakeNewPosition() { return std::exchange(m_newPosition, false); }

    // The program's datum, or null for none. Not owned.
    void SetDatum(const IGridPosition* datum) { m_datum = datum; }
    void UpdateGridPosition();
    void UpdateSogCog(double time);

    // --- the device's state, read directly by its readers ---
    CSpheroid m_spheroid;              // WGS 84: the ellipsoid of the speed and course
    SentenceType m_positionSource = -1;  // GGA, RMC or GLL; -1 none
    std::int32_t m_outputMode = 0;     // "Output Mode": receiver dialect of uploads
    std::int32_t m_zadovMode = 0;      // "Zadov Mode": 0 NMEA, 1 own AIS report, 2 Garmin USB
    double m_longitude = 0.0;          // WGS 84, radians
    double m_latitude = 0.0;
    double m_height = 0.0;             // metres
    double m_localLongitude = 0.0;     // in the datum's local system
    double m_localLatitude = 0.0;
    double m_localHeight = 0.0;
    double m_easting = 0.0;            // grid metres
    double m_northing = 0.0;
    double m_convergence = 0.0;        // degrees
    double m_scaleFactor = 1.0;
    std::int16_t m_antennaSymbol = 2;
    std::int32_t m_antennaSymbolSize = 2;
    std::uint32_t m_antennaColour = kDefaultAntennaColour;
    std::int32_t m_labelPosition = 2;
    double m_geoidalSeparation = 0.0;
    bool m_gsvReceived = false;
    std::int32_t m_satellitesInView = 0;
    std::int32_t m_satellitesUsed = 0;
    std::int32_t m_fixQuality = GPS_NO_FIX;
    double m_hdop = 0.0;
    bool m_gsaReceived = false;
    double m_vdop = 0.0;
    double m_pdop = 0.0;
    bool m_gstReceived = false;
    std::string m_gstSystem;
    double m_rms = 0.0;
    double m_errorEllipse[4] = {};     // semi-major, semi-minor, orientation, orientation + 90
    double m_positionErrors[3] = {};   // longitude, latitude, altitude
    bool m_computeSogCog = false;      // "Compute SOG COG"
    CComputeSOGandCOG m_sogCogComputer;
    double m_cog = 0.0;                // degrees true
    double m_gridCog = 0.0;            // degrees from grid north; -1 when the COG is -1
    double m_sog = 0.0;                // knots
    double m_sogMetresPerSecond = 0.0;
    SatelliteDef m_satellites[kSatelliteTableSize] = {};  // shown, by system and PRN
    // Filled by each system's GSV and GSA messages.
    SatelliteDef m_systemSatellites[GNSS_SYSTEM_COUNT][kSatelliteTableSize] = {};
    std::int32_t m_systemInView[GNSS_SYSTEM_COUNT] = {};
    // The satellites each system's last GSA named; before a system's first GSA all its
    // satellites count as used.
    std::vector<int> m_systemUsed[GNSS_SYSTEM_COUNT];
    bool m_systemHasGsa[GNSS_SYSTEM_COUNT] = {};
    bool m_lastGsv = false;
    std::int32_t m_minNoSats = 0;      // "Min No Sats": 0 no test
    double m_minHdop = 0.0;            // "Min Hdop": 0 no test
    bool m_poorFix = false;
    std::int32_t m_year = 0;
    std::int32_t m_dayOfYear = 0;
    double m_utcSeconds = 0.0;
    double m_utcDateTime = 0.0;        // program clock scale
    std::string m_dateText;            // data item "DD-MMM-YYYY"
    std::string m_timeText;            // data item "HH:MM:SS"

private:
    int ParsePosition(std::string_view sentence, SentenceType type);
    void AcceptPosition(std::string_view identifier);
    // Takes the decoded position when the sentence says there is a fix; nothing of it when
    // it says there is none.
    void TakeFix(bool fix, double latitude, double longitude, double height, std::string_view identifier);
    void TakeSogCog(double sogKnots, double cogDegrees);
    void SetUtcDate(int dayOfYear, int year, double utcSeconds);
    int ParseZda(std::string_view sentence);
    int ParseGsa(std::string_view sentence);
    int ParseGsv(std::string_view sentence);
    void RebuildShownSatellites();
    bool IsPoor(int satellites, double dilution) const;

    const IGridPosition* m_datum = nullptr;
    bool m_newPosition = false;  // set by every position with a fix; taken by the reader
    bool m_hadFix = false;     // a position with a fix was taken
    bool m_saysNoFix = false;  // the last position said there is no fix
};
