#pragma once
// A boundary: a named closed area on the chart, an ordered ring of marks (named positions)
// whose last mark joins back to the first. The console alarms when the own vessel enters or
// leaves one, and the sentence dispatcher reports AIS targets crossing those marked for it.
//
// Positions are x longitude, y latitude in radians; kNoValue on either axis means "not set".
// Marks are addressed by 1-based index. Results: 1 done, 0 nothing done (index outside the
// marks), -1 memory exhausted.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/NotAvailable.h"
#include "foundation/RareText.h"
#include "foundation/WindowPoint.h"
#include "foundation/XY.h"

class IChartMapping;

struct BoundaryMarkDef {
    std::string name;  // default names "BM<n>"
    // One pointer, not a std::string: few marks have one, and a coast's boundaries hold
    // millions of marks (72 bytes a mark, not 96, for the 48 of its record).
    RareText description;
    std::int32_t labelMode = 0;  // 0 none .. 7 name, geographical and grid position
    std::int32_t symbol = 2;     // 0 none, 1 cross, 2 square, 3 circle, 4 triangle, 5 diamond
    std::uint32_t flags = 0;     // kept and stored, read by nothing
    tagXY position{0.0, 0.0};

    bool HasPosition() const { return position.x != kNoValue && position.y != kNoValue; }
};

class CBoundary {
public:
    // Fill styles: no fill, solid, then the six hatch styles 0..5.
    static constexpr int kNoFill = -2;
    static constexpr int kSolidFill = -1;
    static constexpr std::uint32_t kShowLabel = 1;
    // Pixels around a mark or an edge that a click still hits.
    static constexpr int kEdgeHitPixels = 10;
    static constexpr int kMarkHitHalfSize = 5;

    CBoundary() = default;
    CBoundary(const CBoundary& other) { Copy(other); }
    virtual ~CBoundary() = default;
    CBoundary& operator=(const CBoundary& other)
    {
        Copy(other);
        return *this;
    }
    // Every field including the alarm state, and deep copies of the marks. 1, or -1.
    int Copy(const CBoundary& other);

    int GetMarkCount() const { return static_cast<int>(marks.size()); }
    BoundaryMarkDef* GetMark(int i);
    const BoundaryMarkDef* GetMark(int i) const;
    static void InitMark(BoundaryMarkDef& mark) { mark = BoundaryMarkDef{}; }
    // "BM<n>" from count + 1 upward, the first no mark bears ("BM1" without marks).
    void MakeDefaultMarkName(std::string& out) const;
    int AddMark(const BoundaryMarkDef& mark) { return InsertMark(mark, GetMarkCount() + 1); }
    // Inserts a copy before mark i (count + 1 appends) and renumbers default names from i on.
    // An index outside 1..count + 1 changes nothing and gives 1.
    int InsertMark(const BoundaryMarkDef& mark, int i);
    // 0 outside 1..count; renumbers default names from i on.
    int RemoveMark(int i);
    // Deletes the last n marks (all when n >= count); 0 without marks.
    int TruncateMarks(int n);
    void RemoveAllMarks()
    {
        marks.clear();
        lastMarkFollows_ = false;
        movedMark_ = -1;
    }
    // The chart's add-by-mouse tool keeps the last mark under the mouse until the next click
    // places it: shown and drawn with the others, but no save, export or upload writes it, so a
    // file never holds a mark where the mouse happened to rest. The mark stops following when
    // the last mark leaves the boundary; a copy of the boundary has no follower.
    void SetLastMarkFollows(bool follows) { lastMarkFollows_ = follows && !marks.empty(); }
    bool LastMarkFollows() const { return lastMarkFollows_; }
    // The marks every writer writes (the database, its text and CSV exports, GPX), in order and
    // as placed: all but the one that follows the mouse, and a mark being dragged where it
    // stood before the drag. A copy, so no writer can come upon the dragged mark's position
    // under the mouse.
    std::vector<BoundaryMarkDef> StoredMarks() const;
    int StoredMarkCount() const { return static_cast<int>(MarksBesideFollower().size()); }
    // False for a boundary being placed whose first mark still follows the mouse: nothing of
    // it has been placed, so no writer writes it.
    bool IsStored() const { return !lastMarkFollows_ || marks.size() > 1; }

