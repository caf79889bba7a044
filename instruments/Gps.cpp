/*
 * Turns GPS sentences into the state of one receiver: fix, satellites, dilutions, time, speed and
 * course. ParseSentence picks the position source, tests the checksum and passes the sentence to a
 * decoder; a decoded position goes through TakeFix, which stores it and refreshes speed, course
 * and grid values only when there is a fix. GSA and GSV fill tables for each satellite system, and
 * the end of a GSV group rebuilds the shown table from them. SetFix bypasses the sentences and
 * stores a ready-made fix. Settings are read back in the order in which they are written.
 */
#include "instruments/Gps.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <tuple>
#include <vector>

#include "foundation/AngleText.h"
#include "foundation/ConfigFile.h"
#include "foundation/DateTime.h"
#include "foundation/DateTimeText.h"
#include "foundation/DelimitedText.h"
#include "foundation/Units.h"
#include "instruments/GridPosition.h"
#include "instruments/SentenceFields.h"

double DayStartSeconds(int dayOfYear, int year)
{
    return DayOfYearToSeconds(dayOfYear, year, 0.0);
}

CGps::CGps() : CDataType(std::string(kSettingsName))
{
    m_settingsName = std::string(kSettingsName);
    AddItem("WGS84 Latitude", DATA_ITEM_LATITUDE, &m_latitude, 0);
    AddItem("WGS84 Longitude", DATA_ITEM_LONGITUDE, &m_longitude, 0);
    AddItem("WGS84 Height", DATA_ITEM_DOUBLE, &m_height, 3);
    AddItem("Antenna Easting", DATA_ITEM_DOUBLE, &m_easting, 3);
    AddItem("Antenna Northing", DATA_ITEM_DOUBLE, &m_northing, 3);
    AddItem("Geoidal Separation", DATA_ITEM_DOUBLE, &m_geoidalSeparation, 3);
    AddItem("Satellites Used", DATA_ITEM_INT, &m_satellitesUsed, 0);
    AddItem("HDOP", DATA_ITEM_DOUBLE, &m_hdop, 3);
    AddItem("VDOP", DATA_ITEM_DOUBLE, &m_vdop, 3);
    AddItem("PDOP", DATA_ITEM_DOUBLE, &m_pdop, 3);
    AddItem("Position Quality", DATA_ITEM_INT, &m_fixQuality, 0);
    AddItem("UTC (Seconds)", DATA_ITEM_DOUBLE, &m_utcSeconds, 3);
    AddItem("Julian Day", DATA_ITEM_INT, &m_dayOfYear, 0);
    AddItem("Year", DATA_ITEM_INT, &m_year, 0);
    AddItem("HH:MM:SS", DATA_ITEM_TEXT, &m_timeText, 0);
    AddItem("DD-MMM-YYYY", DATA_ITEM_TEXT, &m_dateText, 0);
    // Rows start as used because RebuildShownSatellites replaces the mark only for a system that
    // has already sent a GSA.
    for (auto& table : m_systemSatellites)
        for (SatelliteDef& s : table)
            s.used = 1;
}

// The read calls carry no names, only defaults, so their order must stay the same as the order of
// writing in SaveSettings. A new setting has to be added at the same place in both methods, and
// its default in both branches here.
void CGps::LoadSettings(std::string_view name, std::int32_t defaultInterval)
{
    m_settingsName = name.empty() ? std::string(kSettingsName) : std::string(name);
    m_name = m_settingsName;
    CConfigFile file;
    if (!file.OpenForRead(m_settingsName)) {
        LoadCommonDefaults(defaultInterval);
        m_zadovMode = 0;
        m_outputMode = 0;
        m_minNoSats = 0;
        m_minHdop = 0.0;
        m_antennaColour = kDefaultAntennaColour;
        m_antennaSymbol = 2;
        m_antennaSymbolSize = 2;
        m_labelPosition = 2;
        m_computeSogCog = false;
        return;
    }
    LoadCommonSettings(file, defaultInterval);
    m_zadovMode = file.ReadInt(0);
    m_outputMode = file.ReadInt(0);
    m_minNoSats = file.ReadInt(0);
    m_minHdop = file.ReadDouble(0.0);
    m_antennaColour = file.ReadUInt(kDefaultAntennaColour);
    m_antennaSymbol = static_cast<std::int16_t>(file.ReadInt(2));
    m_antennaSymbolSize = file.ReadInt(2);
    m_labelPosition = file.ReadInt(2);
    m_computeSogCog = file.ReadBool(false);
}

