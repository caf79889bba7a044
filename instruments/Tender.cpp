/*
 * Keeps the tender's latest state, fed by port sentences, LOG sentences or AIS reports, and
 * derives its range, bearing, drawing angle and age from it. Settings are read and written by
 * position, so both directions must keep the same order. Port sentences are decoded into local
 * copies and stored only after a successful parse; lastPositionSentence then decides which
 * position sentences still count. Range and bearing are recomputed when a port sentence or the own
 * ship moves a position; the other feeds leave them until the next ComputeRangeBearing.
 */
#include "instruments/Tender.h"
#include "instruments/Timeout.h"

#include <cmath>
#include <numbers>

#include "foundation/ConfigFile.h"
#include "geodesy/Spheroid.h"
#include "instruments/SentenceDecoders.h"

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kMetresPerNauticalMile = 1852.0;

}  // namespace

CTender::CTender() { LoadSettings(); }

void CTender::SetDefaults()
{
    colour = 0x00FF00;
    size = 1;
    symbol = 0;
    name = kDefaultName;
    showLabel = true;
    source = kTenderNmea;
    mmsi = 0;
    positionPort = headingPort = 0;
}

bool CTender::LoadSettings()
{
    // Defaults go in first, so a missing file still leaves every setting defined.
    SetDefaults();
    CConfigFile file;
    if (!file.OpenForRead(kSettingsName))
        return false;
    LoadSettings(file);
    return true;
}

void CTender::LoadSettings(CConfigFile& f)
{
    colour = f.ReadUInt(0x00FF00);
    size = f.ReadShort(1);
    symbol = f.ReadShort(0);
    name = f.ReadText();
    if (name.empty())
        name = kDefaultName;
    showLabel = f.ReadBool(true);
    source = f.ReadShort(kTenderNmea);
    mmsi = f.ReadUInt(0);
    // Ports above 32767 are kept by their low 16 bits.
    positionPort = static_cast<std::uint16_t>(f.ReadShort(0));
    // As a signed 16-bit number 60001 is -5535; the cast turns it back into 60001.
    headingPort = static_cast<std::uint16_t>(f.ReadShort(0));
}

bool CTender::SaveSettings() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kSettingsName))
        return false;
    SaveSettings(file);
    return file.Close();
}

void CTender::SaveSettings(CConfigFile& f) const
{
    f.WriteUInt("Colour", colour);
    f.WriteShort("Size", size);
    f.WriteShort("Symbol", symbol);
    f.WriteText("Name", name);
    f.WriteBool("Show Label", showLabel);
    f.WriteShort("Source", source);
    f.WriteUInt("MMSI", mmsi);
    // Written as int because a port can reach 65535, past the range of a short.
    f.WriteInt("Position Port", positionPort);
    f.WriteInt("Heading Port", headingPort);
}

