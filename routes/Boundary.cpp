/*
 * Edits a ring of marks and answers geometric questions about it while the mouse may still hold
 * one of the marks. Two pieces of state run through it: a flag saying that the last mark follows
 * the mouse, and the index of a dragged mark with its earlier position. Insertions and removals
 * have to keep these in step with the marks vector. StoredMarks, PlacedRing and Contains see the
 * ring as placed, whereas the hit tests and Centre take the marks where they now stand.
 */
#include "routes/Boundary.h"

#include <atomic>
#include <span>
#include <vector>
#include <new>

#include "foundation/PlaneGeometry.h"
#include "charts/ChartMapping.h"
#include "routes/DatabaseSettings.h"

std::uint64_t CBoundary::NextSerial()
{
    // Relaxed order is enough: the serials must differ between threads, but they publish no other
    // data.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

int CBoundary::Copy(const CBoundary& other)
{
    if (this == &other)
        return 1;
    try {
        // The marks are copied aside and swapped in before any other field changes, so running out
        // of memory here leaves this boundary as it was. The serial is not copied, as it
        // identifies the object.
        std::vector<BoundaryMarkDef> copied = other.marks;
        marks.swap(copied);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    display = other.display;
    alarmOnEntry = other.alarmOnEntry;
    logAisTargets = other.logAisTargets;
    filled = other.filled;
    vesselAlarmRaised = other.vesselAlarmRaised;
    predictorAlarmRaised = other.predictorAlarmRaised;
    vesselInside = other.vesselInside;
    vesselInsideBefore = other.vesselInsideBefore;
    predictorInside = other.predictorInside;
    predictorInsideBefore = other.predictorInsideBefore;
    movedMark_ = other.movedMark_;
    movedMarkPlaced_ = other.movedMarkPlaced_;
    fillStyle = other.fillStyle;
    labelFlags = other.labelFlags;
    name = other.name;
    description = other.description;
    colour = other.colour;
    return 1;
}

BoundaryMarkDef* CBoundary::GetMark(int i)
{
    if (i < 1 || i > GetMarkCount())
        return nullptr;
    // Points into the vector, so inserting or removing marks can leave the pointer dangling.
    return &marks[static_cast<std::size_t>(i - 1)];
}

const BoundaryMarkDef* CBoundary::GetMark(int i) const { return const_cast<CBoundary*>(this)->GetMark(i); }

void CBoundary::MakeDefaultMarkName(std::string& out) const
{
    if (marks.empty()) {
        out = "BM1";
        return;
    }
    std::vector<std::string> taken;
    taken.reserve(marks.size());
    for (const auto& mark : marks)
        taken.push_back(mark.name);
    // With marks BM1, BM2 and BM4 the search starts at 4, finds BM4 taken and gives BM5; the gap
    // at BM3 is not filled.
    out = FirstFreeNumberedName("BM", GetMarkCount() + 1, taken);
}

int CBoundary::InsertMark(const BoundaryMarkDef& mark, int i)
{
    if (i < 1 || i > GetMarkCount() + 1)
        return 1;
    try {
        marks.insert(marks.begin() + (i - 1), mark);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    // The dragged mark shifts up when the new one goes in at or before it: with mark 3 dragged,
    // inserting at 2 makes it mark 4.
    if (movedMark_ >= i)
        ++movedMark_;
    // Starts at the new mark itself, so a default name it brought along is also made to match its
    // place.
    RenumberMarkNames(i - 1);
    return 1;
}

int CBoundary::RemoveMark(int i)
{
    if (i < 1 || i > GetMarkCount())
        return 0;
    if (i == GetMarkCount())
        lastMarkFollows_ = false;  // the follower is gone
    if (movedMark_ == i)
        movedMark_ = -1;  // the dragged mark is gone
    else if (movedMark_ > i)
        --movedMark_;
    marks.erase(marks.begin() + (i - 1));
    RenumberMarkNames(i - 1);
    return 1;
}

int CBoundary::TruncateMarks(int n)
{
    if (marks.empty())
        return 0;
    if (n > 0)
        lastMarkFollows_ = false;  // the follower is among the marks removed
    if (n >= GetMarkCount())
        marks.clear();
    else if (n > 0)
        marks.resize(marks.size() - static_cast<std::size_t>(n));
    if (movedMark_ > GetMarkCount())
        movedMark_ = -1;  // the dragged mark is among those removed
    return 1;
}

void CBoundary::RenumberMarkNames(int first)
{
    for (int k = first < 0 ? 0 : first; k < GetMarkCount(); ++k) {
        std::string& text = marks[static_cast<std::size_t>(k)].name;
        // The text after the first digit is not looked at: "BM7" and "BM7a" in third place both
        // become "BM3", while "BMx" and "Buoy" stay.
        if (text.size() >= 3 && text[0] == 'B' && text[1] == 'M' && text[2] >= '0' && text[2] <= '9')
            text = "BM" + std::to_string(k + 1);
    }
}

bool CBoundary::HasMarkNamed(const std::string& text) const
{
    for (const auto& mark : marks)
        if (mark.name == text)
            return true;
    return false;
}

void CBoundary::BeginMarkMove(int i)
{
    const BoundaryMarkDef* mark = GetMark(i);
    movedMark_ = mark ? i : -1;
    // The position is saved now because the mark's own position changes during the drag.
    movedMarkPlaced_ = mark ? mark->position : tagXY{kNoValue, kNoValue};
}

std::vector<BoundaryMarkDef> CBoundary::StoredMarks() const
{
    const std::span<const BoundaryMarkDef> placed = MarksBesideFollower();
    std::vector<BoundaryMarkDef> stored(placed.begin(), placed.end());
    // The size test matters when the dragged mark is also the one following the mouse: it is then
    // not in the copy, and its index would lie one past the end.
    if (movedMark_ >= 1 && static_cast<std::size_t>(movedMark_) <= stored.size())
        stored[static_cast<std::size_t>(movedMark_ - 1)].position = movedMarkPlaced_;
    return stored;
}

std::vector<tagXY> CBoundary::PlacedRing() const
{
    const std::span<const BoundaryMarkDef> placed = MarksBesideFollower();
    std::vector<tagXY> ring;
    ring.reserve(placed.size());
    for (std::size_t k = 0; k < placed.size(); ++k) {
        const bool dragged = movedMark_ >= 1 && k == static_cast<std::size_t>(movedMark_ - 1);
        const tagXY& at = dragged ? movedMarkPlaced_ : placed[k].position;
        if (at.x != kNoValue && at.y != kNoValue)
            ring.push_back(at);
    }
    return ring;
}

bool CBoundary::Contains(const tagXY& position) const
{
    if (position.x == kNoValue || position.y == kNoValue)
        return false;
    std::vector<tagXY> ring;
    try {
        ring = PlacedRing();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return ring.size() >= 3 && IsPointInPolygon(position.x, position.y, ring);
}

int CBoundary::HitTestEdge(const POINT& point, IChartMapping& chart) const
{
    const int count = GetMarkCount();
    // Takes 0-based indexes, unlike the public methods. An edge with an end the chart cannot
    // convert to pixels counts as not hit.
    auto near = [&](int a, int b) {
        POINT pa, pb;
        return chart.GeoToScreen(marks[static_cast<std::size_t>(a)].position, pa, true) &&
               chart.GeoToScreen(marks[static_cast<std::size_t>(b)].position, pb, true) &&
               IsPointNearSegment(point, pa, pb, kEdgeHitPixels);
    };
    for (int k = 1; k < count; ++k)
        if (near(k - 1, k))
            return k;
    // With two marks the closing edge lies on edge 1, which the loop has already tested, so a hit
    // there gives 1.
    if (count >= 2 && near(count - 1, 0))
        return count;
    return -1;
}

bool CBoundary::HitTestMark(const POINT& point, IChartMapping& chart, int i) const
{
    const BoundaryMarkDef* mark = GetMark(i);
    POINT centre;
    if (!mark || !chart.GeoToScreen(mark->position, centre, true))
        return false;
    // For a centre at x = 100 the pixels 95 to 104 hit, ten in all.
    return centre.x - kMarkHitHalfSize <= point.x && point.x < centre.x + kMarkHitHalfSize &&
           centre.y - kMarkHitHalfSize <= point.y && point.y < centre.y + kMarkHitHalfSize;
}

void CBoundary::ClearAlarmState()
{
    vesselAlarmRaised = predictorAlarmRaised = 0;
    vesselInside = vesselInsideBefore = 0;
    predictorInside = predictorInsideBefore = 0;
}

void CBoundary::SetDisplay(bool on)
{
    display = on;
    if (on)
        ClearAlarmState();
}

void CBoundary::SetAlarmOnEntry(bool on)
{
    alarmOnEntry = on;
    ClearAlarmState();
}

void CBoundary::SetLogAisTargets(bool on)
{
    logAisTargets = on;
    ClearAlarmState();
}

void CBoundary::SetShowLabel(bool on)
{
    if (on)
        labelFlags |= kShowLabel;
    else
        labelFlags &= ~kShowLabel;
}

bool CBoundary::Centre(tagXY& centre) const
{
    double x = 0, y = 0;
    int n = 0;
    for (const auto& mark : marks)
        if (mark.HasPosition()) {
            x += mark.position.x;
            y += mark.position.y;
            ++n;
        }
    if (n == 0)
        return false;
    // Divides by the number of marks that have a position, not by the size of the ring.
    centre = {x / n, y / n};
    return true;
}
