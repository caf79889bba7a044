/*
 * Keeps one vessel's display state: takes position and motion from a GPS and heading from a gyro,
 * projects where the vessel is going, and reads and writes its settings and outline.
 * UpdateFromSensors fills in the motion that UpdatePredictors then turns into end points, so the
 * two run in that order. Directions are held in radians, while the sensors deliver degrees.
 * Settings are lines read by position, so loading and saving have to keep the same sequence.
 */
#include "instruments/Target.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "foundation/DateTime.h"
#include "foundation/DelimitedText.h"
#include "foundation/Units.h"
#include "geodesy/Spheroid.h"
#include "instruments/Gps.h"
#include "instruments/Gyro.h"
#include "instruments/VesselOutlineFile.h"
#include "platform/Drives.h"
#include "platform/Files.h"
#include "charts/ChartMapping.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// Shared by the whole program and kept until set again, so a caller that changes them for printing
// has to call ResetTargetPrintScale afterwards.
std::atomic<double> gPrintScaleX{1.0};
std::atomic<double> gPrintScaleY{1.0};

// -1 stands for an unknown direction; both 0 and a full turn are accepted, and a NaN fails the
// comparisons.
bool IsKnownDirection(double angle) { return angle != -1.0 && angle >= 0.0 && angle <= kTwoPi; }

// Predictor pens are drawn 1 to 4 pixels wide; anything else read from a file is 1.
void LimitPredictorWidth(tagPen& pen)
{
    if (pen.width < 1 || pen.width > 4)
        pen.width = 1;
}

}  // namespace

void SetTargetPrintScale(double kx, double ky)
{
    gPrintScaleX = kx;
    gPrintScaleY = ky;
}

void ResetTargetPrintScale() { SetTargetPrintScale(1.0, 1.0); }
double GetTargetPrintScaleX() { return gPrintScaleX; }
double GetTargetPrintScaleY() { return gPrintScaleY; }

CTarget::CTarget()
{
    for (std::string& t : texts)
        t = kTargetNoText;
    // A new target starts with data five minutes old, so it does not pass for freshly received.
    dataTime = GetLocalSeconds() - 300.0;
}

// Copies field by field, so a member added to the class is not carried over until it is listed
// here. Port, antenna, rings and outline stay those of the receiving target, while the trail comes
// across whole.
void CTarget::Copy(const CTarget& o)
{
    visible = o.visible;
    displayName = o.displayName;
    name = o.name;
    std::copy(std::begin(o.texts), std::end(o.texts), std::begin(texts));
    projectedCourse = o.projectedCourse;
    coursePredictorPen = o.coursePredictorPen;
    coursePredictorEnd = o.coursePredictorEnd;
    projectedHeading = o.projectedHeading;
    headingPredictorPen = o.headingPredictorPen;
    headingPredictorEnd = o.headingPredictorEnd;
    predictorDuration = o.predictorDuration;
    predictorInterval = o.predictorInterval;
    tickRatio = o.tickRatio;
    gpsNodeSize = o.gpsNodeSize;
    symbolPen = o.symbolPen;
    gpsModeColour = o.gpsModeColour;
    heading = o.heading;
    cog = o.cog;
    sog = o.sog;
    position = o.position;
    headingState = o.headingState;
    headingMissing = o.headingMissing;
    tracking = o.tracking;
    bearingToGo = o.bearingToGo;
    distanceToGo = o.distanceToGo;
    courseThroughWater = o.courseThroughWater;
    speedThroughWater = o.speedThroughWater;
    dataTime = o.dataTime;
    trail = o.trail;
}

// Clears the motion, name, texts and trail but leaves pens, symbol and outline as set. Reset(60)
// dates the data one minute back.
void CTarget::Reset(int secondsAgo)
{
    heading = -1.0;
    cog = -1.0;
    sog = -1.0;
    position = {kNoValue, kNoValue};
    active = true;
    headingMissing = true;
    tracking = true;
    name = kTargetNoText;
    for (int i = 0; i < 6; ++i)
        texts[i] = kTargetNoText;
    trail.clear();
    trail.last = {};
    dataTime = GetLocalSeconds() - secondsAgo;
}

bool CTarget::UpdateFromSensors(double time, const CGps* gps, const CGyro* gyro)
{
    if (!active)
        return false;
    fixTime = time;
    // A receiver that has not yet given a position, or says it has no fix now, leaves the
    // vessel where it was (rather than placing it at 0 N 0 E) and adds nothing to its trail.
    const bool noFix = gps && gps->SaysNoFix();
    if (gps && gps->m_positionSource != -1 && !noFix) {
        position = {gps->m_longitude, gps->m_latitude};
        cog = gps->m_cog * kRadiansPerDegree;
        sog = gps->m_sog;
    }
    if (HasPosition() && !noFix)
        trail.AddPoint(position.x, position.y);
    if (gyro && gyro->m_trueHeading != -1.0) {
        heading = gyro->m_trueHeading * kRadiansPerDegree;
        headingMissing = false;
        headingState = 0;
    } else {
        // Unlike the position, a lost heading is not held: without a gyro value the old one is
        // wiped at once.
        heading = -1.0;
        headingMissing = true;
        headingState = -1;
    }
    return true;
}

