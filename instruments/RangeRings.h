#pragma once
// Range rings: concentric circles of a chosen spacing around a point, with quadrant lines,
// degree ticks, sector lines, ring labels, a compass rose and a log line. The own vessel draws
// them in screen geometry (circles whose spacing is converted to pixels at the vessel); the
// base station draws them in geographic geometry (each ring through positions computed on the
// ellipsoid, so its size on the chart is true at any latitude).
//
// This class holds the settings and turns them into a picture: a list of lines, circles,
// polylines and texts in window pixels. The Qt side (instruments/qt/RangeRingsDrawing.h) only
// paints that list, so the geometry is tested without a window or a font.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/SinCosTable.h"
#include "foundation/WindowPoint.h"
#include "foundation/XY.h"

class CConfigFile;
class CSpheroid;
class IChartMapping;

// The settings, in the order they are written to the owner's settings file.
struct RangeRingSettings {
    bool drawRings = true;                    // "Draw Rings"
    std::int32_t rangeUnits = 0;              // "Range Units": 0 nautical miles, 1 kilometres, 2 metres
    std::int32_t ringCount = 5;               // "No Rings", 1..25
    double rangeNauticalMiles = 1.0;          // "Range Nautical Miles", up to 100
    double radiusMetres = 1000.0;             // "Radius Metres", up to 10000
    std::uint32_t ringColour = 0x008000;      // "Ring Colour", RGB(0,128,0)
    std::int32_t lineWidth = 2;               // "Line Width", up to 10
    std::int32_t lineStyle = 0;               // "Line Style"
    bool shapeBox = false;                    // "Shape Box": kept, changes no drawing
    double boxSizeX = 50.0;                   // "Box Size X": kept
    double boxSizeY = 50.0;                   // "Box Size Y": kept
    bool drawSectorLines = false;             // "Draw Sector Lines"
    std::int32_t startSectorLine = 90;        // "Start Sector Line", degrees
    std::int32_t stopSectorLine = 270;        // "Stop Sector Line", degrees
    bool insideSector = false;                // "Inside Sector": geographic rings as arcs
    std::uint32_t sectorLineColour = 0x0080FF;  // "Sector Line Colour", RGB(255,128,0)
    std::int32_t sectorLineWidth = 1;         // "Sector Line Width"
    std::int32_t sectorLineStyle = 0;         // "Sector Line Style"
    bool drawDegreeTicks = true;              // "Draw DegreeTicks"
    bool drawQuadrantLines = true;            // "Draw Quadrant Lines"
    bool labelCompassRose = true;             // "Label Compass Rose"
    std::uint32_t textColour = 0x000000;      // "Text Colour"
    std::int32_t labelOrientation = 1;        // "Label Orientation", 0..7 (below)
    bool labelRangeRings = true;              // "Label Range Rings"
    std::uint32_t labelRingColour = 0x000000; // "Label Ring Colour"
    std::uint32_t cardinalColour = 0xFF00FF;  // "Cardinal Colour", RGB(255,0,255)
    bool showLogLine = false;                 // "Show Log Line"
    std::int32_t logLineBearing = 180;        // "Log Line Bearing", degrees
    std::uint32_t logLineColour = 0x0000FF;   // "Log Line Colour", RGB(255,0,0)
    std::int32_t logLineWidth = 2;            // "Log Line Width"
    std::int32_t logLineStyle = 0;            // "Log Line Style"
    bool displayColourGradient = false;       // "Display Colour Gradient"
    bool lightToDarkGradient = true;          // "Light To Dark Gradient"
};

// One drawn element of the rings, in window pixels.
struct RangeRingItem {
    enum Kind : int {
        kLine,      // points[0] to points[1]
        kPolyline,  // points in order (an arc ring, or the sector lines through the centre)
        kCircle,    // centre points[0], radius
        kText,      // text centred on points[0], turned by `angle`
    };
    enum Pen : int { kRingPen, kSectorPen, kLogPen };
    enum Font : int { kRingLabelFont, kRoseDegreeFont, kRoseCardinalFont };

    Kind kind = kLine;
    std::vector<POINT> points;
    int radius = 0;
    Pen pen = kRingPen;             // lines, polylines and circles: style and width of this pen
    std::uint32_t colour = 0;       // Windows colour of the pen or text
    Font font = kRingLabelFont;     // texts
    int angle = 0;                  // texts: degrees counter-clockwise
    std::string text;
};

using RangeRingPicture = std::vector<RangeRingItem>;

class CRangeRings {
public:
    static constexpr int kMaxRings = 25;
    static constexpr double kMaxNauticalMiles = 100.0;
    static constexpr double kMaxRadiusMetres = 10000.0;
    static constexpr int kMaxLineWidth = 10;
    // The log line's length when no ring was computed: ten nautical miles.
    static constexpr double kDefaultLogLineMetres = 18520.0;

    CRangeRings() = default;

    void SetDefaults() { settings = RangeRingSettings{}; }
    // The 33 lines, then the limits: rings below 1 become 1, above 25 become 25; miles above
    // 100 become 1; metres above 10000 become 1000; a line width above 10 becomes 2.
    void LoadSettings(CConfigFile& file);
    void SaveSettings(CConfigFile& file) const;

    // Ring spacing in metres. Miles are 1852 m on the screen rings and a minute of latitude at
    // the centre on the geographic rings (so the rings agree with the chart's latitude scale);
    // kilometres and metres both come from "Radius Metres"; an unknown unit gives 1852 m.
    double GetSpacingMetres(bool geographic, double centreLatitude) const;
    // Colour of ring i (1 innermost) of the drawn rings: the ring colour, or with the gradient
    // each channel x w / N with w = N - i + 1 light to dark, else w = i.
    std::uint32_t GetRingColour(int ring) const;
    // "1.5Nm", "2Km", "500m": the ring's distance in the range units.
    std::string GetRingLabel(int ring) const;

    // The picture of screen rings centred on (x, y), turned by rotationDegrees (the vessel's
    // heading + 180: compass angles are measured from it). `roseOffset` is how far beyond the
    // outer ring the rose texts stand: the larger of the ring-label font's height and its
    // average character width, which only the painter can measure. Empty without Draw Rings.
    RangeRingPicture BuildScreen(int x, int y, double pixelsPerMetre, double rotationDegrees, int roseOffset) const;
    // The picture of geographic rings around a position (radians), ring positions by great
    // circle or, with sailing method 1, rhumb line. Empty without Draw Rings or when the centre
    // is off the chart.
    RangeRingPicture BuildGeographic(const tagXY& centre, IChartMapping& chart, const CSpheroid& spheroid,
                                     int sailingMethod, int roseOffset) const;

    RangeRingSettings settings;

private:
    // The window point at compass angle A on radius r about c. Angles of any size are taken
    // modulo 360 (the vessel passes its heading + 180, up to 540).
    POINT CompassPoint(const POINT& c, long long angle, double r, int rotation) const;
    void AddQuadrantsAndTicks(RangeRingPicture& picture, const POINT& c, int r, int rotation) const;
    void AddRingLabel(RangeRingPicture& picture, const POINT& c, int r, int ring) const;
    void AddRose(RangeRingPicture& picture, const POINT& c, int r, int rotation, int roseOffset) const;

    CSinCosTable table_;
};
