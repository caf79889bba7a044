#pragma once
// A route: an ordered list of route points joined by legs, with its display settings,
// sailing method, cross-track tolerance, corridor and the state of locating a position on it.
// Point indices are 1-based; an index outside 1..pointCount addresses nothing. Legs are
// 0-based: leg i runs from point i + 1 to point i + 2.
//
// Every operation that changes the points or the sailing method recomputes the legs, so the
// leg values are always those of the current points. Leg distances, bearings and kilometre
// posts come from the program's WGS 84 ellipsoid (RouteSpheroid.h): great circle within 4 mm
// of GeodSolve up to 2,500 km, rhumb line within 0.3 mm per 1000 km of RhumbSolve.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/NotAvailable.h"
#include "foundation/WindowPoint.h"
#include "foundation/XY.h"
#include "routes/ListDepartures.h"
#include "routes/Waypoint.h"

class IChartMapping;

// The passage plan's values of the leg from a route point: only the points of a route that has
// been planned have them.
struct PassagePlanLeg {
    double value1 = 0.0;     // time at this point
    double value2 = 0.0;     // time at the next point
    double tidalGain = 0.0;  // the leg's tidal gain, percent
    double value3 = 0.0;     // course to steer, degrees
    double value4 = 0.0;     // set of the stream, degrees
    double value5 = 0.0;     // drift of the stream, knots
    std::string comment;     // the leg's tidal diamond
};

// A route point: its waypoint, the values of the leg from it, and its passage plan values.
// A route may hold a million points, each in a record of its own, so the record keeps only
// what every point has (152 bytes); the plan's values are made for the points the plan times.
struct RoutePointDef {
    double bearing = 0.0;         // initial bearing of the leg to the next point, degrees
    double reverseBearing = 0.0;  // degrees
    double legDistance = 0.0;     // metres
    double kilometrePost = 0.0;   // distance from the first point, kilometres
    std::int32_t flags = 0;
    CWaypoint waypoint;

    RoutePointDef() = default;
    RoutePointDef(const RoutePointDef& other) : RoutePointDef() { *this = other; }
    RoutePointDef& operator=(const RoutePointDef& other);
    RoutePointDef(RoutePointDef&&) noexcept = default;
    RoutePointDef& operator=(RoutePointDef&&) noexcept = default;

    // The plan's values to read: all 0 and no diamond for a point the plan never timed.
    const PassagePlanLeg& Plan() const;
    // The plan's values to set, made (all 0, no diamond) the first time.
    PassagePlanLeg& MakePlan();
    bool HasPlan() const { return plan_ != nullptr; }

    // Copies every member the route operations copy (all but the plan's tidal gain).
    void CopyFrom(const RoutePointDef& other);

private:
    std::unique_ptr<PassagePlanLeg> plan_;
};

// Intermediate points of one great-circle leg.
struct GreatCircleLeg {
    int count = 0;
    std::vector<tagXY> points;
};

// Location states of LocateOnRoute.
enum LocateState : int {
    kLocateNone = -2,       // not located: the next location searches all legs
    kLocateBefore = -1,     // before the start of the first leg
    kLocateOnLeg = 0,       // within the span of currentLeg
    kLocateBeyond = 1,      // beyond the end of the last leg
    kLocateGap = 2,         // in the gap outside a turn, between two legs' spans
    kLocateOverlap = 3,     // within the spans of currentLeg and a neighbour (inside a turn)
};

class CRoute {
public:
    CRoute();
    CRoute(const CRoute& other);
    virtual ~CRoute();
    // Copies everything, points included, then recomputes the legs. 1, -1 when memory runs
    // out (the route then has no points). The departure handler is not copied: it belongs to
    // the list that holds the route.
    virtual int Copy(const CRoute& other);
    CRoute& operator=(const CRoute& other)
    {
        Copy(other);
        return *this;
    }