// The common device settings go first, as LoadSettings reads them first. The name remembered by
// LoadSettings decides which file is written.
bool CGps::SaveSettings() const
{
    CConfigFile file;
    if (!file.OpenForWrite(m_settingsName))
        return false;
    CDevice::SaveSettings(file);
    file.WriteInt("Zadov Mode", m_zadovMode);
    file.WriteInt("Output Mode", m_outputMode);
    file.WriteInt("Min No Sats", m_minNoSats);
    file.WriteDouble("Min Hdop", m_minHdop, 3);
    file.WriteUInt("Antenna Colour", m_antennaColour);
    file.WriteInt("Antenna Symbol", m_antennaSymbol);
    file.WriteInt("Antenna Symbol Size", m_antennaSymbolSize);
    file.WriteInt("LabelPosition", m_labelPosition);
    file.WriteBool("Compute SOG COG", m_computeSogCog);
    return file.Close();
}

// A fix is poor with no more satellites than the minimum, or a dilution above the maximum
// (each test off at 0).
bool CGps::IsPoor(int satellites, double dilution) const
{
    // With a minimum of 4, a fix on 4 satellites is poor and one on 5 is not; with a limit of 2.0,
    // a dilution of exactly 2.0 still passes.
    return (m_minNoSats > 0 && satellites <= m_minNoSats) || (m_minHdop > 0.0 && dilution > m_minHdop);
}

// Works in a fixed order: GGK on its own path, then the choice of source, the checksum, the
// position decoders, and last the other types, which are tried only when ParsePosition returned 0.
int CGps::ParseSentence(std::string_view sentence)
{
    if (sentence.empty() || sentence[0] != '$')
        return 0;
    const SentenceType type = GetSentenceType(sentence);

    // The Trimble GGK is taken without a checksum test.
    if (type == kSentenceGGK) {
        // The position is decoded into copies, so that TakeFix can still refuse it; time,
        // satellite count and PDOP go straight into the members.
        double latitude = m_latitude, longitude = m_longitude, height = m_height;
        // Qualities above 2 (RTK, differential) are fixes that leave the stored quality as it was.
        int quality = -1;
        if (!ParseGgkSentence(sentence, &m_utcSeconds, &latitude, &longitude, &height, &quality,
                              &m_satellitesUsed, &m_pdop))
            return 0;
        if (quality >= 0)
            m_fixQuality = quality;
        m_poorFix = IsPoor(m_satellitesUsed, m_pdop);
        // A quality left at -1 differs from GPS_NO_FIX, so those higher qualities still deliver
        // their position.
        TakeFix(quality != GPS_NO_FIX, latitude, longitude, height, "PTGGK");
        DataAccepted();
        return kSentenceGGK;
    }

    // Cleared ahead of the decoding, so that a sentence of another type leaves it false; ParseGsv
    // lets its decoder set it.
    m_lastGsv = false;
    // The source follows the sentences seen, before any checksum test: GGA always, RMC
    // unless GGA or RMC already is, GLL only as the first.
    if (type == kSentenceGGA)
        m_positionSource = kSentenceGGA;
    else if (type == kSentenceRMC && m_positionSource != kSentenceRMC && m_positionSource != kSentenceGGA)
        m_positionSource = kSentenceRMC;
    else if (type == kSentenceGLL && m_positionSource == -1)
        m_positionSource = kSentenceGLL;

    if (m_computeChecksum && !IsNmeaChecksumValid(sentence))
        return -1;

    int result = 0;
    // Until a GGA, RMC or GLL has been seen there is no source, and a VTG is ignored.
    if (m_positionSource != -1)
        result = ParsePosition(sentence, type);
    if (result == 0) {
        if (type == kSentenceZDA)
            result = ParseZda(sentence);
        else if (type == kSentenceGSA)
            result = ParseGsa(sentence);
        else if (type == kSentenceGST) {
            ParseGstSentence(sentence, &m_gstSystem, &m_rms, m_errorEllipse, m_positionErrors);
            m_gstReceived = true;
            result = kSentenceGST;
        } else if (type == kSentenceGSV)
            result = ParseGsv(sentence);
    }
    // Results of 0 and -1 do not count as accepted data, even where an RMC that is not the source
    // has updated the time.
    if (result > 0)
        DataAccepted();
    return result;
}