bool CTender::ParseSentence(std::string_view s)
{
    if (source != kTenderNmea || s.empty() || s.front() != '$')
        return false;
    const SentenceType type = GetSentenceType(s);
    tagXY p = position;
    if (type == kSentenceGGA) {
        double hdop = furtherValue;
        if (!ParseGgaSentence(s, nullptr, &p.y, &p.x, nullptr, nullptr, nullptr, nullptr, &hdop))
            return false;
        position = p;
        lastDataTime = DeviceNow();
        furtherValue = hdop;
        lastPositionSentence = kSentenceGGA;
        ComputeRangeBearing();
        return true;
    }
    if (type == kSentenceRMC) {
        // The field starts as GLL, so RMC is accepted on a new tender; once a GGA has been stored
        // it is refused.
        if (lastPositionSentence != kSentenceGLL && lastPositionSentence != kSentenceRMC)
            return false;
        double speed = sog, course = cog;
        if (!ParseRmcSentence(s, nullptr, &p.y, &p.x, nullptr, nullptr, nullptr, &speed, &course))
            return false;
        position = p;
        lastDataTime = DeviceNow();
        sog = speed;
        cog = course;
        lastPositionSentence = kSentenceRMC;
        ComputeRangeBearing();
        return true;
    }
    if (type == kSentenceGLL) {
        if (lastPositionSentence != kSentenceGLL)
            return false;
        if (!ParseGllSentence(s, nullptr, &p.y, &p.x, nullptr))
            return false;
        position = p;
        lastDataTime = DeviceNow();
        ComputeRangeBearing();
        return true;
    }
    if (type == kSentenceVTG) {
        // RMC brings its own speed and course, so VTG is left out after it. The result is false
        // even when VTG was used, because the position has not changed.
        if (lastPositionSentence != kSentenceRMC) {
            double speed = sog, course = cog;
            if (ParseVtgSentence(s, &course, &speed)) {
                sog = speed;
                cog = course;
            }
        }
        return false;
    }
    if (type == kSentenceHCC || type == kSentenceHDG || type == kSentenceHDM || type == kSentenceHDT) {
        double h = 0.0, variation = 0.0;
        int kind = 1;
        if (!ParseHeadingSentence(s, &h, &kind, &variation))
            return false;
        // Kind 0 is stored as it is; kind 1 gets the signed variation added. The extra 360 keeps
        // the sum positive for fmod: 10 - 15 becomes 355, and 350 + 15 becomes 5.
        if (kind == 0)
            heading = h;
        else if (kind == 1)
            heading = std::fmod(h + variation + 360.0, 360.0);
        return false;
    }
    return false;
}

bool CTender::ParseLogSentence(std::string_view s)
{
    tagXY p = position;
    double a = logValue1, b = heading, c = furtherValue;
    // The leading :: is needed: without it the name finds this member, not the free decoder.
    if (!::ParseLogSentence(s, &p.y, &p.x, &a, &b, &c))
        return false;
    position = p;
    lastDataTime = DeviceNow();
    logValue1 = a;
    heading = b;
    furtherValue = c;
    // Speed and course from an earlier feed must not outlive it, or GetDrawingAngle could turn the
    // symbol by an old course.
    sog = kNoValue;
    cog = kNoValue;
    return true;
}

void CTender::SetFromAis(double latitude, double longitude, double headingDegrees, double sogKnots,
                         double cogDegrees)
{
    position = {longitude, latitude};
    lastDataTime = DeviceNow();
    heading = headingDegrees;
    sog = sogKnots;
    cog = cogDegrees;
}

double CTender::TimeoutInterval() const
{
    return source == kTenderAis ? kAisTimeoutSeconds : CTimeout::kDefaultInterval;
}

bool CTender::IsStale() const
{
    return IsDataStale(lastDataTime, TimeoutInterval(), DeviceNow());
}

void CTender::SetOwnShipPosition(double latitude, double longitude)
{
    ownPosition = {longitude, latitude};
    ComputeRangeBearing();
}

void CTender::ComputeRangeBearing()
{
    const bool known = HasPosition() && ownPosition.x != kNoValue && ownPosition.y != kNoValue;
    double distance = 0.0, initial = 0.0;
    // An unknown position skips the solver, and a failed solution ends the same way: both results
    // become unknown, so no old range remains.
    if (!known || !GlobalSpheroid().GetCourse(ownPosition.x, ownPosition.y, position.x, position.y, &distance,
                                               &initial, nullptr, GreatCircle)) {
        range = kNoValue;
        bearing = kNoValue;
        return;
    }
    range = distance / kMetresPerNauticalMile;
    bearing = initial / kRadiansPerDegree;
}

double CTender::GetDrawingAngle() const
{
    // Out-of-range values count as unknown too, such as the 511 that AIS sends for no heading; the
    // course is tried next.
    auto known = [](double a) { return a != kNoValue && std::isfinite(a) && a >= 0.0 && a <= 360.0; };
    if (known(heading))
        return heading * kRadiansPerDegree + std::numbers::pi;
    if (known(cog))
        return cog * kRadiansPerDegree + std::numbers::pi;
    return std::numbers::pi;
}
