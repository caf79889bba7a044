/*
 * Turns the ring settings into a list of lines, circles, polylines and texts in window pixels, and
 * reads and writes those settings in one fixed order. Both builders share the helpers for ticks,
 * ring labels and rose, but find their pixels differently: the screen one multiplies a spacing by
 * a scale, the geographic one computes positions on the spheroid and maps them through the chart.
 * The settings are read afresh for each picture, so a change shows in the next one built. Limits
 * are applied on loading alone, so the drawing code copes by itself with a count of zero.
 */
#include "instruments/RangeRings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "foundation/ConfigFile.h"
#include "foundation/NumberText.h"
#include "foundation/Rounding.h"
#include "foundation/Units.h"
#include "geodesy/Spheroid.h"
#include "charts/ChartMapping.h"

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kMetresPerNauticalMile = 1852.0;

// Halves round away from zero, so offsets on either side of a centre stay symmetrical: 2.5 gives 3
// and -2.5 gives -3. The value must be finite and fit an int.
int ToPixel(double value) { return static_cast<int>(RoundHalfAwayFromZero(value)); }

// The position at a distance and bearing (degrees) from the centre; false when it cannot be
// computed (a rhumb line through a pole).
bool RingPosition(const CSpheroid& spheroid, int sailingMethod, const tagXY& centre, double distance,
                  double bearingDegrees, tagXY& out)
{
    const double bearing = bearingDegrees * kRadiansPerDegree;
    // The spheroid takes radians and latitude first, while tagXY keeps longitude in x and latitude
    // in y. Any method other than RhumbLine falls through to the great circle.
    if (sailingMethod == RhumbLine)
        return spheroid.GetRhumbLinePosition(centre.y, centre.x, distance, bearing, &out.y, &out.x);
    return spheroid.GetGreatCirclePosition(centre.y, centre.x, distance, bearing, &out.y, &out.x);
}

// Ring-label placement by orientation: the compass angle on the ring and the text's turn
// (degrees counter-clockwise). 0, 2, 4 and 6 are the top, right, bottom and left of the ring's
// box, which are the ring's own points at 0, 90, 180 and 270 degrees.
struct LabelPlacement {
    int compassAngle;
    int textAngle;
};
// The turn lays the text along the ring's tangent: at 45 degrees, the upper right, the ring falls
// away to the right, hence -45, a clockwise turn.
constexpr LabelPlacement kLabelPlacements[8] = {
    {0, 0}, {45, -45}, {90, -90}, {135, 45}, {180, 0}, {225, -45}, {270, 90}, {315, 45},
};

}  // namespace

