/*
 * Keeps the radar's targets by number and derives what the chart draws from them: labels, vector
 * directions, range filtering and colours. ParseSentence checks a sentence against the settings,
 * decodes it and passes it to StoreTtm, which works out a position from range and bearing, or to
 * StoreTll, which works out range and bearing from a position. An OSD sentence fills ownShip
 * instead, the record the gyro and GPS setters also write; useOsd decides which source may do so.
 * Own position is read only while a report is stored, so it has to be set beforehand, and changing
 * it later does not move stored targets.
 */
#include "instruments/Arpa.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "foundation/AngleText.h"
#include "foundation/ConfigFile.h"
#include "foundation/DateTime.h"
#include "foundation/DelimitedText.h"
#include "foundation/DisplayMode.h"
#include "instruments/SentenceDecoders.h"
#include "instruments/SentenceType.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kMetresPerNauticalMile = 1852.0;

// Pads to two digits: 7 gives "#T07" and 123 gives "#T123".
std::string DefaultName(int number)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#T%02d", number);
    return buffer;
}

// Metres per distance unit of the report; 0 for a letter the radar should not send.
double MetresPerUnit(char units)
{
    switch (units) {
    case 'K': return 1000.0;
    case 'N': return kMetresPerNauticalMile;
    case 'S': return 1609.344;
    default: return 0.0;
    }
}

const char* DistanceUnitText(char units)
{
    switch (units) {
    case 'K': return "Km";
    case 'N': return "Nm";
    case 'S': return "Sm";
    default: return "";
    }
}

const char* SpeedUnitText(char units)
{
    switch (units) {
    case 'K': return "KPH";
    case 'N': return "Knots";
    case 'S': return "MPH";
    default: return "";
    }
}

std::uint32_t Rgb(int r, int g, int b)
{
    // Red sits in the lowest byte, so Rgb(255, 128, 0) is 0x000080FF.
    return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16;
}

std::uint32_t TwoThirds(std::uint32_t c)
{
    // Each channel is scaled on its own so that none spills into its neighbour, and multiplied
    // before the integer division: 255 becomes 170 and 128 becomes 85.
    return Rgb((c & 0xFF) * 2 / 3, (c >> 8 & 0xFF) * 2 / 3, (c >> 16 & 0xFF) * 2 / 3);
}

}  // namespace

ArpaColoursDef GetArpaColours(int mode, std::uint32_t trailColour)
{
    // The mask drops the top byte of the stored trail colour. Any mode other than dusk or night
    // gets this set unchanged.
    ArpaColoursDef day{Rgb(0, 255, 0),     Rgb(255, 128, 0),   Rgb(255, 0, 0),
                       Rgb(204, 255, 204), Rgb(255, 204, 153), Rgb(255, 153, 204), trailColour & 0xFFFFFF};
    if (mode == kDisplayModeDusk)
        return {TwoThirds(day.tracking),    TwoThirds(day.query),    TwoThirds(day.lost), TwoThirds(day.trackingBox),
                TwoThirds(day.queryBox),    TwoThirds(day.lostBox), TwoThirds(day.trail)};
    // Night is half of each day channel, rounded down, such as 255 to 127 and 153 to 76. The fixed
    // colours are written out, so a change to a day colour has to be repeated here by hand; dusk
    // follows by itself.
    if (mode == kDisplayModeNight)
        return {Rgb(0, 127, 0),     Rgb(127, 64, 0),    Rgb(127, 0, 0), Rgb(102, 127, 102),
                Rgb(127, 102, 76), Rgb(127, 76, 102), Rgb((trailColour & 0xFF) / 2, (trailColour >> 8 & 0xFF) / 2,
                                                          (trailColour >> 16 & 0xFF) / 2)};
    return day;
}

CArpa::CArpa()
{
    LoadSettings();
    // The mode is copied once; later changes arrive through SetDisplayMode.
    displayMode = CurrentDisplayMode;
}

double CArpa::Now() const
{
    return m_clock ? m_clock() : GetLocalSeconds();
}

