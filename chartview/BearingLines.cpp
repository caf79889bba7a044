/*
 * Keeps the list of electronic bearing lines and works out their legs, label texts and arrowheads.
 * Lines and positions are numbered from 1, but the legs given to LegPoints from 0. Each leg's
 * length, bearing and reciprocal are stored on the position it starts from, while the points of a
 * great-circle path are kept apart in legs and built only when needed: edits mark them stale, and
 * LegPoints or the drawing code rebuilds them. Code that changes positions must therefore keep
 * both in step.
 */
#include "chartview/BearingLines.h"

#include <cmath>
#include <new>

#include "chartview/ChainGeometry.h"
#include "foundation/ProgramOptions.h"
#include "foundation/Units.h"
#include "geodesy/Spheroid.h"
#include "instruments/HeadingReference.h"
#include "charts/ChartMapping.h"

namespace {

constexpr double kRadiansToDegrees = 57.2957795131;
constexpr int kLineTolerance = 25;

bool InRange(int index, int count) { return index >= 1 && index <= count; }

}  // namespace

CEblList& GetEblList()
{
    static CEblList list;
    return list;
}

EblDef* CEblList::GetAt(int line)
{
    // The pointer is into the list's own storage, so do not keep it across AddLine or Remove,
    // which may move the lines.
    return InRange(line, GetCount()) ? &lines_[line - 1] : nullptr;
}

const EblDef* CEblList::GetAt(int line) const
{
    return InRange(line, GetCount()) ? &lines_[line - 1] : nullptr;
}

