/*
 * Holds chart dividers and turns their two end positions into courses, line points, ring plans,
 * label texts and hit tests, with GlobalSpheroid() doing the geodesy. Changing an end or the
 * method of a great circle only raises a stale flag; LinePoints() rebuilds the cached points at
 * the next use. The line and the middle label follow the divider's sailing method, while the rings
 * are planned on rhumb lines. CDividerList owns the dividers and hands out raw pointers to them.
 */
#include "chartview/Dividers.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "chartview/ChainGeometry.h"
#include "charts/qt/LabelDrawing.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/ProgramOptions.h"
#include "foundation/Units.h"
#include "geodesy/Datum.h"
#include "geodesy/Spheroid.h"
#include "instruments/HeadingReference.h"
#include "charts/ChartMapping.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;
constexpr double kNauticalMile = 1852.0;
constexpr int kLineTolerance = 20;

}  // namespace

DividerMarkerSizeDef& DividerMarkerSize()
{
    // One instance serves every caller, so a size written through the returned reference also
    // changes the box HitTestEnd() tests.
    static DividerMarkerSizeDef size;
    return size;
}

// ---- CDivider ----

void CDivider::SetEnd(const tagXY* position, int end)
{
    if (!position) return;
    // Only a great circle needs the flag: LinePoints() refills a rhumb line from its two ends at
    // each call.
    if (sailingMethod_ == GreatCircle) pointsStale_ = true;
    (end == 0 ? first_ : second_) = *position;
}

bool CDivider::IsEndPlaced(int end) const
{
    const tagXY& p = GetEnd(end);
    return p.x != kUnplaced && p.y != kUnplaced;
}

bool CDivider::HasLine() const
{
    return IsEndPlaced(0) && IsEndPlaced(1) && (first_.x != second_.x || first_.y != second_.y);
}

void CDivider::SwapEnds()
{
    std::swap(first_, second_);
    if (sailingMethod_ == GreatCircle) pointsStale_ = true;
}

void CDivider::SetSailingMethod(int method)
{
    sailingMethod_ = method;
    if (method != GreatCircle) {
        points_.clear();
        pointsStale_ = false;
    } else {
        pointsStale_ = true;
    }
}

bool CDivider::GetCourse(double* distance, double* bearing) const
{
    // Keeps the unplaced sentinel out of the geodesy and returns before the output pointers are
    // used, leaving both outputs untouched.
    if (!HasLine()) return false;
    return GlobalSpheroid().GetCourse(first_.x, first_.y, second_.x, second_.y, distance, bearing, nullptr,
                                      sailingMethod_);
}

const CXYArray& CDivider::LinePoints()
{
    if (!HasLine()) {
        points_.clear();
    } else if (sailingMethod_ != GreatCircle) {
        points_.assign({first_, second_});
    } else if (pointsStale_ || points_.empty()) {
        // An empty chain counts as stale too; otherwise the earlier points are reused.
        GlobalSpheroid().GetGreatCirclePoints(first_.x, first_.y, second_.x, second_.y, points_);
        pointsStale_ = false;
    }
    return points_;
}

int CDivider::HitTestEnd(const POINT& point, IChartMapping& chart)
{
    const DividerMarkerSizeDef& size = DividerMarkerSize();
    // The first end is tried first, so it wins where the two boxes overlap.
    for (int end = 0; end < 2; ++end) {
        if (!IsEndPlaced(end)) continue;
        POINT at;
        if (!chart.GeoToScreen(GetEnd(end), at, true)) continue;
        // Strictly inside the box L wide and M high centred on the end.
        if (2 * std::abs(point.x - at.x) < size.width && 2 * std::abs(point.y - at.y) < size.height) {
            selectedEnd_ = end;
            return end;
        }
    }
    return kNoEnd;
}

bool CDivider::HitTestLine(const POINT& point, IChartMapping& chart)
{
    // The great-circle points are those the line is drawn through; a line not drawn yet gets
    // the same points now.
    return IsPointNearChain(point, LinePoints(), chart, kLineTolerance);
}

// ---- Range rings and labels ----

DividerRingPlanDef PlanDividerRings(const tagXY& first, const tagXY& second)
{
    DividerRingPlanDef plan;
    // This call takes latitude before longitude, the reverse of the order in
    // CDivider::GetCourse().
    GlobalSpheroid().GetRhumbLineCourse(first.y, first.x, second.y, second.x, &plan.distance, &plan.bearing);
    // The offset turns the labels away from the line's own bearing: 349.5 gives 364.5, rounded up
    // to 365, and the wrap makes it 5.
    plan.labelBearing = std::ceil(plan.bearing / kDegree + 15.0);
    if (plan.labelBearing >= 360.0) plan.labelBearing -= 360.0;
    // Miles are rounded up before the step is chosen, so 10.2 miles counts as 11 and gets 9260 m,
    // a ring every 5 miles.
    const double miles = std::ceil(plan.distance / kNauticalMile);
    plan.spacing = miles <= 1      ? 185.2
                   : miles <= 10   ? 1852.0
                   : miles <= 50   ? 9260.0
                   : miles <= 100  ? 18520.0
                   : miles <= 500  ? 92600.0
                   : miles <= 1000 ? 185200.0
                                   : 926000.0;
    // With 12 miles and a 5 mile spacing the radii stop at 10. Ends closer than one spacing give
    // no radii.
    for (int k = 1; k * plan.spacing <= plan.distance; ++k) plan.radii.push_back(k * plan.spacing);
    return plan;
}