bool CArpa::LoadSettings()
{
    CConfigFile file;
    if (!file.OpenForRead(kSettingsName))
        return false;
    // Lines missing from a shortened file keep their defaults rather than turning the
    // radar input off.
    ArpaSettingsDef& s = settings;
    // The reads name no setting and pass only a fallback, so their order has to match the writes
    // in SaveSettings one for one, with the trail last. A setting added in one place alone would
    // shift those after it.
    s.enableZadov = file.ReadBool(s.enableZadov);
    s.computeChecksums = file.ReadBool(s.computeChecksums);
    s.labelTargets = file.ReadBool(s.labelTargets);
    s.labelName = file.ReadBool(s.labelName);
    s.labelRangeBearing = file.ReadBool(s.labelRangeBearing);
    s.labelPosition = file.ReadBool(s.labelPosition);
    s.labelCpa = file.ReadBool(s.labelCpa);
    s.labelCourse = file.ReadBool(s.labelCourse);
    s.targetTimeout = file.ReadInt(s.targetTimeout);
    s.filterData = file.ReadBool(s.filterData);
    s.rangeFilter = file.ReadInt(s.rangeFilter);
    s.useOsd = file.ReadBool(s.useOsd);
    LoadTrailSettings(file, s.trail);
    return true;
}

bool CArpa::SaveSettings() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kSettingsName))
        return false;
    const ArpaSettingsDef& s = settings;
    file.WriteBool("Enable Zadov", s.enableZadov);
    file.WriteBool("Compute Checksums", s.computeChecksums);
    file.WriteBool("Label Targets", s.labelTargets);
    file.WriteBool("Label Name", s.labelName);
    file.WriteBool("Label Range and Bearing", s.labelRangeBearing);
    file.WriteBool("Label Position", s.labelPosition);
    file.WriteBool("Label CPA", s.labelCpa);
    file.WriteBool("Label Course", s.labelCourse);
    file.WriteInt("Target Timeout", s.targetTimeout);
    file.WriteBool("Filter Data", s.filterData);
    file.WriteInt("Range Filter", s.rangeFilter);
    file.WriteBool("Use OSD", s.useOsd);
    SaveTrailSettings(file, s.trail);
    // The result of closing is returned, so a failure reported at that point also reaches the
    // caller.
    return file.Close();
}

void CArpa::SetOwnHeading(double headingDegrees)
{
    if (settings.useOsd)
        return;
    ownShip.heading = headingDegrees;
    // The flag follows the value, so passing -1 withdraws an earlier heading and relative bearings
    // fall back to the course in StoreTtm.
    ownShip.headingValid = headingDegrees != -1.0 ? 1 : 0;
}

void CArpa::SetOwnSpeedCourse(double speed, double course)
{
    if (settings.useOsd)
        return;
    ownShip.course = course;
    ownShip.speed = speed;
    ownShip.courseReference = 'M';
    ownShip.speedReference = 'M';
    ownShip.speedUnits = 'K';
}

// The list holds its records through unique_ptr, so a returned pointer survives the list growing
// and ends with Clear.
ArpaTargetRecord* CArpa::FindTarget(std::int16_t number)
{
    for (auto& target : m_targets)
        if (target->number == number)
            return target.get();
    return nullptr;
}

ArpaTargetRecord& CArpa::FindOrCreate(std::int16_t number)
{
    if (ArpaTargetRecord* found = FindTarget(number))
        return *found;
    auto record = std::make_unique<ArpaTargetRecord>();
    record->number = number;
    record->nameText = DefaultName(number);
    m_targets.push_back(std::move(record));
    return *m_targets.back();
}

void CArpa::AppendTrail(ArpaTargetRecord& target)
{
    // The position has to be set before this call, since a target at (0, 0) counts as having none
    // and adds no point.
    if (settings.trail.enable && target.HasPosition())
        target.trail.AddPoint(target.position.x, target.position.y, settings.trail.maxSize, target.lastTrailPoint);
}