// Values are read by position: the reads pass a default but no name. A line added, dropped or
// moved here must change in SaveSettings too, or the values after it land in the wrong fields.
void CRangeRings::LoadSettings(CConfigFile& f)
{
    RangeRingSettings& s = settings;
    // Fresh defaults, not the current settings, so a short file leaves nothing behind from an
    // earlier load.
    const RangeRingSettings d;
    s.drawRings = f.ReadBool(d.drawRings);
    s.rangeUnits = f.ReadInt(d.rangeUnits);
    s.ringCount = f.ReadInt(d.ringCount);
    s.rangeNauticalMiles = f.ReadDouble(d.rangeNauticalMiles);
    s.radiusMetres = f.ReadDouble(d.radiusMetres);
    s.ringColour = f.ReadUInt(d.ringColour);
    s.lineWidth = f.ReadInt(d.lineWidth);
    s.lineStyle = f.ReadInt(d.lineStyle);
    s.shapeBox = f.ReadBool(d.shapeBox);
    s.boxSizeX = f.ReadDouble(d.boxSizeX);
    s.boxSizeY = f.ReadDouble(d.boxSizeY);
    s.drawSectorLines = f.ReadBool(d.drawSectorLines);
    s.startSectorLine = f.ReadInt(d.startSectorLine);
    s.stopSectorLine = f.ReadInt(d.stopSectorLine);
    s.insideSector = f.ReadBool(d.insideSector);
    s.sectorLineColour = f.ReadUInt(d.sectorLineColour);
    s.sectorLineWidth = f.ReadInt(d.sectorLineWidth);
    s.sectorLineStyle = f.ReadInt(d.sectorLineStyle);
    s.drawDegreeTicks = f.ReadBool(d.drawDegreeTicks);
    s.drawQuadrantLines = f.ReadBool(d.drawQuadrantLines);
    s.labelCompassRose = f.ReadBool(d.labelCompassRose);
    s.textColour = f.ReadUInt(d.textColour);
    s.labelOrientation = f.ReadInt(d.labelOrientation);
    s.labelRangeRings = f.ReadBool(d.labelRangeRings);
    s.labelRingColour = f.ReadUInt(d.labelRingColour);
    s.cardinalColour = f.ReadUInt(d.cardinalColour);
    s.showLogLine = f.ReadBool(d.showLogLine);
    s.logLineBearing = f.ReadInt(d.logLineBearing);
    s.logLineColour = f.ReadUInt(d.logLineColour);
    s.logLineWidth = f.ReadInt(d.logLineWidth);
    s.logLineStyle = f.ReadInt(d.logLineStyle);
    s.displayColourGradient = f.ReadBool(d.displayColourGradient);
    s.lightToDarkGradient = f.ReadBool(d.lightToDarkGradient);

    // The count bounds the builders' loops and divides in GetRingColour. It is clamped to the
    // nearer limit, whereas the values below fall back to a default when too large: 30 rings
    // become 25, but 100.5 miles become 1.
    s.ringCount = std::clamp(s.ringCount, 1, kMaxRings);
    if (s.rangeNauticalMiles > kMaxNauticalMiles)
        s.rangeNauticalMiles = 1.0;
    if (s.radiusMetres > kMaxRadiusMetres)
        s.radiusMetres = 1000.0;
    if (s.lineWidth > kMaxLineWidth)
        s.lineWidth = 2;
}

void CRangeRings::SaveSettings(CConfigFile& f) const
{
    const RangeRingSettings& s = settings;
    f.WriteBool("Draw Rings", s.drawRings);
    f.WriteInt("Range Units", s.rangeUnits);
    f.WriteInt("No Rings", s.ringCount);
    f.WriteDouble("Range Nautical Miles", s.rangeNauticalMiles, 3);
    f.WriteDouble("Radius Metres", s.radiusMetres, 3);
    f.WriteUInt("Ring Colour", s.ringColour);
    f.WriteInt("Line Width", s.lineWidth);
    f.WriteInt("Line Style", s.lineStyle);
    f.WriteBool("Shape Box", s.shapeBox);
    f.WriteDouble("Box Size X", s.boxSizeX, 3);
    f.WriteDouble("Box Size Y", s.boxSizeY, 3);
    f.WriteBool("Draw Sector Lines", s.drawSectorLines);
    f.WriteInt("Start Sector Line", s.startSectorLine);
    f.WriteInt("Stop Sector Line", s.stopSectorLine);
    f.WriteBool("Inside Sector", s.insideSector);
    f.WriteUInt("Sector Line Colour", s.sectorLineColour);
    f.WriteInt("Sector Line Width", s.sectorLineWidth);
    f.WriteInt("Sector Line Style", s.sectorLineStyle);
    // The name has no space between its last two words, and the test compares the written text.
    f.WriteBool("Draw DegreeTicks", s.drawDegreeTicks);
    f.WriteBool("Draw Quadrant Lines", s.drawQuadrantLines);
    f.WriteBool("Label Compass Rose", s.labelCompassRose);
    f.WriteUInt("Text Colour", s.textColour);
    f.WriteInt("Label Orientation", s.labelOrientation);
    f.WriteBool("Label Range Rings", s.labelRangeRings);
    f.WriteUInt("Label Ring Colour", s.labelRingColour);
    f.WriteUInt("Cardinal Colour", s.cardinalColour);
    f.WriteBool("Show Log Line", s.showLogLine);
    f.WriteInt("Log Line Bearing", s.logLineBearing);
    f.WriteUInt("Log Line Colour", s.logLineColour);
    f.WriteInt("Log Line Width", s.logLineWidth);
    f.WriteInt("Log Line Style", s.logLineStyle);
    f.WriteBool("Display Colour Gradient", s.displayColourGradient);
    f.WriteBool("Light To Dark Gradient", s.lightToDarkGradient);
}

