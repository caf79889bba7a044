#pragma once
// A vessel drawn on the chart from its position, course, speed and heading: its display
// settings (symbol kind and size, colours, hull dimensions, outline file, predictor vectors,
// label), its last fix, a trail of past positions and its range rings. It is the base of the
// own vessel (CVessel), whose settings file "Vessel" it reads and writes.
//
// Angles are radians, speeds knots, distances metres; a position is x longitude, y latitude
// in radians, kNoValue when unknown. Heading, COG and SOG are -1 while unknown.
//
// The symbol shapes are computed here in window pixels (TargetSymbols.h); the Qt side paints
// them (instruments/qt/TargetDrawing.h).

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/NotAvailable.h"
#include "foundation/WindowPoint.h"
#include "foundation/XY.h"
#include "instruments/RangeRings.h"
#include "instruments/Trail.h"

class CGps;
class CGyro;
class IChartMapping;

// One point of an outline file.
struct OutlineDef {
    std::uint8_t draw = 0;  // 0 starts a new figure, 1 continues it
    double x = 0.0;         // metres across the hull, starboard positive
    double y = 0.0;         // metres along the hull, bow positive
};

// The symbol kinds of "GPS Symbol".
enum TargetSymbol : std::int16_t {
    kTargetArrow = 0,
    kTargetCircle = 1,
    kTargetHull = 2,
    kTargetOutline = 3,
};

// The text a descriptive field holds until it is set.
inline constexpr const char* kTargetNoText = "n/a";

class CTarget {
public:
    static constexpr const char* kSettingsName = "Vessel";
    // Symbols drawn to scale below this length (pixels) are drawn as the arrow.
    static constexpr double kSmallestScaledSymbol = 20.0;

    CTarget();
    virtual ~CTarget() = default;
    CTarget(const CTarget&) = default;
    CTarget& operator=(const CTarget&) = default;

    // Copies the display state and the last fix (see the list in Target.cpp); not the port,
    // antenna and offset, Active, recentring, the outline, Fill, hull sizes, symbol kind, the
    // rings or the fix time.
    virtual void Copy(const CTarget& other);

    // Heading, COG and SOG to none, position to none, Active, heading missing and tracking
    // true, the name and the first six further texts to "n/a", the trail emptied, data time
    // = now - secondsAgo.
    void Reset(int secondsAgo);

    // Takes a fix: time, the GPS position, COG and SOG, and the gyro's heading (none without a
    // gyro or while it has none); appends the position to the trail when it moved more than a
    // trail unit. False (nothing taken) when not Active.
    bool UpdateFromSensors(double time, const CGps* gps, const CGyro* gyro);
    // Recomputes both predictor ends: the rhumb-line position reached in Predictor Duration
    // minutes at the SOG, along the COG (course predictor) and the heading (heading
    // predictor). An end is none while its direction, the position or the SOG is unknown.
    void UpdatePredictors();
    // 0 the course predictor end, 1 the heading predictor end, anything else null.
    tagXY* GetPredictorPoint(int which);
    // The heading when known and within 0..2 pi, else the COG under the same test, else 0.
    double GetOrientation() const;
    bool HasPosition() const { return position.x != kNoValue && position.y != kNoValue; }

    // The settings file "Vessel": the 28 target lines, the range rings, then the trail.
    // Load gives the defaults of a first start when the file is missing; false then.
    bool LoadSettings();
    [[nodiscard]] bool SaveSettings() const;
    void LoadSettings(CConfigFile& file);
    void SaveSettings(CConfigFile& file) const;
    // Reads the outline file named by Outline File Name; a missing file leaves the outline
    // empty. False when it could not be read.
    bool LoadOutline();
    // Predictor Duration / Predictor Interval when 0 < interval < duration, else 0.
    void UpdateTickRatio();

    // True when the target is Active, Visible, has a position on the chart, and the point lies
    // within GPS Node Size x 10 + 10 pixels of it on both axes.
    bool HitTest(const POINT& point, IChartMapping& chart) const;

    // ---- Descriptive and display settings ----
    std::string name = kTargetNoText;                  // "Name"
    std::string texts[7];                              // further descriptive texts
    bool visible = true;                               // drawn and can be hit
    bool displayName = false;                          // "Display Name"
    std::int16_t portNo = 0;                           // "Port No"
    bool projectedCourse = false;                      // "Projected Course"
    tagPen coursePredictorPen{0, 1, 0, -2};            // "Projected Position Pen"
    tagXY coursePredictorEnd{kNoValue, kNoValue};
    bool projectedHeading = false;                     // "Projected Heading"
    tagPen headingPredictorPen{0, 1, 0, -2};           // "Projected Heading Pen"
    tagXY headingPredictorEnd{kNoValue, kNoValue};
    std::int32_t predictorDuration = 5;                // "Predictor Duration", minutes
    std::int32_t predictorInterval = 0;                // "Predictor Interval", minutes
    tagXY position{kNoValue, kNoValue};                // the last fix
    double antennaX = 0.0, antennaY = 0.0;             // "Antenna X", "Antenna Y"
    double offsetX = 0.0, offsetY = 0.0;               // "Offset X", "Offset Y"
    bool active = true;                                // "Active"
    bool recentreVesselOnScreen = true;                // "Recentre Vessel On Screen"
    bool headingMissing = true;                        // no gyro heading arrives
    bool tracking = true;
    std::vector<OutlineDef> outline;
    std::string outlineFileName;                       // "Outline File Name"
    double outlineLength = 0.0;                        // metres, largest minus smallest y (0 included)
    bool fill = false;                                 // "Fill"
    double a = 0.0, b = 0.0, c = 0.0, d = 0.0;         // "A".."D": bow, stern, port, starboard
    CRangeRings rings;
    std::int32_t gpsNodeSize = 0;                      // "GPS Node Size"
    std::int16_t gpsSymbol = kTargetArrow;             // "GPS Symbol"
    std::int16_t fourthFreeLine = 0;                   // the line after "Recentre Vessel On Screen"
    std::int32_t headingState = -1;                    // 0 while a gyro heading is held
    tagPen symbolPen{0, 1, 0, -2};                     // style and width of the symbol outline
    double heading = -1.0;                             // from the gyro
    double cog = -1.0;                                 // from the GPS
    double sog = -1.0;                                 // knots
    double bearingToGo = -1.0;                         // to the active waypoint
    double distanceToGo = 0.0;                         // metres
    double courseThroughWater = 0.0;
    double speedThroughWater = 0.0;
    std::uint32_t gpsModeColour = 0xFF0000;            // "GPS Mode Colour", RGB(0,0,255)
    double fixTime = kNoValue;                         // program clock of the last fix
    double dataTime = 0.0;
    double tickRatio = 0.0;
    CSingleTrail trail;
};

// The two process-wide symbol scale factors of printing (1 on the screen).
void SetTargetPrintScale(double kx, double ky);
void ResetTargetPrintScale();
double GetTargetPrintScaleX();
double GetTargetPrintScaleY();

// Reads an outline file: lines "x, y, figure"; the first line starts a figure, and the draw
// flag toggles on every line whose figure value differs from the line before. Blank lines and
// lines without both coordinates are skipped. The length is the largest y minus the smallest,
// both taken with 0. False when the file cannot be read.
bool ReadOutlineFile(const std::string& path, std::vector<OutlineDef>& outline, double& length);