// Returns the type code when the sentence was used, and 0 when it is of another type or not from
// the present source. GGA and GLL count only as the source; an RMC is decoded in either case, for
// its time and date.
int CGps::ParsePosition(std::string_view sentence, SentenceType type)
{
    if (type == kSentenceGGA && m_positionSource == kSentenceGGA) {
        double latitude = m_latitude, longitude = m_longitude, height = m_height;
        ParseGgaSentence(sentence, &m_utcSeconds, &latitude, &longitude, &height, &m_geoidalSeparation,
                         &m_fixQuality, &m_satellitesUsed, &m_hdop);
        // Must follow the decoding, which has just renewed the satellite count and the HDOP; both
        // are updated even when the sentence reports no fix.
        m_poorFix = IsPoor(m_satellitesUsed, m_hdop);
        TakeFix(m_fixQuality != GPS_NO_FIX, latitude, longitude, height, GetSentenceIdentifier(sentence));
        return kSentenceGGA;
    }
    if (type == kSentenceGLL && m_positionSource == kSentenceGLL) {
        double latitude = m_latitude, longitude = m_longitude;
        ParseGllSentence(sentence, &m_utcSeconds, &latitude, &longitude, &m_fixQuality);
        TakeFix(m_fixQuality != GPS_NO_FIX, latitude, longitude, 0.0, GetSentenceIdentifier(sentence));
        return kSentenceGLL;
    }
    // With RMC as the source, speed and course come from the RMC itself, so a VTG must not
    // overwrite them. When they are computed from the fixes, the VTG is ignored as well.
    if (type == kSentenceVTG && m_positionSource != kSentenceRMC) {
        if (m_computeSogCog)
            return 0;
        double cog = m_cog;
        double sog = m_sog;
        ParseVtgSentence(sentence, &cog, &sog);
        TakeSogCog(sog, cog);
        return kSentenceVTG;
    }
    if (type == kSentenceRMC) {
        double utc = 0.0, sog = 0.0, cog = 0.0;
        double latitude = m_latitude, longitude = m_longitude;
        // The status starts as a fix because it is not decoded when RMC is not the source;
        // otherwise the speed and course test below would reject such a sentence. A day of year
        // still 0 after decoding makes SetUtcDate keep the old date.
        int dayOfYear = 0, year = m_year, status = GPS_FIX_2D;
        const bool source = m_positionSource == kSentenceRMC;
        // Another sentence gives the position: RMC gives only time, date, speed, course.
        ParseRmcSentence(sentence, &utc, source ? &latitude : nullptr, source ? &longitude : nullptr,
                         source ? &status : nullptr, &dayOfYear, &year, &sog, &cog);
        m_utcSeconds = utc;
        // Done before the source test, so that a device positioned by GGA still gets its date from
        // RMC.
        SetUtcDate(dayOfYear, year, utc);
        // The source saying it has no fix carries no speed or course (its empty fields are no 0).
        if (!m_computeSogCog && status != GPS_NO_FIX)
            TakeSogCog(sog, cog);
        if (!source)
            return 0;
        m_fixQuality = status;
        // RMC carries no satellite count: the test uses the last one received.
        m_poorFix = m_minNoSats > 0 && m_satellitesUsed <= m_minNoSats;
        // The present height is handed back unchanged, which keeps the last known height.
        TakeFix(m_fixQuality != GPS_NO_FIX, latitude, longitude, m_height, GetSentenceIdentifier(sentence));
        return kSentenceRMC;
    }
    return 0;
}