double CRangeRings::GetSpacingMetres(bool geographic, double centreLatitude) const
{
    switch (settings.rangeUnits) {
    case 0:
        // The latitude, in radians, counts for geographic miles alone, which is why BuildScreen
        // can pass 0.
        return settings.rangeNauticalMiles *
               (geographic ? GetLatitudeMinuteLength(&centreLatitude) : kMetresPerNauticalMile);
    case 1:
    case 2:
        // The two metric units differ only in the label: at 500 m, ring 3 reads 1.5Km or 1500m.
        return settings.radiusMetres;
    default:
        return kMetresPerNauticalMile;
    }
}

std::uint32_t CRangeRings::GetRingColour(int ring) const
{
    const std::uint32_t colour = settings.ringColour;
    const int n = settings.ringCount;
    // The test for n also guards the division below.
    if (!settings.displayColourGradient || n <= 0)
        return colour;
    // With 5 rings and a channel of 128, light to dark gives ring 1 w = 5 and the full 128, and
    // ring 5 w = 1 and 25.6, rounded to 26.
    const int w = settings.lightToDarkGradient ? n - ring + 1 : ring;
    std::uint32_t out = 0;
    for (int shift : {0, 8, 16}) {
        const double channel = static_cast<double>((colour >> shift) & 0xFF) * w / n;
        // The clamp keeps a ring number outside 1..n from spilling into the next channel: dark to
        // light, ring 6 of 5 would turn 255 into 306.
        const auto value = static_cast<std::uint32_t>(std::clamp(ToPixel(channel), 0, 255));
        out |= value << shift;
    }
    return out;
}

std::string CRangeRings::GetRingLabel(int ring) const
{
    double value = 0.0;
    const char* unit = "";
    switch (settings.rangeUnits) {
    case 0:
        value = ring * settings.rangeNauticalMiles;
        unit = "Nm";
        break;
    case 1:
        value = ring * settings.radiusMetres / 1000.0;
        unit = "Km";
        break;
    case 2:
        value = ring * settings.radiusMetres;
        unit = "m";
        break;
    default:
        // AddRingLabel still adds its item with this empty text, so the number of items does not
        // depend on the unit.
        return {};
    }
    // Three decimals are written and the idle zeros cut, so 0.750 reads 0.75Nm and 2.000 reads
    // 2Nm.
    return TrimTrailingZeros(FormatFixedDecimals(value, 3)) + unit;
}

// Angles run clockwise from the top: the sine moves right and the cosine up, subtracted because
// window y grows downwards. With a rotation of 180, compass angle 0 becomes -180 and lands
// straight below the centre. The long long keeps the subtraction from overflowing.
POINT CRangeRings::CompassPoint(const POINT& c, long long angle, double r, int rotation) const
{
    const long long a = angle - rotation;
    return {c.x + ToPixel(table_.Sin(a) * r), c.y - ToPixel(table_.Cos(a) * r)};
}

void CRangeRings::AddQuadrantsAndTicks(RangeRingPicture& picture, const POINT& c, int r, int rotation) const
{
    // Quadrant lines and ticks take the plain ring colour; the gradient is left to the rings.
    const std::uint32_t colour = settings.ringColour;
    if (settings.drawQuadrantLines) {
        // Four angles cover eight directions, as each line runs through the centre to a + 180.
        for (int a : {0, 45, 90, 135}) {
            RangeRingItem line;
            line.points = {CompassPoint(c, a, r, rotation), CompassPoint(c, a + 180, r, rotation)};
            line.colour = colour;
            picture.push_back(std::move(line));
        }
    }
    if (settings.drawDegreeTicks) {
        // 360 would repeat the tick at 0.
        for (int a = 0; a < 360; a += 5) {
            // Ticks point inwards from radius r. The division is whole: r = 276 gives 27 at
            // multiples of 45 and 13 elsewhere, and below 10 both lengths are 0.
            const int length = a % 45 == 0 ? r / 10 : r / 20;
            RangeRingItem tick;
            tick.points = {CompassPoint(c, a, r, rotation), CompassPoint(c, a, r - length, rotation)};
            tick.colour = colour;
            picture.push_back(std::move(tick));
        }
    }
}