    // ---- Points ----
    int GetPointCount() const { return pointCount; }
    // The points, to read: they are added and removed only through the operations here, so that
    // every point freed is named to the departure handler first.
    const std::vector<std::unique_ptr<RoutePointDef>>& Points() const { return points; }
    RoutePointDef* GetPointAt(int index) const;
    int GetPoint(RoutePointDef& out, int index) const;
    int SetPoint(const RoutePointDef& point, int index);
    // Inserts a point made from the waypoint at position a (1..pointCount + 1). 0 outside.
    // The active point stays on the point it was on, wherever points are inserted or removed
    // (DeletePoint, DeletePoints); removed itself, the point after it takes its place (the
    // last point, when it was the last), and a route left without points has none.
    int InsertPoint(const CWaypoint& waypoint, int a);
    int AppendPoint(const CWaypoint& waypoint) { return InsertPoint(waypoint, pointCount + 1); }
    // Room for `count` points in all (a reader that knows how many follow); false when memory
    // runs out (nothing changed).
    bool ReservePoints(int count);
    int PrependPoint(const CWaypoint& waypoint) { return InsertPoint(waypoint, 1); }
    int DeletePoint(int index, bool recompute);
    int DeletePoints(int first, int last);
    void RemoveAllPoints();
    // The chart's add-by-mouse tools keep the route's first or last point under the mouse until
    // a click places it: shown and drawn with the others, but no save, export or upload writes
    // it, so that no file holds a point where the mouse happened to rest. The end stops
    // floating when its point is deleted; a copy of the route has no floating end.
    enum FloatingEnd : std::uint8_t { kNoFloatingEnd = 0, kFirstPointFloats = 1, kLastPointFloats = 2 };
    void SetFloatingEnd(FloatingEnd end) { floating_ = pointCount > 0 ? end : kNoFloatingEnd; }
    FloatingEnd GetFloatingEnd() const { return floating_; }
    // The 1-based points every writer writes, FirstStoredPoint() to LastStoredPoint() (none
    // when the last is before the first): all but the floating one.
    int FirstStoredPoint() const { return floating_ == kFirstPointFloats ? 2 : 1; }
    int LastStoredPoint() const { return floating_ == kLastPointFloats ? pointCount - 1 : pointCount; }
    int StoredPointCount() const
    {
        const int stored = LastStoredPoint() - FirstStoredPoint() + 1;
        return stored > 0 ? stored : 0;
    }
    // False for a route being drawn whose only point still floats: nothing of it is placed, so
    // no writer writes it.
    bool IsStored() const { return floating_ == kNoFloatingEnd || pointCount > 1; }
    // ---- The route as placed (RoutePlaced.cpp) ----
    // What a chart tool holds is the tool's alone until a click places it: the floating end,
    // and the point the move tool drags, which is drawn where the mouse is but stands, to
    // everything that steers by the route, where it stood when the drag began. Everything that
    // steers by the route reads it through these (the vessel's location, advance, target and
    // distance to go, and through the vessel the autopilot, the console and its alarms; the
    // rolling road), never through the points themselves, so none of them steers to a point
    // nobody placed; the writers (database, text, CSV and GPX exports, a merge) write the points
    // placed through them too.
    //
    // The move tool drags point i (1-based). Points inserted or removed meanwhile leave the drag
    // on the same point; the point removed ends it. A copy of the route has no drag.
    void BeginPointMove(int i);
    // The drag is over: the point is placed where it now stands (a caller putting it back sets
    // its position first).
    void EndPointMove();
    // The point being dragged, 1-based; -1 none.
    int MovedPoint() const { return movedPoint_; }
    // The points placed: the stored ones, FirstStoredPoint() to LastStoredPoint().
    int FirstPlacedPoint() const { return FirstStoredPoint(); }
    int LastPlacedPoint() const { return LastStoredPoint(); }
    bool IsPlacedPoint(int i) const { return i >= FirstPlacedPoint() && i <= LastPlacedPoint(); }
    // Where point i stands as placed; kNoValue on both axes outside the points placed.
    tagXY PlacedPosition(int i) const;
    // The waypoint of point i as placed: the point's own, or for the point being dragged a
    // copy of it where it stood (its flags the point's), kept until the drag ends; none outside
    // the points placed.
    CWaypoint* PlacedWaypoint(int i) const;
    // The leg from placed point i to the next placed point: its length (metres) and initial
    // bearing (degrees); 0 for the last point placed and outside them.
    double PlacedLegDistance(int i) const;
    double PlacedLegBearing(int i) const;
    // The sum of the placed legs from point i to the last point placed (metres).
    double PlacedLegsFrom(int i) const;

    // The handler told of the route's points before they are freed (ListDepartures.h): the
    // list that holds the route sets its own, so that whatever steers to a point, or keeps it
    // aside, lets go whichever operation frees it (DeletePoint, DeletePoints, RemoveAllPoints,
    // Copy and assignment). None (the default, and for every copy) announces nothing. SetPoint
    // copies into the point that is there, which stays.
    void SetDepartureHandler(const DepartureHandler* handler) { departures_ = handler; }
    // Reverses the order of the points; the active point stays on its waypoint.
    void Reverse();
    // A stamp that every change of the points, their names or the legs gives a new value, never
    // given before in the run to this or any other route (a copy gets its own): what shows the
    // route's legs compares it to know they changed, whatever changed them.
    std::uint64_t GetRevision() const { return revision_; }
    // Recomputes every leg; false with fewer than 2 points.
    bool RecomputeLegs();
    // Recomputes from the leg starting at point p (1-based) to the end, with kilometre posts.
    void RecomputeLegsFrom(int p, int count);
    void RecomputeTotalDistance();
    void AdvanceActivePoint();
    CWaypoint* GetActivePointWaypoint() const;
    // "<route>.WP<n>" from pointCount + 1 upward, the first no point has.
    void MakeDefaultPointName(std::string& out) const;
    // Renames every point whose name holds "WP" followed by a digit to "<route>.WP<p>".
    void RenumberDefaultPointNames();

    // ---- Settings ----
    void SetActive(bool on);
    void SetSailingMethod(int method);
    void SetColour(std::uint32_t colour, bool activeColourToo);
    std::uint32_t GetColour(bool activeColourWanted) const { return activeColourWanted ? activeColour : normalColour; }
    void SetLineWidth(int width);
    // Makes the two pens from the colours, the display mode and this route's pen width.
    void RebuildPens();
    // The pen width of drawing: the route's own width on screen, scaled while printing.
    int GetPenWidth() const { return penWidth; }
    // Printer scale: s = whole part of the mean print scale; labels s x 80, pen s x width.
    void SetPrintScale(const IChartMapping& chart);
    void ResetScreenScale();

