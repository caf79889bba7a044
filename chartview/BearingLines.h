#pragma once
// Electronic bearing lines: chains of positions drawn on every chart window, each leg
// labelled at its far end with the distance run from the first position, its bearing and
// the reciprocal. A fixed line has all its positions placed by the user; an anchored line's
// first position follows the own vessel or the AIS base station at every drawing. One list
// for the program; lines are not saved.
//
// This is the list and its geometry; the drawing with QPainter is in BearingLineDrawing.h.
// Line and position indexes are 1-based.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/WindowPoint.h"
#include "foundation/XY.h"

class CMagHdgDevnGraph;
class CMagVar;
class IChartMapping;

// One position of a line with the leg that starts there (degrees and metres); the leg values
// of the last position describe no leg.
struct EblPointDef {
    double bearing = 0;
    double reciprocal = 0;
    double length = 0;
    tagXY position;  // x longitude, y latitude, radians
};

// What a line's first position follows.
enum EblAnchor : std::uint8_t { kEblFixed = 0, kEblFromVessel = 1, kEblFromBaseStation = 2 };

struct EblDef {
    bool pointsStale = false;  // the great-circle legs must be rebuilt before drawing
    int sailingMethod = 1;     // 0 great circle, 1 rhumb line
    bool beingEdited = false;  // being placed with the mouse
    std::uint8_t anchor = kEblFixed;
    std::vector<EblPointDef> points;
    std::vector<CXYArray> legs;  // per leg, the geodesic's points (great circle only)

    int PointCount() const { return static_cast<int>(points.size()); }
};

class CEblList {
public:
    int GetCount() const { return static_cast<int>(lines_.size()); }
    EblDef* GetAt(int line);
    const EblDef* GetAt(int line) const;

    // Appends a line with no positions, marked being edited, with the sailing method of the
    // program option "RBL Compute Mode"; 1, or -1 when memory runs out.
    int AddLine();
    // Appends a copy of the record as the line's last position; the legs are not
    // recomputed. 1; 0 for a line index out of range; -1 when memory runs out.
    int AddPoint(const EblPointDef& point, int line);
    // Overwrites a position and recomputes the legs from the one ending there to the last.
    // -3 without a record, 0 for an index out of range, else 1.
    int SetPoint(const EblPointDef* point, int position, int line);
    int GetPoint(EblPointDef* out, int position, int line) const;
    // The line's position count; -1 outside 1..count.
    int GetPointCount(int line) const;
    // Deletes a position, the later ones moving down; a line of one position is emptied
    // (no positions, great circle, not edited, fixed). 1 when done or when the line has no
    // positions; 0 for an index out of range.
    int RemovePoint(int position, int line);
    void SetEdited(bool edited, int line);
    // The first line being edited; the last line when none is; 0 for an empty list.
    int FindEdited() const;
    void SetAnchor(int anchor, int line);
    // Stores the method; a fixed line's legs are recomputed at once.
    void SetSailingMethod(int method, int line);
    // Length, bearing and reciprocal of every leg by the line's method.
    void ComputeLegs(int line);
    // Rebuilds the geodesic points of every leg of a great-circle line. 1, -1 when memory
    // runs out.
    int ComputeGreatCirclePoints(int line);
    // An anchored line takes the vessel's or base station's position as its first position
    // (legs recomputed); what each drawing does first.
    void FollowAnchor(int line, const tagXY* vessel, const tagXY* baseStation);
    // The chain of positions leg `leg` (0-based) is drawn through: its two ends for a rhumb
    // line, the geodesic's points for a great circle (rebuilt when stale).
    const CXYArray& LegPoints(int line, int leg);
    // True when the point lies within 25 pixels beside a piece of any leg of the line.
    bool HitTest(const POINT& point, int line, IChartMapping& chart);
    // 0 outside 1..count, else removes the line (the others keep their order) and 1.
    int Remove(int line);
    void RemoveAll() { lines_.clear(); }

private:
    std::vector<EblDef> lines_;
    CXYArray scratch_;
};

// The program's bearing lines.
CEblList& GetEblList();

// The three-line label at a position for the leg ending there: distance run, the leg's
// bearing and its reciprocal followed by "Reciprocal".
std::string EblLabelText(double distanceRun, const EblPointDef& legStart, CMagVar* magVar,
                         const CMagHdgDevnGraph* deviation);
// True when the label of a leg with this bearing (degrees) stands above its position: a
// bearing of exactly 0 or from 90 to 270 inclusive; below otherwise.
bool IsEblLabelAbove(double bearing);
// The arrowhead of a leg ending at (x, y) with the bearing (degrees): tip on the point, the
// two back corners 9 pixels behind and 6 to either side, scaled by (sx, sy) when both
// differ from 1.
void EblArrowHead(double bearing, int x, int y, int sx, int sy, POINT corners[3]);

// The main frame's "EBL" commands. A new line (anchor, first position where given, the
// number of positions 1 or 2) marked being edited; false when it could not be made.
bool AddNewBearingLine(CEblList& list, int anchor, const tagXY* firstPosition, int positions);
// "Great Circle": "RBL Compute Mode" switches and every line takes it.
void ToggleBearingLineGreatCircle(CEblList& list);
// Whether "Clear Last" and "Clear All" are enabled.
inline bool CanClearLastBearingLine(const CEblList& list) { return list.GetCount() >= 1; }
inline bool CanClearAllBearingLines(const CEblList& list) { return list.GetCount() >= 2; }