void CRangeRings::AddRingLabel(RangeRingPicture& picture, const POINT& c, int r, int ring) const
{
    if (!settings.labelRangeRings)
        return;
    const int orientation = settings.labelOrientation;
    // The range check keeps the index inside the table, since loading does not limit the
    // orientation; other values put the label at the top.
    const LabelPlacement placement = orientation >= 0 && orientation < 8 ? kLabelPlacements[orientation]
                                                                         : kLabelPlacements[0];
    RangeRingItem label;
    label.kind = RangeRingItem::kText;
    // Rotation 0 keeps the label at the same place in the window while the ticks and rose turn
    // with the vessel.
    label.points = {CompassPoint(c, placement.compassAngle, r, 0)};
    label.colour = settings.labelRingColour;
    label.font = RangeRingItem::kRingLabelFont;
    label.angle = placement.textAngle;
    label.text = GetRingLabel(ring);
    picture.push_back(std::move(label));
}

void CRangeRings::AddRose(RangeRingPicture& picture, const POINT& c, int r, int rotation, int roseOffset) const
{
    if (!settings.labelCompassRose)
        return;
    for (int a = 0; a < 360; a += 45) {
        RangeRingItem text;
        text.kind = RangeRingItem::kText;
        // Only the place turns with the rotation; the item's own angle stays 0, so the letters
        // remain upright.
        text.points = {CompassPoint(c, a, r + roseOffset, rotation)};
        if (a % 90 == 0) {
            static const char* const kCardinals[4] = {"N", "E", "S", "W"};
            text.text = kCardinals[a / 90];
            text.font = RangeRingItem::kRoseCardinalFont;
            text.colour = settings.cardinalColour;
        } else {
            text.text = std::to_string(a);
            text.font = RangeRingItem::kRoseDegreeFont;
            text.colour = settings.textColour;
        }
        picture.push_back(std::move(text));
    }
}

RangeRingPicture CRangeRings::BuildScreen(int x, int y, double pixelsPerMetre, double rotationDegrees,
                                          int roseOffset) const
{
    RangeRingPicture picture;
    const int n = settings.ringCount;
    // Values that are not finite must be turned away before the conversions to int below, which
    // are undefined for them.
    if (!settings.drawRings || n <= 0 || !std::isfinite(rotationDegrees) || !std::isfinite(pixelsPerMetre))
        return picture;
    // The remainder is taken before rounding so that a large turn fits an int: 540 becomes 180. It
    // keeps its sign, which CompassPoint accepts.
    const int rotation = ToPixel(std::fmod(rotationDegrees, 360.0));
    // Whole pixels, as the rings have always been spaced: a spacing under a pixel draws
    // circles of radius 0.
    const int spacing = static_cast<int>(GetSpacingMetres(false, 0.0) * pixelsPerMetre);
    // Taken from the cut spacing, not the exact one, so the ticks meet the last circle: 92.6
    // pixels is cut to 92, and 5 rings reach 460, not 463.
    const int outer = n * spacing;
    const POINT c{x, y};

    AddQuadrantsAndTicks(picture, c, outer, rotation);
    for (int i = 1; i <= n; ++i) {
        RangeRingItem circle;
        circle.kind = RangeRingItem::kCircle;
        circle.points = {c};
        circle.radius = i * spacing;
        circle.colour = GetRingColour(i);
        picture.push_back(std::move(circle));
        AddRingLabel(picture, c, i * spacing, i);
    }
    if (settings.drawSectorLines) {
        RangeRingItem sector;
        sector.kind = RangeRingItem::kPolyline;
        sector.pen = RangeRingItem::kSectorPen;
        sector.colour = settings.sectorLineColour;
        // One polyline runs from the start line's end through the centre to the stop line's end.
        // With equal angles the second leg would only retrace the first, so it is left out.
        sector.points = {CompassPoint(c, settings.startSectorLine, outer, rotation), c};
        if (settings.stopSectorLine != settings.startSectorLine)
            sector.points.push_back(CompassPoint(c, settings.stopSectorLine, outer, rotation));
        picture.push_back(std::move(sector));
    }
    AddRose(picture, c, outer, rotation, roseOffset);
    return picture;
}