// Call it only after the position members hold the new fix, since both updates read them. The fix
// enters the speed window at the device clock's time, not at the UTC of the sentence.
void CGps::AcceptPosition(std::string_view identifier)
{
    m_lastSentenceId = std::string(identifier);
    m_newPosition = true;
    UpdateSogCog(DeviceNow());
    UpdateGridPosition();
}

void CGps::TakeFix(bool fix, double latitude, double longitude, double height, std::string_view identifier)
{
    // Without a fix the sentence's position fields are empty (read as 0 N 0 E) or the last
    // position repeated: neither moves the vessel, feeds the speed and course window or counts
    // as a new position. The sentence still renews the time-out: the receiver is talking.
    m_saysNoFix = !fix;
    if (m_saysNoFix) {
        m_lastSentenceId = std::string(identifier);
        return;
    }
    // Once set it is not cleared again; IsFixLost needs it to tell a lost fix from a receiver that
    // has not had one yet.
    m_hadFix = true;
    m_latitude = latitude;
    m_longitude = longitude;
    m_height = height;
    AcceptPosition(identifier);
}

// The last position stays in the members, and IsFixLost reports a loss only if a fix had been
// taken before.
void CGps::TakeNoFix()
{
    m_fixQuality = GPS_NO_FIX;
    m_saysNoFix = true;
}

// Knots become metres per second through the length of a minute of latitude at the present
// position: with 1852 m, 10 knots give 18520 / 3600 = 5.144.
void CGps::TakeSogCog(double sogKnots, double cogDegrees)
{
    m_sog = sogKnots;
    m_cog = cogDegrees;
    // A speed of -1 (not sent) stays -1 in both units.
    m_sogMetresPerSecond = sogKnots < 0.0 ? -1.0 : sogKnots * GetLatitudeMinuteLength(&m_latitude) / 3600.0;
    // Adding 360 before the remainder keeps the result from going negative: course 1 with
    // convergence 3 gives 358, and course 359 with convergence -2 gives 721, hence 1. A course of
    // -1 means none and is passed on as it is.
    m_gridCog = cogDegrees == -1.0 ? -1.0 : std::fmod(cogDegrees - m_convergence + 360.0, 360.0);
}

void CGps::SetUtcDate(int dayOfYear, int year, double utcSeconds)
{
    // A date the sentence did not carry, or not a calendar date, leaves the date as it was.
    if (dayOfYear <= 0)
        return;
    m_dayOfYear = dayOfYear;
    m_year = year;
    // Day 32 with 3600 seconds is 01:00 on 1 February.
    m_utcDateTime = DayStartSeconds(dayOfYear, year) + utcSeconds;
    m_timeText = FormatTimeOfDay(utcSeconds, TIME_HH_MM_SS, false);
    m_dateText = FormatDayOfYear(dayOfYear, year, DATE_DAY_MON_YEAR);
}

int CGps::ParseZda(std::string_view sentence)
{
    // 0 address, 1 time, 2 day, 3 month, 4 year, 5-6 local zone.
    const CSentenceFields f(sentence);
    const double seconds = f.Time(1);
    const int day = f.Int(2);
    const int month = f.Int(3);
    const int year = f.Int(4);
    // The month must be in range before it indexes the calendar tables below.
    if (month < 1 || month > 12 || year < 1 || year > 9999)
        return 0;
    // The tables depend on the year prepared here, so this call has to come before they are read:
    // 1 March is day 60, or 61 in a leap year.
    PrepareCalendarYear(year);
    const CalendarTables& tables = CurrentCalendarTables();
    if (day < 1 || day > tables.daysInMonth[month - 1])
        return 0;
    const int dayOfYear = day + tables.daysBeforeMonth[month - 1];
    // Only a later time is taken: a receiver's stale ZDA never turns the clock back.
    if (!(DayStartSeconds(dayOfYear, year) + seconds > m_utcDateTime))
        return 0;
    // Reached only by a valid date with a later time, so a refused ZDA changes neither time nor
    // date.
    m_utcSeconds = seconds;
    SetUtcDate(dayOfYear, year, seconds);
    return kSentenceZDA;
}

