/*
 * Converts positions between radians and trail units, thins and bounds the list of points, and
 * loads and saves the display settings. AddPoint filters a position against the last one appended,
 * then trims, then appends.
 */
#include "instruments/Trail.h"

#include <cmath>
#include <numbers>

#include "foundation/ConfigFile.h"

namespace {

constexpr double kRadiansToTrailUnits = 180.0 / std::numbers::pi * kTrailUnitsPerDegree;

}  // namespace

void LoadTrailSettings(CConfigFile& file, TrailSettingsDef& s)
{
    s.enable = file.ReadBool(false);
    s.show = file.ReadBool(true);
    s.colour = file.ReadUInt(s.colour);
    s.maxSize = file.ReadInt(kMaxTrailSize);
    if (s.maxSize < kMinTrailSize)
        s.maxSize = kMinTrailSize;
    else if (s.maxSize > kMaxTrailSize)
        s.maxSize = kMaxTrailSize;
    s.dotSize = file.ReadShort(3);
    if (s.dotSize < 2 || s.dotSize > 5)
        s.dotSize = 3;
    s.join = file.ReadBool(false);
    s.lineStyle = file.ReadInt(0);
}

void SaveTrailSettings(CConfigFile& file, const TrailSettingsDef& s)
{
    file.WriteBool("Enable Trail", s.enable);
    file.WriteBool("Show Trail", s.show);
    file.WriteUInt("Trail Colour", s.colour);
    file.WriteInt("Max Trail Size", s.maxSize);
    file.WriteShort("Dot Size", s.dotSize);
    file.WriteBool("Join Together", s.join);
    file.WriteInt("Line Style", s.lineStyle);
}

bool CTrail::AddPoint(double longitude, double latitude, int maxSize, tagXY& last)
{
    const tagXY point{longitude * kRadiansToTrailUnits, latitude * kRadiansToTrailUnits};
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return false;
    // An empty trail takes its first point wherever it lies. `last` moves only on an append, so
    // slow drift adds up: with steps of 0.4 units two are dropped and the third, 1.2 units away,
    // is appended.
    if (!empty() && std::fabs(point.x - last.x) <= 1.0 && std::fabs(point.y - last.y) <= 1.0)
        return false;
    Trim(maxSize);
    push_back(point);
    last = point;
    return true;
}

void CTrail::Trim(int maxSize)
{
    if (maxSize < 1)
        maxSize = 1;
    // One place is left for the coming point: with maxSize 60 and 60 points held, the oldest is
    // erased and the append makes 60 again.
    const std::size_t keep = static_cast<std::size_t>(maxSize) - 1;
    if (size() > keep)
        erase(begin(), begin() + static_cast<std::ptrdiff_t>(size() - keep));
}

tagXY CTrail::GetPoint(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= size())
        return {};
    const tagXY& p = (*this)[static_cast<std::size_t>(index)];
    return {p.x / kRadiansToTrailUnits, p.y / kRadiansToTrailUnits};
}