RangeRingPicture CRangeRings::BuildGeographic(const tagXY& centre, IChartMapping& chart, const CSpheroid& spheroid,
                                              int sailingMethod, int roseOffset) const
{
    RangeRingPicture picture;
    POINT c;
    if (!settings.drawRings || !chart.GeoToScreen(centre, c, true))
        return picture;
    const int n = settings.ringCount;
    const double spacing = GetSpacingMetres(true, centre.y);
    // The window point of the position at a distance and bearing; false when it has none.
    auto pointAt = [&](double distance, double bearing, POINT& out) {
        tagXY p;
        // The order matters: p is set only when the position was computed, so the chart must not
        // be asked otherwise.
        return RingPosition(spheroid, sailingMethod, centre, distance, bearing, p) && chart.GeoToScreen(p, out, false);
    };

    // These keep the last ring that could be placed; the ticks, rose and log line after the loop
    // are sized by them.
    int r = 0;
    double lastDistance = 0.0;
    for (int i = 1; i <= n; ++i) {
        const double d = i * spacing;
        POINT north;
        // A ring without a north point is skipped with its label, and the next is still tried.
        if (!pointAt(d, 0.0, north))
            continue;
        lastDistance = d;
        // Only y is compared, so the circle is sized by the chart's scale along the meridian.
        r = std::abs(c.y - north.y);
        if (settings.drawSectorLines && settings.insideSector) {
            RangeRingItem arc;
            arc.kind = RangeRingItem::kPolyline;
            arc.colour = GetRingColour(i);
            // A sector through north is unrolled past 360 so the loop can count upwards: 350 to 10
            // becomes 350 to 370, 21 bearings with both ends.
            int stop = settings.stopSectorLine;
            if (stop < settings.startSectorLine)
                stop += 360;
            for (int a = settings.startSectorLine; a <= stop; ++a) {
                POINT p;
                // A bearing without a window point is left out, so an arc may hold fewer points
                // than degrees.
                if (pointAt(d, a, p))
                    arc.points.push_back(p);
            }
            picture.push_back(std::move(arc));
        } else {
            RangeRingItem circle;
            circle.kind = RangeRingItem::kCircle;
            circle.points = {c};
            circle.radius = r;
            circle.colour = GetRingColour(i);
            picture.push_back(std::move(circle));
        }
        AddRingLabel(picture, c, r, i);
    }
    AddQuadrantsAndTicks(picture, c, r, 0);
    if (settings.drawSectorLines) {
        // Two separate lines, unlike the screen's polyline, so that losing one end does not lose
        // the other. They reach the nominal outer distance even if that ring was skipped.
        for (int bearing : {settings.startSectorLine, settings.stopSectorLine}) {
            POINT end;
            if (!pointAt(n * spacing, bearing, end))
                continue;
            RangeRingItem line;
            line.pen = RangeRingItem::kSectorPen;
            line.colour = settings.sectorLineColour;
            line.points = {c, end};
            picture.push_back(std::move(line));
        }
    }
    if (settings.showLogLine) {
        POINT end;
        if (pointAt(lastDistance > 0.0 ? lastDistance : kDefaultLogLineMetres, settings.logLineBearing, end)) {
            RangeRingItem line;
            line.pen = RangeRingItem::kLogPen;
            line.colour = settings.logLineColour;
            line.points = {c, end};
            picture.push_back(std::move(line));
        }
    }
    AddRose(picture, c, r, 0, roseOffset);
    return picture;
}