std::string FormatRingLabel(double radius)
{
    char text[64];
    const double miles = radius / kNauticalMile;
    std::snprintf(text, sizeof text, miles < 1.0 ? "%.1lfNm" : "%.0lfNm", miles);
    return text;
}

CXYArray RingPositions(const tagXY& centre, double radius)
{
    CXYArray ring;
    ring.reserve(361);
    // Bearings 0 and 360 give the same point, which closes the ring. An entry's index equals its
    // bearing only while none has been left out.
    for (int degrees = 0; degrees <= 360; ++degrees) {
        double lat = 0, lon = 0;
        if (GlobalSpheroid().GetRhumbLinePosition(centre.y, centre.x, radius, degrees * kDegree, &lat, &lon))
            ring.push_back({lon, lat});
    }
    return ring;
}

std::string DividerMiddleLabel(const CDivider& divider, CMagVar* magVar, const CMagHdgDevnGraph* deviation)
{
    double distance = 0, bearing = 0;
    if (!divider.GetCourse(&distance, &bearing)) return {};
    const tagXY mean{(divider.GetEnd(0).x + divider.GetEnd(1).x) / 2, (divider.GetEnd(0).y + divider.GetEnd(1).y) / 2};
    return " " + FormatDistance(distance, &mean.y, true) + " " +
           FormatHeading(bearing / kDegree, &mean, true, magVar, deviation) + " " +
           GetSailingMethodName(divider.GetSailingMethod()) + " ";
}

std::string DividerEndLabel(const CDivider& divider, int end, CDatum* datum)
{
    if (!divider.IsEndPlaced(end)) return {};
    const tagXY& p = divider.GetEnd(end);
    const bool position = divider.GetShowPosition(end);
    char text[256];
    // Grid lines need a datum of a type other than -1 and the end's grid switch. Failing either,
    // the label falls back to the position alone, or to nothing.
    if (datum && datum->GetDatumType() != -1 && divider.GetShowGrid(end)) {
        const tagXY grid = GetGridFromGeog(p.x, p.y, datum);
        if (position)
            std::snprintf(text, sizeof text, " %s\n%s\n%.3lf\n%.3lf", FormatUserAngle(p.y, 5).c_str(),
                          FormatUserAngle(p.x, 6).c_str(), grid.x, grid.y);
        else
            std::snprintf(text, sizeof text, " %.3lf\n%.3lf", grid.x, grid.y);
        return text;
    }
    if (!position) return {};
    std::snprintf(text, sizeof text, " %s\n%s", FormatUserAngle(p.y, 5).c_str(), FormatUserAngle(p.x, 6).c_str());
    return text;
}

// ---- CDividerList ----

int CDividerList::Add(const CDivider& divider)
{
    // Both the copy and the vector's growth can throw. current_ is set only afterwards, so a
    // failure leaves the list and its current divider as they were.
    try {
        dividers_.push_back(std::make_unique<CDivider>(divider));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    current_ = GetCount();
    return 1;
}

CDivider* CDividerList::GetAt(int index)
{
    if (index < 1 || index > GetCount()) return nullptr;
    current_ = index;
    return dividers_[index - 1].get();
}

CDivider* CDividerList::Item(int index)
{
    if (index < 1 || index > GetCount()) return nullptr;
    return dividers_[index - 1].get();
}

CDivider* CDividerList::GetCurrent()
{
    if (current_ < 1 || current_ > GetCount()) return nullptr;
    return dividers_[current_ - 1].get();
}

int CDividerList::Remove(int index)
{
    if (index < 1 || index > GetCount()) return 0;
    // Erasing destroys the divider, so pointers to it obtained from the list end here.
    dividers_.erase(dividers_.begin() + (index - 1));
    current_ = dividers_.empty() ? -1 : GetCount();
    return 1;
}

void CDividerList::RemoveAll()
{
    dividers_.clear();
    current_ = -1;
}

// Add() stores a copy of the local divider, which the caller reaches through GetCurrent(). Its
// ends stay unplaced, so it has no line until both are set.
bool AddNewDivider(CDividerList& list, bool rangeRings)
{
    CDivider divider;
    divider.SetSailingMethod(ProgramOptions.DividersRoutesComputeMode);
    divider.SetShowPosition(ProgramOptions.DisplayDividerCoords, 0);
    divider.SetShowPosition(ProgramOptions.DisplayDividerCoords, 1);
    divider.SetShowGrid(true, 0);
    divider.SetShowGrid(true, 1);
    divider.SetRangeRings(rangeRings);
    return list.Add(divider) == 1;
}

int ClearLastDivider(CDividerList& list)
{
    if (list.GetCount() == 0) return 1;
    return list.Remove(list.GetCount());
}