int CGps::ParseGsa(std::string_view sentence)
{
    const CSentenceFields f(sentence);
    const int system = GnssSystemOfGsa(GetTalker(sentence), f);
    // A GSA is one system's list of the satellites in the fix. The list is kept as well as
    // marked in the table: GSA comes ahead of GSV in each second, before the table holds the
    // satellites it names.
    if (system < 0) {
        // A combined GSA that names no system and no satellite: none is used any more.
        for (int s = 0; s < GNSS_SYSTEM_COUNT; ++s) {
            ParseGsaSentence(sentence, &m_fixQuality, nullptr, m_systemSatellites[s], &m_hdop, &m_pdop, &m_vdop);
            m_systemUsed[s].clear();
            // The flag together with an empty list makes RebuildShownSatellites show the system's
            // satellites as not used.
            m_systemHasGsa[s] = true;
        }
    } else {
        ParseGsaSentence(sentence, &m_fixQuality, nullptr, m_systemSatellites[system], &m_hdop,
                         &m_pdop, &m_vdop);
        // Only this system's list is replaced; what the other systems last reported stays.
        m_systemUsed[system].clear();
        m_systemHasGsa[system] = true;
        const int prnFields = GsaPrnFieldCount(f);
        for (int i = 0; i < prnFields; ++i) {
            const int prn = f.Int(3 + i);
            if (prn > 0 && prn != INT_MAX)
                m_systemUsed[system].push_back(prn);
        }
    }
    // Counted afresh from the lists: 8 GPS and 5 Galileo satellites give 13, and a new GPS list of
    // 7 then gives 12.
    m_satellitesUsed = 0;
    for (const auto& used : m_systemUsed)
        m_satellitesUsed += static_cast<int>(used.size());
    m_poorFix = IsPoor(m_satellitesUsed, m_hdop);
    m_gsaReceived = true;
    return kSentenceGSA;
}

int CGps::ParseGsv(std::string_view sentence)
{
    const CSentenceFields f(sentence);
    // The result is a valid index even for an unknown satellite number, which goes to GNSS_OTHER.
    const int system = GnssSystemOfGsv(GetTalker(sentence), f);
    int inView = 0;
    ParseGsvSentence(sentence, m_systemSatellites[system], &inView, &m_lastGsv);
    // INT_MAX counts as no satellites rather than being clamped to 999, and the limit keeps the
    // sum over the systems small.
    m_systemInView[system] = std::clamp(inView == INT_MAX ? 0 : inView, 0, 999);
    // Until the group is complete, the shown table and the total in view stay as they were.
    if (!m_lastGsv)
        return 0;
    RebuildShownSatellites();
    m_satellitesInView = 0;
    for (const int n : m_systemInView)
        m_satellitesInView += n;
    m_gsvReceived = true;
    return kSentenceGSV;
}