void CTarget::UpdatePredictors()
{
    auto endFor = [this](double direction) -> tagXY {
        // An unknown SOG (-1) would otherwise draw the predictor backwards.
        const bool speedKnown = sog != -1.0 && sog != kNoValue && sog >= 0.0;
        if (!HasPosition() || direction == -1.0 || direction == kNoValue || !speedKnown ||
            !(predictorDuration > 0 || sog > 0.0))
            return {kNoValue, kNoValue};
        // Speed times hours gives minutes of latitude: 12 knots for 5 minutes is one minute, so
        // the length is that of one latitude minute at this position.
        const double length = GetLatitudeMinuteLength(&position.y) * predictorDuration / 60.0 * sog;
        tagXY end;
        if (!GlobalSpheroid().GetRhumbLinePosition(position.y, position.x, length, direction, &end.y, &end.x))
            return {kNoValue, kNoValue};
        return end;
    };
    coursePredictorEnd = endFor(cog);
    headingPredictorEnd = endFor(heading);
}

// The pointer leads into this target, and what it points to changes at the next UpdatePredictors;
// an index other than 0 or 1 gives null.
tagXY* CTarget::GetPredictorPoint(int which)
{
    switch (which) {
    case 0:
        return &coursePredictorEnd;
    case 1:
        return &headingPredictorEnd;
    default:
        return nullptr;
    }
}

// Heading comes first, as the course over ground can differ from where the bow points; with
// neither known the result is 0, north.
double CTarget::GetOrientation() const
{
    if (IsKnownDirection(heading))
        return heading;
    if (IsKnownDirection(cog))
        return cog;
    return 0.0;
}

void CTarget::UpdateTickRatio()
{
    // The predictor's length in intervals: 30 with an interval of 6 gives 5.0, and the cast keeps
    // the fraction, so 5 with 2 gives 2.5. An interval of 0, or one not shorter than the duration,
    // gives 0.
    tickRatio = predictorInterval > 0 && predictorInterval < predictorDuration
                    ? static_cast<double>(predictorDuration) / predictorInterval
                    : 0.0;
}

bool CTarget::LoadSettings()
{
    CConfigFile file;
    if (!file.OpenForRead(kSettingsName)) {
        // A first start: these differ from the values of a line missing from a file.
        active = true;
        displayName = false;
        name = kTargetNoText;
        projectedCourse = projectedHeading = false;
        predictorDuration = 5;
        predictorInterval = 5;
        gpsNodeSize = 0;
        gpsModeColour = 0x00FF00;
        recentreVesselOnScreen = true;
        fourthFreeLine = 0;
        gpsSymbol = kTargetArrow;
        outlineFileName.clear();
        a = b = c = d = 0.0;
        fill = false;
        coursePredictorPen = headingPredictorPen = tagPen{0, 1, 0, -2};
        portNo = 0;
        antennaX = antennaY = offsetX = offsetY = 0.0;
        rings.SetDefaults();
        trail.settings = TrailSettingsDef{};
        outline.clear();
        outlineLength = 0.0;
        UpdateTickRatio();
        return false;
    }
    LoadSettings(file);
    return true;
}

// Values are taken by their place in the file, so the sequence and number of reads have to match
// those of SaveSettings. One read too many or too few would shift the values after it.
void CTarget::LoadSettings(CConfigFile& f)
{
    // Lines missing at the end of a shorter file read as 0, false or empty.
    active = f.ReadBool(false);
    displayName = f.ReadInt(0) != 0;
    name = f.ReadText();
    projectedCourse = f.ReadBool(false);
    projectedHeading = f.ReadBool(false);
    predictorDuration = f.ReadInt(0);
    predictorInterval = f.ReadInt(0);
    // These two reads, and the unsigned one below, take up lines whose values are not used and
    // keep the rest in step.
    f.ReadInt(0);
    f.ReadInt(0);
    gpsNodeSize = f.ReadInt(0);
    f.ReadUInt(0);
    gpsModeColour = f.ReadUInt(0);
    recentreVesselOnScreen = f.ReadBool(false);
    fourthFreeLine = static_cast<std::int16_t>(f.ReadInt(0));
    gpsSymbol = static_cast<std::int16_t>(f.ReadInt(0));
    outlineFileName = f.ReadText();
    for (double* v : {&a, &b, &c, &d}) {
        *v = f.ReadDouble(0.0);
        if (*v == kNoValue)
            *v = 0.0;
    }
    fill = f.ReadBool(false);
    coursePredictorPen = f.ReadPen(tagPen{0, 0, 0, -2});
    headingPredictorPen = f.ReadPen(tagPen{0, 0, 0, -2});
    LimitPredictorWidth(coursePredictorPen);
    LimitPredictorWidth(headingPredictorPen);
    portNo = static_cast<std::int16_t>(f.ReadInt(0));
    antennaX = f.ReadDouble(0.0);
    antennaY = f.ReadDouble(0.0);
    offsetX = f.ReadDouble(0.0);
    offsetY = f.ReadDouble(0.0);
    rings.LoadSettings(f);
    LoadTrailSettings(f, trail.settings);
    UpdateTickRatio();
    // The outline and the tick ratio are not stored but rebuilt from what was just read. A failed
    // outline read leaves the outline empty and does not stop the loading.
    LoadOutline();
}