    // Names "BM<digit>..." from the 0-based position on become "BM<their 1-based position>".
    void RenumberMarkNames(int first);
    bool HasMarkNamed(const std::string& text) const;

    // The area as placed: the positions of the marks placed, in ring order, without the mark
    // that follows the mouse and with a mark being dragged where it stood before the drag;
    // marks without a position are left out. A boundary being placed or reshaped is thus, to
    // everything that watches it, the shape it had before, until a click places the mark.
    std::vector<tagXY> PlacedRing() const;
    // True inside the placed ring (points on an edge or a vertex count as inside); false with
    // fewer than 3 marks in it. Every watch (the console's alarm, the AIS watch and its SMS
    // texts, a search within the boundary) asks this, so none sees a shape nobody placed.
    // Marks without a position are left out: taking their "not set" value as a coordinate
    // would throw the test off.
    bool Contains(const tagXY& position) const;
    // Index k of the edge from mark k to k + 1 within 10 pixels of the point (the closing edge
    // from the last mark to the first gives the count); -1 none.
    int HitTestEdge(const POINT& point, IChartMapping& chart) const;
    // True when the point lies in the 10 x 10 pixel square centred on mark i (right and
    // bottom edges excluded).
    bool HitTestMark(const POINT& point, IChartMapping& chart, int i) const;

    // The move tool drags mark i (1-based): the mark is shown where the mouse is, but the
    // placed ring keeps it where it stood when the drag began until EndMarkMove. Marks inserted
    // or removed before it meanwhile leave the drag on the same mark; the mark removed ends it.
    void BeginMarkMove(int i);
    // The drag is over: the mark is placed where it now stands (a caller putting it back sets
    // its position first).
    void EndMarkMove() { movedMark_ = -1; }
    // The mark being dragged, 1-based; -1 none.
    int MovedMark() const { return movedMark_; }

    // Switching the display on, and setting either alarm setting, clears the alarm state.
    void SetDisplay(bool on);
    void SetAlarmOnEntry(bool on);
    void SetLogAisTargets(bool on);
    void ClearAlarmState();
    void SetShowLabel(bool on);
    bool IsLabelShown() const { return (labelFlags & kShowLabel) == kShowLabel; }
    // The arithmetic mean of the set marks' positions; false without one.
    bool Centre(tagXY& centre) const;
    // The boundary's identity for as long as the program runs: every boundary made (a copy
    // too) gets its own and no later one gets it again, even at the same address; assignment
    // and Copy keep the target's. The boundary watch keys its marks by it.
    std::uint64_t GetSerial() const { return serial_; }

    bool display = true;
    bool alarmOnEntry = true;  // false: alarm when the vessel leaves
    bool logAisTargets = false;
    bool filled = true;
    // Alarm state kept for the console's boundary alarm.
    std::uint8_t vesselAlarmRaised = 0;
    std::uint8_t predictorAlarmRaised = 0;
    std::uint8_t vesselInside = 0;
    std::uint8_t vesselInsideBefore = 0;
    std::uint8_t predictorInside = 0;
    std::uint8_t predictorInsideBefore = 0;
    std::int32_t fillStyle = 5;
    std::uint32_t labelFlags = 0;
    std::string name;
    std::string description;  // CR LF line breaks
    std::uint32_t colour = 0x000000FF;  // 0x00BBGGRR
    std::vector<BoundaryMarkDef> marks;

private:
    // The marks without the one that follows the mouse, a dragged one where the mouse has it.
    std::span<const BoundaryMarkDef> MarksBesideFollower() const
    {
        return {marks.data(), marks.size() - (lastMarkFollows_ && !marks.empty() ? 1 : 0)};
    }
    static std::uint64_t NextSerial();
    std::uint64_t serial_ = NextSerial();
    bool lastMarkFollows_ = false;
    std::int32_t movedMark_ = -1;                  // 1-based mark being dragged by the move tool
    tagXY movedMarkPlaced_{kNoValue, kNoValue};  // where it stood when the drag began
};