void CGps::RebuildShownSatellites()
{
    // Distinct satellites of every system, by system and PRN; the first 24 are shown.
    std::vector<std::tuple<int, int, const SatelliteDef*>> list;
    for (int system = 0; system < GNSS_SYSTEM_COUNT; ++system) {
        for (const SatelliteDef& s : m_systemSatellites[system]) {
            // A PRN of 0 marks an empty row.
            if (s.prn == 0)
                continue;
            // The key is system and PRN together, so GPS 1 and Galileo 1 both stay; of two equal
            // entries the first is kept.
            const bool seen = std::any_of(list.begin(), list.end(), [&](const auto& e) {
                return std::get<0>(e) == system && std::get<1>(e) == s.prn;
            });
            if (!seen)
                list.emplace_back(system, s.prn, &s);
        }
    }
    std::sort(list.begin(), list.end(), [](const auto& l, const auto& r) {
        return std::tie(std::get<0>(l), std::get<1>(l)) < std::tie(std::get<0>(r), std::get<1>(r));
    });
    // Writes each slot, clearing those past the end of the list so that no satellite from an
    // earlier rebuild remains. When there are too many, the systems with the higher numbers are
    // cut off first.
    for (int k = 0; k < kSatelliteTableSize; ++k) {
        if (k < static_cast<int>(list.size())) {
            const int system = std::get<0>(list[k]);
            SatelliteDef& shown = m_satellites[k];
            shown = *std::get<2>(list[k]);
            shown.system = static_cast<std::uint8_t>(system);
            // The mark comes from the kept GSA list, because the satellite may have entered the
            // table only after that GSA.
            if (m_systemHasGsa[system]) {
                const std::vector<int>& used = m_systemUsed[system];
                shown.used = std::find(used.begin(), used.end(), shown.prn) != used.end() ? 1 : 0;
            }
        } else {
            m_satellites[k] = SatelliteDef{};
        }
    }
}

void CGps::SetFix(double latitude, double longitude, double height, int quality, double pdop,
                  double hdop, double vdop, double sogKnots, double cogDegrees, double utcDateTime)
{
    m_latitude = latitude;
    m_longitude = longitude;
    m_height = height;
    m_fixQuality = quality;
    m_pdop = pdop;
    m_hdop = hdop;
    m_vdop = vdop;
    m_sog = sogKnots;
    m_cog = cogDegrees;
    m_utcDateTime = utcDateTime;
    // From here on GLL and VTG sentences are ignored, while a GGA would still take over as the
    // source.
    m_positionSource = kSentenceRMC;
    m_saysNoFix = quality == GPS_NO_FIX;
    // A record without a fix leaves an earlier fix remembered, so IsFixLost then reports the loss.
    m_hadFix = m_hadFix || !m_saysNoFix;
    m_sogMetresPerSecond = sogKnots * GetLatitudeMinuteLength(&m_latitude) / 3600.0;
    UpdateGridPosition();
    DataAccepted();
}

std::string CGps::GetFixModeText() const
{
    switch (m_fixQuality) {
    case GPS_NO_FIX: return "No Fix";
    case GPS_FIX_2D: return "2D Fix";
    case GPS_FIX_3D: return "3D Fix";
    default: return {};
    }
}

// Without a datum nothing changes; with a datum that has no grid, only the local position is
// renewed and the grid values keep their last state.
void CGps::UpdateGridPosition()
{
    if (!m_datum)
        return;
    m_datum->TransformGeog(m_latitude, m_longitude, m_height, m_localLatitude, m_localLongitude,
                           m_localHeight, +1);
    if (!m_datum->HasGrid())
        return;
    double convergence = 0.0;
    double scale = 1.0;
    m_datum->GeogToGrid(m_localLatitude, m_localLongitude, m_easting, m_northing, convergence, scale);
    // GeogToGrid gives radians, while the member and the course arithmetic use degrees.
    m_convergence = convergence * kDegreesPerRadian;
    m_scaleFactor = scale > 0.0 ? scale : 1.0;
}

void CGps::UpdateSogCog(double time)
{
    double speed = 0.0;
    double course = 0.0;
    // Each accepted fix is added even when the computed values are not wanted, so the window is
    // already filled if the option is switched on later.
    m_sogCogComputer.AddFix(m_spheroid.m_a, m_spheroid.m_e2, m_longitude, m_latitude, time,
                            speed, course);
    if (!m_computeSogCog)
        return;
    m_cog = course;
    m_gridCog = course == -1.0 ? -1.0 : std::fmod(course - m_convergence + 360.0, 360.0);
    m_sogMetresPerSecond = speed;
    // The computed speed is in metres per second: 10 becomes 36000 / 1852 = 19.44 knots.
    m_sog = speed * 3600.0 / 1852.0;
}