int CEblList::AddLine()
{
    try {
        EblDef line;
        // The line takes the program's current method when it is made; a later toggle reaches it
        // through SetSailingMethod.
        line.sailingMethod = ProgramOptions.RblComputeMode;
        line.beingEdited = true;
        lines_.push_back(std::move(line));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return 1;
}

int CEblList::AddPoint(const EblPointDef& point, int line)
{
    EblDef* l = GetAt(line);
    if (!l) return 0;
    try {
        l->points.push_back(point);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    // The old paths no longer match the number of positions. The leg values are not computed here:
    // the point's length and bearings stay as the caller gave them until ComputeLegs runs.
    l->legs.clear();
    if (l->sailingMethod == GreatCircle) l->pointsStale = true;
    return 1;
}

int CEblList::SetPoint(const EblPointDef* point, int position, int line)
{
    // Results differ by cause: -3 for a null point, 0 for a line or position out of range, 1 when
    // stored.
    if (!point) return -3;
    EblDef* l = GetAt(line);
    if (!l || !InRange(position, l->PointCount())) return 0;
    l->points[position - 1] = *point;
    if (l->PointCount() > 1) {
        // The leg that ends here and every later one change; the earlier ones are recomputed
        // too, which gives them the same values.
        ComputeLegs(line);
        if (l->sailingMethod == GreatCircle) l->pointsStale = true;
    }
    return 1;
}

int CEblList::GetPoint(EblPointDef* out, int position, int line) const
{
    if (!out) return -3;
    const EblDef* l = GetAt(line);
    if (!l || !InRange(position, l->PointCount())) return 0;
    *out = l->points[position - 1];
    return 1;
}

int CEblList::GetPointCount(int line) const
{
    const EblDef* l = GetAt(line);
    return l ? l->PointCount() : -1;
}

int CEblList::RemovePoint(int position, int line)
{
    EblDef* l = GetAt(line);
    if (!l) return 0;
    if (l->points.empty()) return 1;
    if (!InRange(position, l->PointCount())) return 0;
    // Removing the last position returns the line to a fixed, unedited great circle but leaves it
    // in the list, so the numbers of other lines do not shift.
    if (l->PointCount() == 1) {
        l->points.clear();
        l->legs.clear();
        l->sailingMethod = GreatCircle;
        l->beingEdited = false;
        l->anchor = kEblFixed;
        return 1;
    }
    l->points.erase(l->points.begin() + (position - 1));
    l->legs.clear();
    if (l->sailingMethod == GreatCircle) l->pointsStale = true;
    return 1;
}

void CEblList::SetEdited(bool edited, int line)
{
    if (EblDef* l = GetAt(line)) l->beingEdited = edited;
}

int CEblList::FindEdited() const
{
    for (int i = 1; i <= GetCount(); ++i)
        if (lines_[i - 1].beingEdited) return i;
    // With no line being edited the last one is meant; on an empty list this is 0, which GetAt
    // answers with null.
    return GetCount();
}

void CEblList::SetAnchor(int anchor, int line)
{
    if (EblDef* l = GetAt(line)) l->anchor = static_cast<std::uint8_t>(anchor);
}

void CEblList::SetSailingMethod(int method, int line)
{
    EblDef* l = GetAt(line);
    if (!l) return;
    l->sailingMethod = method;
    // An anchored line is left for FollowAnchor, which recomputes its legs once the start has been
    // moved to the vessel or base station.
    if (l->anchor == kEblFixed) ComputeLegs(line);
    l->legs.clear();
    l->pointsStale = method == GreatCircle;
}

void CEblList::ComputeLegs(int line)
{
    EblDef* l = GetAt(line);
    if (!l) return;
    // Three positions give two legs, stored on the first and second; the last position's own
    // values are not touched. Where GetCourse fails, the leg keeps its earlier values.
    for (std::size_t i = 0; i + 1 < l->points.size(); ++i) {
        EblPointDef& start = l->points[i];
        const tagXY& a = start.position;
        const tagXY& b = l->points[i + 1].position;
        double distance = 0, bearing = 0, reverse = 0;
        if (GlobalSpheroid().GetCourse(a.x, a.y, b.x, b.y, &distance, &bearing, &reverse, l->sailingMethod)) {
            start.length = distance;
            // GetCourse answers in radians, while labels and arrowheads work in degrees.
            start.bearing = bearing * kRadiansToDegrees;
            start.reciprocal = reverse * kRadiansToDegrees;
        }
    }
}

int CEblList::ComputeGreatCirclePoints(int line)
{
    EblDef* l = GetAt(line);
    if (!l) return 1;
    l->legs.clear();
    // A single position has no path, so this counts as success, and pointsStale stays as it was.
    if (l->PointCount() < 2) return 1;
    try {
        l->legs.resize(l->points.size() - 1);
        for (std::size_t i = 0; i + 1 < l->points.size(); ++i) {
            const tagXY& a = l->points[i].position;
            const tagXY& b = l->points[i + 1].position;
            // Coincident positions give no points; that leg is simply not drawn.
            GlobalSpheroid().GetGreatCirclePoints(a.x, a.y, b.x, b.y, l->legs[i]);
        }
    } catch (const std::bad_alloc&) {
        // Half-built paths are dropped and pointsStale stays set, so the next use tries again.
        l->legs.clear();
        return -1;
    }
    l->pointsStale = false;
    return 1;
}

void CEblList::FollowAnchor(int line, const tagXY* vessel, const tagXY* baseStation)
{
    EblDef* l = GetAt(line);
    if (!l || l->points.empty() || l->anchor == kEblFixed) return;
    // An anchor that is neither fixed nor the vessel is taken as the base station.
    const tagXY* source = l->anchor == kEblFromVessel ? vessel : baseStation;
    if (!source) return;
    l->points.front().position = *source;
    ComputeLegs(line);
    // Marked even if the source has not moved, so an anchored great circle is rebuilt at each
    // drawing.
    if (l->sailingMethod == GreatCircle) l->pointsStale = true;
}

const CXYArray& CEblList::LegPoints(int line, int leg)
{
    // The result refers either to this shared buffer or to the line's stored path. The next call,
    // or a change to the line, can overwrite it, so use it before calling again.
    scratch_.clear();
    EblDef* l = GetAt(line);
    if (!l || leg < 0 || leg + 1 >= l->PointCount()) return scratch_;
    if (l->sailingMethod != GreatCircle) {
        scratch_.assign({l->points[leg].position, l->points[leg + 1].position});
        return scratch_;
    }
    // The size test catches paths that do not fit the positions: three positions need exactly two
    // legs.
    if (l->pointsStale || l->legs.size() + 1 != l->points.size()) ComputeGreatCirclePoints(line);
    // A leg without points (they could not be built) is not drawn rather than read past the
    // end of the legs.
    if (static_cast<std::size_t>(leg) >= l->legs.size()) return scratch_;
    return l->legs[leg];
}

bool CEblList::HitTest(const POINT& point, int line, IChartMapping& chart)
{
    const EblDef* l = GetAt(line);
    if (!l) return false;
    // Uses the same points as the drawing, so a great circle is hit along its curve; this may
    // rebuild stale paths, which is why the method is not const.
    for (int leg = 0; leg + 1 < l->PointCount(); ++leg)
        if (IsPointNearChain(point, LegPoints(line, leg), chart, kLineTolerance)) return true;
    return false;
}

int CEblList::Remove(int line)
{
    if (!InRange(line, GetCount())) return 0;
    lines_.erase(lines_.begin() + (line - 1));
    return 1;
}

std::string EblLabelText(double distanceRun, const EblPointDef& legStart, CMagVar* magVar,
                         const CMagHdgDevnGraph* deviation)
{
    const tagXY& at = legStart.position;
    // Three lines: distance run, bearing, and the reciprocal. The leg's start position goes to the
    // formatters, as units and magnetic headings can depend on the place.
    return FormatDistance(distanceRun, &at.y, true) + "\n" + FormatHeading(legStart.bearing, &at, true, magVar, deviation) +
           "\n" + FormatHeading(legStart.reciprocal, &at, true, magVar, deviation) + " Reciprocal";
}

bool IsEblLabelAbove(double bearing)
{
    // Bearings of 0 and 180 put the label above the position, 45 and 300 below it.
    return bearing == 0.0 || (bearing >= 90.0 && bearing <= 270.0);
}

void EblArrowHead(double bearing, int x, int y, int sx, int sy, POINT corners[3])
{
    static constexpr double kShape[3][2] = {{-6, -9}, {0, 0}, {6, -9}};
    // Scaling applies only when both factors differ from 1; a factor of 1 in either direction
    // leaves the arrow at its screen size.
    const bool scaled = sx != 1 && sy != 1;
    // The shape has its tip at the origin and its tail at y -9, so unturned it points down the
    // window; the added 180 makes bearing 0 point up. There the corner (-6, -9) lands at (6, 9),
    // below the tip.
    const double turn = std::fmod(bearing + 180.0, 360.0) / kRadiansToDegrees;
    const double s = std::sin(turn), c = std::cos(turn);
    for (int i = 0; i < 3; ++i) {
        const double px = kShape[i][0] * (scaled ? sx : 1);
        const double py = kShape[i][1] * (scaled ? sy : 1);
        // Window y grows downwards, so this turn is clockwise on screen, as bearings are.
        const double rx = px * c - py * s;
        const double ry = px * s + py * c;
        corners[i] = {x + static_cast<int>(std::lround(rx)), y + static_cast<int>(std::lround(ry))};
    }
}

bool AddNewBearingLine(CEblList& list, int anchor, const tagXY* firstPosition, int positions)
{
    if (list.AddLine() != 1) return false;
    // AddLine appends, so the new line's number is the count.
    const int line = list.GetCount();
    list.SetAnchor(anchor, line);
    EblPointDef point;
    if (firstPosition) point.position = *firstPosition;
    // All positions start at the same place, to be moved later with SetPoint. If one cannot be
    // added the whole line is removed, so no partial line is left behind.
    for (int i = 0; i < positions; ++i) {
        if (list.AddPoint(point, line) != 1) {
            list.Remove(line);
            return false;
        }
    }
    return true;
}

void ToggleBearingLineGreatCircle(CEblList& list)
{
    ProgramOptions.RblComputeMode = ProgramOptions.RblComputeMode == kGreatCircle ? kRhumbLine : kGreatCircle;
    // Every line is set to the new method rather than flipped on its own, so lines that differed
    // before agree afterwards.
    for (int line = 1; line <= list.GetCount(); ++line) list.SetSailingMethod(ProgramOptions.RblComputeMode, line);
}
