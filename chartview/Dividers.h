#pragma once
// Dividers, the measuring tool of the chart windows: a line between two positions with its
// length and bearing by great circle or rhumb line, optional range rings about the first end
// and position labels at the ends. The main frame owns one list of them; they are not saved.
//
// This is the geometry (placing, distances, rings, hit tests over a chart mapping); the
// drawing with QPainter is in DividerDrawing.h.
//
// Positions are tagXY (x longitude, y latitude, radians); distances metres; the bearing of
// the line in radians clockwise from true north.

#include <memory>
#include <string>
#include <vector>

#include "foundation/WindowPoint.h"
#include "foundation/XY.h"

class CDatum;
class CMagHdgDevnGraph;
class CMagVar;
class IChartMapping;

// The end markers' box, L wide and M high (20 pixels on screen, the printer's pixels while
// printing), for drawing and for the end hit test alike.
struct DividerMarkerSizeDef {
    int width = 20;   // L
    int height = 20;  // M
};
DividerMarkerSizeDef& DividerMarkerSize();

class CDivider {
public:
    static constexpr int kNoEnd = 2;

    CDivider() = default;
    virtual ~CDivider() = default;
    CDivider(const CDivider&) = default;
    CDivider& operator=(const CDivider&) = default;

    // Stores the position as the first end (0) or the second (any other value); nothing
    // when no position is given.
    void SetEnd(const tagXY* position, int end);
    const tagXY& GetEnd(int end) const { return end == 0 ? first_ : second_; }
    bool IsEndPlaced(int end) const;
    // Both ends placed and apart: the line, its label and rings are drawn.
    bool HasLine() const;
    void SwapEnds();

    int GetSelectedEnd() const { return selectedEnd_; }
    void SetSelectedEnd(int end) { selectedEnd_ = end; }
    // 0 great circle, 1 rhumb line.
    void SetSailingMethod(int method);
    int GetSailingMethod() const { return sailingMethod_; }
    void SetRangeRings(bool on) { rangeRings_ = on; }
    bool GetRangeRings() const { return rangeRings_; }
    void SetShowPosition(bool on, int end) { showPosition_[end == 0 ? 0 : 1] = on; }
    bool GetShowPosition(int end) const { return showPosition_[end == 0 ? 0 : 1]; }
    void SetShowGrid(bool on, int end) { showGrid_[end == 0 ? 0 : 1] = on; }
    bool GetShowGrid(int end) const { return showGrid_[end == 0 ? 0 : 1]; }

    // Length and bearing from the first end to the second by the divider's sailing method.
    // False while the line is not drawn (HasLine).
    bool GetCourse(double* distance, double* bearing) const;
    // The line as the chain of positions it is drawn through: both ends for a rhumb line,
    // the intermediate points of the geodesic for a great circle (rebuilt when the ends or
    // the method changed). Empty while there is no line.
    const CXYArray& LinePoints();
    bool ArePointsStale() const { return pointsStale_; }

    // The end (0, then 1) whose marker box, L by M centred on its window point, holds the
    // point strictly inside; it becomes the selected end. 2 (selection unchanged) for none.
    int HitTestEnd(const POINT& point, IChartMapping& chart);
    // True when the point lies within 20 pixels beside a piece of the drawn line.
    bool HitTestLine(const POINT& point, IChartMapping& chart);

private:
    bool showPosition_[2] = {true, true};
    bool showGrid_[2] = {true, true};
    bool pointsStale_ = false;
    bool rangeRings_ = false;
    int sailingMethod_ = 1;
    int selectedEnd_ = kNoEnd;
    tagXY first_{kUnplaced, kUnplaced};
    tagXY second_{kUnplaced, kUnplaced};
    CXYArray points_;

    static constexpr double kUnplaced = 1.7976931348623157e308;  // DBL_MAX
};

// The range rings of a divider: rhumb-line distance and bearing from the first end to the
// second whatever the divider's method, the spacing, the labelled rings and their texts.
struct DividerRingPlanDef {
    double distance = 0;        // metres; the outer ring's radius
    double bearing = 0;         // radians
    double labelBearing = 0;    // degrees, whole: bearing + 15 rounded up, below 360
    double spacing = 0;         // metres
    std::vector<double> radii;  // the labelled rings: spacing, 2 x spacing, ... up to distance
};
DividerRingPlanDef PlanDividerRings(const tagXY& first, const tagXY& second);
// "%.1lfNm" below one nautical mile, "%.0lfNm" from one up.
std::string FormatRingLabel(double radius);
// The 361 positions of a ring of that radius about the centre, at bearings 0..360 degrees
// along rhumb lines (bearings whose line would pass a pole are left out).
CXYArray RingPositions(const tagXY& centre, double radius);

// The middle label: " distance heading method " at the mean of the ends.
std::string DividerMiddleLabel(const CDivider& divider, CMagVar* magVar, const CMagHdgDevnGraph* deviation);
// The label of an end (0 or 1): latitude and longitude in the user's style, and easting and
// northing through the datum's grid when it has one; empty when nothing is to be shown.
std::string DividerEndLabel(const CDivider& divider, int end, CDatum* datum);

// The program's dividers, 1-based; the current divider is the one last added or picked.
class CDividerList {
public:
    CDividerList() = default;
    ~CDividerList() = default;
    CDividerList(const CDividerList&) = delete;
    CDividerList& operator=(const CDividerList&) = delete;

    int GetCount() const { return static_cast<int>(dividers_.size()); }
    // Appends a copy of the divider, which becomes current; 1, or -1 when memory runs out.
    int Add(const CDivider& divider);
    // The divider at the 1-based index, made current; null outside 1..count.
    CDivider* GetAt(int index);
    CDivider* GetCurrent();
    // The divider at the index without making it current (drawing, hit tests).
    CDivider* Item(int index);
    int GetCurrentIndex() const { return current_; }
    // Removes the divider at the index (the others keep their order); the last divider is
    // then current. 0 outside 1..count, else 1.
    int Remove(int index);
    void RemoveAll();

private:
    std::vector<std::unique_ptr<CDivider>> dividers_;
    int current_ = -1;
};

// The main frame's "Dividers" menu over the list: "New" prepares a divider from the program
// options (sailing method "Dividers Routes Compute Mode", end coordinates "Display Divider
// Coords") and adds it; true when the placing tool may start.
bool AddNewDivider(CDividerList& list, bool rangeRings);
// "Clear Last": 1 when the last divider was removed (or there was none), else the failure.
int ClearLastDivider(CDividerList& list);
// Whether "Clear Last" and "Clear All" are enabled.
inline bool CanClearLastDivider(const CDividerList& list) { return list.GetCount() >= 1; }
inline bool CanClearAllDividers(const CDividerList& list) { return list.GetCount() >= 2; }