std::int16_t CArpa::ParseSentence(std::string_view sentence)
{
    // Six characters are the dollar sign and a five-letter address, the least that can name a
    // sentence type.
    if (!settings.enableZadov || sentence.empty() || sentence.front() != '$' || sentence.size() < 6)
        return -1;
    if (settings.computeChecksums && !IsNmeaChecksumValid(sentence))
        return -1;
    const SentenceType type = GetSentenceType(sentence);
    if (type == kSentenceOSD) {
        if (settings.useOsd)
            ParseOsdSentence(sentence, &ownShip);
        // OSD returns -1 even when it was used, because no target was stored.
        return -1;
    }
    if (type == kSentenceTLL) {
        double latitude = 0.0, longitude = 0.0;
        int index = 0;
        char status = 127;
        std::string name;
        if (!ParseTllSentence(sentence, nullptr, &latitude, &longitude, &index, &status, &name))
            return -1;
        // Index 0 becomes target 1, in the same numbering StoreTtm uses, so both kinds of report
        // can update one record.
        const auto number = static_cast<std::int16_t>(index + 1);
        StoreTll(number, latitude, longitude, status);
        return number;
    }
    if (type == kSentenceTTM) {
        ArpaTargetDef report;
        if (!ParseTtmSentence(sentence, &report))
            return -1;
        StoreTtm(report);
        return report.number;
    }
    return -1;
}

void CArpa::StoreTll(std::int16_t number, double latitude, double longitude, char status)
{
    ArpaTargetRecord& t = FindOrCreate(number);
    t.status = status;
    t.position = {longitude, latitude};
    AppendTrail(t);
    // The distance is kept in the target's own units (nautical miles until a TTM names
    // others), so its label never shows metres as miles.
    if (MetresPerUnit(t.units) == 0.0)
        t.units = 'N';
    double metres = 0.0, bearing = 0.0;
    // Without an own position there is nothing to measure from, and range and bearing go to 0
    // instead of keeping old values.
    if ((ownPosition.x != 0.0 || ownPosition.y != 0.0) &&
        spheroid.GetGreatCircleCourse(ownPosition.y, ownPosition.x, latitude, longitude, &metres, &bearing, nullptr)) {
        // The unit was made valid above, so this cannot divide by zero. 3704 m is stored as 2.0 in
        // nautical miles and 3.704 in kilometres.
        t.distance = metres / MetresPerUnit(t.units);
        t.bearing = bearing / kDegree;
        t.bearingReference = 'T';
    } else {
        t.distance = 0.0;
        t.bearing = 0.0;
    }
    // TLL carries no motion, so values from an earlier TTM are cleared. Course -1 stops the vector
    // and the course line of the label, and a CPA of 0 hides the CPA line.
    t.speed = 0.0;
    t.course = -1.0;
    t.cpaDistance = 0.0;
    t.tcpa = 0.0;
    t.lastReport = Now();
}

void CArpa::StoreTtm(const ArpaTargetDef& report)
{
    ArpaTargetRecord& t = FindOrCreate(report.number);
    // Only the TTM block is overwritten; the trail and its last point belong to the derived record
    // and survive.
    static_cast<ArpaTargetDef&>(t) = report;
    t.nameText = report.name[0] ? std::string(report.name) : DefaultName(report.number);

    // Stays -1 while no true bearing can be formed. A bearing not marked T is taken from the bow,
    // so own heading is added, or own course when there is no valid heading.
    double trueBearing = -1.0;
    if (report.bearing >= 0.0) {
        if (report.bearingReference == 'T')
            trueBearing = report.bearing;
        else if (ownShip.headingValid && ownShip.heading != -1.0)
            trueBearing = report.bearing + ownShip.heading;
        else if (ownShip.course != -1.0)
            trueBearing = report.bearing + ownShip.course;
    }
    // A range and bearing from no own position would place the target off West Africa.
    const bool ownKnown = ownPosition.x != 0.0 || ownPosition.y != 0.0;
    double latitude = 0.0, longitude = 0.0;
    // The sum may pass a full turn: 350 relative on heading 20 is 370, which fmod brings to 10
    // before the change to radians.
    if (report.distance >= 0.0 && trueBearing >= 0.0 && ownKnown &&
        spheroid.GetGreatCirclePosition(ownPosition.y, ownPosition.x, report.distance * MetresPerUnit(report.units),
                                        std::fmod(trueBearing, 360.0) * kDegree, &latitude, &longitude)) {
        t.position = {longitude, latitude};
        AppendTrail(t);
    } else {
        // The old position is cleared rather than kept, so HasPosition turns false and a stale
        // place is not shown as current.
        t.position = {0.0, 0.0};
    }
    t.lastReport = Now();
}