bool CTarget::SaveSettings() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kSettingsName))
        return false;
    SaveSettings(file);
    return file.Close();
}

// Labels repeat, as with xx and XX, so a line is known by its place; a new line has to be read in
// LoadSettings at the same place.
void CTarget::SaveSettings(CConfigFile& f) const
{
    f.WriteBool("Active", active);
    f.WriteInt("Display Name", displayName ? 1 : 0);
    f.WriteText("Name", name);
    f.WriteBool("Projected Course", projectedCourse);
    f.WriteBool("Projected Heading", projectedHeading);
    f.WriteInt("Predictor Duration", predictorDuration);
    f.WriteInt("Predictor Interval", predictorInterval);
    // Lines earlier versions used and later ones skip; written as they always were.
    f.WriteInt("xx", 1);
    f.WriteInt("XX", 1);
    f.WriteInt("GPS Node Size", gpsNodeSize);
    f.WriteUInt("xx", 1);
    f.WriteUInt("GPS Mode Colour", gpsModeColour);
    f.WriteBool("Recentre Vessel On Screen", recentreVesselOnScreen);
    f.WriteInt("XX", 1);
    f.WriteInt("GPS Symbol", gpsSymbol);
    f.WriteText("Outline File Name", outlineFileName);
    f.WriteDouble("A", a, 3);
    f.WriteDouble("B", b, 3);
    f.WriteDouble("C", c, 3);
    f.WriteDouble("D", d, 3);
    f.WriteBool("Fill", fill);
    f.WritePen("Projected Position Pen", coursePredictorPen);
    f.WritePen("Projected Heading Pen", headingPredictorPen);
    f.WriteInt("Port No", portNo);
    f.WriteDouble("Antenna X", antennaX, 3);
    f.WriteDouble("Antenna Y", antennaY, 3);
    f.WriteDouble("Offset X", offsetX, 3);
    f.WriteDouble("Offset Y", offsetY, 3);
    rings.SaveSettings(f);
    SaveTrailSettings(f, trail.settings);
}

bool CTarget::LoadOutline()
{
    outline.clear();
    outlineLength = 0.0;
    // Having no file name is a valid choice: the outline stays empty and the result is still true.
    if (outlineFileName.empty())
        return true;
    // Names stored by earlier versions may be Windows paths.
    std::string path = platform::TranslateStoredPath(outlineFileName).value_or(outlineFileName);
    // On a case-sensitive file system the stored spelling may differ from the file's; when nothing
    // matches, the path is tried as it is.
    if (auto found = platform::FindIgnoringCase(path))
        path = *found;
    return ReadOutlineFile(path, outline, outlineLength);
}

bool CTarget::HitTest(const POINT& point, IChartMapping& chart) const
{
    if (!active || !visible || !HasPosition())
        return false;
    POINT p;
    if (!chart.GeoToScreen(position, p, true))
        return false;
    // A square around the symbol: size 0 reaches 10 pixels to either side, size 2 reaches 30. The
    // wide type keeps the subtraction of far-apart coordinates from overflowing.
    const long long half = static_cast<long long>(gpsNodeSize) * 10 + 10;
    return std::llabs(static_cast<long long>(point.x) - p.x) <= half &&
           std::llabs(static_cast<long long>(point.y) - p.y) <= half;
}

bool ReadOutlineFile(const std::string& path, std::vector<OutlineDef>& outline, double& length)
{
    outline.clear();
    length = 0.0;
    std::string text;
    if (ReadWholeFileWithin(path, kMaxOutlineFileBytes, kOutlineFile, text) != WholeRead::Read)
        return false;

    // Both start at 0, so the length takes in y = 0: points from -5 to 20 give 25, and points from
    // 2 to 10 give 10.
    double smallest = 0.0, largest = 0.0;
    double lastFigure = 0.0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        CDelimitedText line;
        line.SetSeparator(',');
        line.SetText(std::string_view(text).substr(start, end - start));
        start = end + 1;
        const double x = line.ReadDouble();
        const double y = line.ReadDouble();
        if (x == kNoValue || y == kNoValue || !std::isfinite(x) || !std::isfinite(y))
            continue;
        const double figure = line.ReadDouble();
        // Each figure starts with a point that begins a new line or polygon; the points after
        // it, while the figure value stays the same, continue it.
        OutlineDef point;
        point.x = x;
        point.y = y;
        // Rows with figures 1, 1, 2, 2 get draw 0, 1, 0, 1. lastFigure starts at 0, so without the
        // test for an empty outline a first point of figure 0 would count as a continuation.
        point.draw = !outline.empty() && figure == lastFigure ? 1 : 0;
        lastFigure = figure;
        outline.push_back(point);
        smallest = std::min(smallest, y);
        largest = std::max(largest, y);
    }
    length = largest - smallest;
    return true;
}
