/*
 * Places and words the labels of measured lines, and turns colour numbers of digitised lines into
 * Windows colours. Both midpoint methods choose between a plane average and a great-circle
 * position; the latter is worked out from start, range and bearing, so the stored end point plays
 * no part in it.
 */
#include "libs/corvane/Measures.h"

#include <cmath>
#include <cstdio>

#include "libs/corvane/Dxf.h"

namespace corvane {

namespace {

constexpr double kPi = 3.14159265358979323846;

tagXY GreatCircleMidPoint(const CSpheroid& spheroid, const tagXY& start, double range, double bearing)
{
    double lat = 0.0, lon = 0.0;
    // The position call takes latitude before longitude, so y goes in ahead of x and the result is
    // swapped back. On failure the label sits at the start point.
    if (!spheroid.GetGreatCirclePosition(start.y, start.x, range / 2.0, bearing, &lat, &lon))
        return start;
    return {lon, lat};
}

tagXY PlaneMidPoint(const tagXY& a, const tagXY& b)
{
    return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

}  // namespace

tagXY CDivider::GetMidPoint() const
{
    if (greatCircle != 1)
        return PlaneMidPoint(start, end);
    return GreatCircleMidPoint(spheroid, start, range, bearing);
}

tagXY EBLDef::GetMidPoint() const
{
    // Either pointer may be null; the plane mean is then used.
    if (greatCircle && *greatCircle == 1 && spheroid)
        return GreatCircleMidPoint(*spheroid, start, range, bearing);
    return PlaneMidPoint(start, end);
}

std::string EBLDef::LabelText() const
{
    return name + "\n" + secondTexts[secondText == 1 ? 0 : 1];
}

std::string RangeText(double metres)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2lfm", metres);
    return text;
}

std::string BearingText(double radians)
{
    char text[64];
    // The degree sign is the single byte B0, so this text is Latin-1, not UTF-8.
    std::snprintf(text, sizeof text, " %6.2lf\xB0T", radians * 180.0 / kPi);
    return text;
}

int LabelSideForBearing(double radians)
{
    const double b = radians * 180.0 / kPi;
    // Each range includes its lower bound only: 45 gives 4, 135 gives 2.
    if (b >= 45.0 && b < 135.0)
        return 4;
    if (b >= 135.0 && b < 225.0)
        return 2;
    if (b >= 225.0 && b < 315.0)
        return 3;
    return 1;
}

std::uint32_t DigColour(int index, std::uint32_t buttonFace)
{
    if (index >= 1 && index <= 255)
        return AciColours()[static_cast<std::size_t>(index - 1)];
    if (index == 256)
        return buttonFace;
    if (index == 257)
        return 0xFFFFFF;
    return 0x000000;
}

}  // namespace corvane