    // ---- Geometry and location (RouteGeometry.cpp, RouteLocation.cpp) ----
    // Rebuilds the intermediate points of every great-circle leg; 1, -1 when memory runs out.
    int BuildGreatCirclePoints();
    // The corridor as a port and a starboard polyline of positions (rhumb-line routes with
    // at least 2 points); empty otherwise.
    void ComputeCorridor(std::vector<tagXY>& port, std::vector<tagXY>& starboard) const;
    // Corners at b of the port and starboard offset lines of the legs a-b and b-c; a corner
    // whose lines are parallel keeps the value passed in.
    void ComputeTurnCorners(const tagXY& a, const tagXY& b, const tagXY& c, tagXY& portCorner,
                            tagXY& starboardCorner) const;
    // The 1-based leg within 16 pixels of the point, -1 none.
    int HitTestLeg(const POINT& point, IChartMapping& chart) const;
    // Locates a position: the 0-based current leg, -1 when the route cannot be located.
    int LocateOnRoute(const tagXY& position, double& kp, double& along, double& cross, double& toGo);
    void ResetLocation();

    // ---- Members ----
    bool display = true;
    bool active = false;
    bool showLegLabels = true;
    bool showCorridor = false;
    std::uint8_t corridorSpare[3] = {0, 0, 0};
    std::uint32_t corridorColour = 0x0000FF;
    double portWidth = 10000.0;       // metres
    double starboardWidth = 10000.0;  // metres
    int activePoint = -1;
    int editPoint = -1;
    double totalDistance = 0.0;  // metres
    int locateState = kLocateNone;
    tagPen routePen;
    tagPen corridorPen;
    bool greatCircleStale = false;
    int currentLeg = -1;
    int neighbourLeg = -1;
    int greatCircleLegCount = 0;
    std::vector<GreatCircleLeg> greatCirclePoints;
    int sailingMethod = 1;
    std::uint32_t normalColour = 0x000000;
    std::uint32_t activeColour = 0xFF0000;
    std::uint16_t lineWidth = 1;
    std::uint16_t spare = 0;
    double crossTrackTolerance = 0.0;  // nautical miles
    std::string name;
    std::string description;

private:
    // The points and their number change only through the operations above; every point they
    // free goes through ReleasePoints.
    int pointCount = 0;
    std::vector<std::unique_ptr<RoutePointDef>> points;
    FloatingEnd floating_ = kNoFloatingEnd;
    int movedPoint_ = -1;                           // 1-based point the move tool drags
    tagXY movedPointStood_{kNoValue, kNoValue};     // where it stood when the drag began
    mutable std::unique_ptr<CWaypoint> movedAsPlaced_;  // the dragged point's waypoint as placed

    // Frees the points [first, end) (0-based) after naming their waypoints to the departure
    // handler; every removal of points goes through here.
    void ReleasePoints(std::size_t first, std::size_t end);
    // Keeps the location on the leg it was on when the points from the 0-based place `changed`
    // on moved by `by` (1 inserted there, -1 removed from there).
    void FollowLegsMoved(int changed, int by);
    // Leg values of the leg starting at point p (1-based).
    void ComputeLeg(int p);
    // Location helpers (RouteLocation.cpp).
    int FindNearestLeg(const tagXY& position);
    int CompareNeighbourLegs(const tagXY& position, int leg) const;
    int UpdateOnLeg(bool search, const tagXY& position, double& kp, double& along, double& cross, double& toGo);
    int CrossTrackOfLeg(int leg, const tagXY& position, double& along, double& cross, double& toGo) const;
    // The 0-based legs between placed points: FirstPlacedLeg() to LastPlacedLeg().
    int FirstPlacedLeg() const { return FirstPlacedPoint() - 1; }
    int LastPlacedLeg() const { return LastPlacedPoint() - 2; }
    // The kilometre post of point i as placed: from the first point placed, with the legs of
    // the point being dragged as they stood.
    double PlacedKilometrePost(int i) const;
    // Length and bearing of the leg from point i to i + 1 between the positions placed.
    bool PlacedLeg(int i, double& distance, double& bearing) const;
    // The leg values PlacedLegDistance and PlacedLegBearing give.
    void PlacedLegValues(int i, double& distance, double& bearing) const;

    // A new revision stamp: the points or the legs changed.
    void Changed();

    int penWidth = 1;  // the width the pens are built with (lineWidth, or scaled for print)
    std::uint64_t revision_ = 0;
    const DepartureHandler* departures_ = nullptr;
};

// Process-wide drawing values shared by all routes: the label size (tenths of a point) and
// the route point label override (0 none, 1 no labels, 2 name and position).
int GetRouteLabelSize();
void SetRouteLabelSize(int tenths);
int GetRoutePointLabelOverride();
void SetRoutePointLabelOverride(int mode);