bool CArpa::GetVectorDirection(const ArpaTargetRecord& t, double& degrees) const
{
    if (t.course < 0.0)
        return false;
    // The output is written before the heading check, so after a false return it may hold the bare
    // relative course; callers have to test the result first.
    degrees = t.course;
    if (t.courseReference == 'R') {
        if (!ownShip.headingValid || ownShip.heading == -1.0)
            return false;
        degrees += ownShip.heading;
    }
    degrees = std::fmod(degrees, 360.0);
    return true;
}

bool CArpa::IsBeyondRangeFilter(const ArpaTargetRecord& target) const
{
    if (!settings.filterData || settings.rangeFilter <= 0)
        return false;
    const double metresPerUnit = MetresPerUnit(target.units);
    // The range is compared in nautical miles: with a limit of 5, 10 km is 5.4 and lies beyond,
    // while 9 km is 4.86 and stays. A range exactly at the limit stays too.
    return metresPerUnit > 0.0 && target.distance * metresPerUnit / kMetresPerNauticalMile > settings.rangeFilter;
}

std::string CArpa::GetTargetLabel(const ArpaTargetRecord& t) const
{
    const ArpaSettingsDef& s = settings;
    if (!s.labelTargets || !(s.labelName || s.labelRangeBearing || s.labelCpa || s.labelCourse || s.labelPosition))
        return {};
    char buffer[128];
    std::vector<std::string> lines;
    if (s.labelName)
        lines.push_back(t.nameText);
    if (s.labelRangeBearing) {
        // 127 marks a reference letter that was not reported, and a space is printed in its place.
        std::snprintf(buffer, sizeof buffer, "%.2lf%s %.1lf\xB0%c", t.distance, DistanceUnitText(t.units), t.bearing,
                      t.bearingReference == 127 ? ' ' : t.bearingReference);
        lines.push_back(buffer);
    }
    if (s.labelPosition && t.HasPosition()) {
        lines.push_back(FormatAngle(t.position.y, ANGLE_LATITUDE, ANGLE_PREFERRED));
        lines.push_back(FormatAngle(t.position.x, ANGLE_LONGITUDE, ANGLE_PREFERRED));
    }
    if (s.labelCourse && t.course >= 0.0 && t.speed >= 0.0) {
        std::snprintf(buffer, sizeof buffer, "SOG: %.1lf%s COG: %.1lf\xB0%c", t.speed, SpeedUnitText(t.units), t.course,
                      t.courseReference == 127 ? ' ' : t.courseReference);
        lines.push_back(buffer);
    }
    // Both 0, as left by StoreTll, and DBL_MAX mean there is no CPA to show. The time is printed
    // before the distance, as in "CPA 12.5 Minutes 0.80 Nm".
    if (s.labelCpa && t.cpaDistance > 0.0 && t.cpaDistance != DBL_MAX) {
        std::snprintf(buffer, sizeof buffer, "CPA %.1lf Minutes %.2lf %s", t.tcpa, t.cpaDistance,
                      DistanceUnitText(t.units));
        lines.push_back(buffer);
    }
    std::string text;
    for (const std::string& line : lines) {
        // The line feed goes in front of each line after the first, so the label does not end with
        // an empty line.
        if (!text.empty())
            text += '\n';
        text += line;
    }
    return text;
}
