/*
 * Gathers the chart objects under a window point into one list of labelled hits, then settles on
 * one of them. CollectChartObjects runs the built-in collectors and the caller's hooks in a fixed
 * order, each appending to the same vector, and that order is the one the chooser shows.
 * ChooseChartObject takes the finished list and reports the kind, index and sub-index of the
 * selected hit. Index bases differ between kinds, so an index has meaning only together with its
 * kind.
 */
#include "chartview/ObjectPicking.h"

#include <cstdio>
#include <cstdlib>

#include "chartview/BearingLines.h"
#include "chartview/Dividers.h"
#include "outside/buoys/Buoys.h"
#include "routes/BoundaryList.h"
#include "charts/ChartMapping.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

namespace {

// The values pass straight to snprintf, so strings must come as c_str() and match the format. Text
// beyond 511 characters is cut off, with the terminator still in place.
std::string Format(const char* format, auto... values)
{
    char text[512];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

void Hook(const PickSourcesDef& sources, PickHookPlace place, const PickQueryDef& query,
          std::vector<tagSelectedChartObj>& hits)
{
    // The place's enum value is the slot in the hooks array, so the two must stay in step. An
    // empty hook adds nothing.
    if (const PickHook& hook = sources.hooks[static_cast<int>(place)]) hook(query, hits);
}

void CollectDividers(const PickQueryDef& query, CDividerList& list, std::vector<tagSelectedChartObj>& hits)
{
    // Dividers count from 1 but their ends from 0, so only the label adds one: end 0 of divider 2
    // reads "Divider 2 - Point 1". An end takes precedence over the line, giving at most one hit
    // per divider.
    for (int i = 1; i <= list.GetCount(); ++i) {
        CDivider& divider = *list.Item(i);
        const int end = divider.HitTestEnd(query.point, *query.chart);
        if (end != CDivider::kNoEnd)
            hits.push_back({kPickDividerEnd, i, end, Format("%s %d - %s %d", "Divider", i, "Point", end + 1)});
        else if (!query.pointsOnly && divider.HitTestLine(query.point, *query.chart))
            hits.push_back({kPickDividerLine, i, -1, Format("%s - %d", "Divider", i)});
    }
}

void CollectRoutes(const PickQueryDef& query, CRouteList& list, std::vector<tagSelectedChartObj>& hits)
{
    for (int r = 1; r <= list.GetCount(); ++r) {
        CRoute& route = *list.GetAt(r);
        if (!route.display) continue;
        bool pointHit = false;
        for (int p = 1; p <= route.GetPointCount(); ++p) {
            const RoutePointDef* point = route.GetPointAt(p);
            if (!point || !query.InExtent(point->waypoint.position) || !query.InBox(point->waypoint.position, 16))
                continue;
            // There is no break here: each waypoint of the route inside the box gets its own
            // entry, so close waypoints can be told apart in the list.
            pointHit = true;
            hits.push_back({kPickRoutePoint, r, p,
                            Format("%s - %s %s - %s", "Route", route.name.c_str(), "Waypoint", point->waypoint.name.c_str())});
        }
        if (pointHit || query.pointsOnly) continue;
        // The leg is tried only when no waypoint of this route was hit, since near a waypoint the
        // leg would compete with it. Legs count from 1, so 0 or less is a miss.
        const int leg = route.HitTestLeg(query.point, *query.chart);
        if (leg > 0) hits.push_back({kPickRouteLeg, r, leg, Format("%s - %s", "Route", route.name.c_str())});
    }
}

void CollectBoundaries(const PickQueryDef& query, CBoundaryList& list, std::vector<tagSelectedChartObj>& hits)
{
    for (int b = 1; b <= list.GetCount(); ++b) {
        CBoundary& boundary = *list.GetAt(b);
        if (!boundary.display) continue;
        bool markHit = false;
        for (int m = 1; m <= boundary.GetMarkCount(); ++m) {
            const BoundaryMarkDef* mark = boundary.GetMark(m);
            // Marks are tested by the boundary's own HitTestMark instead of a fixed pixel box. A
            // mark without a position is passed over before its coordinates are read.
            if (!mark || !mark->HasPosition() || !query.InExtent(mark->position) ||
                !boundary.HitTestMark(query.point, *query.chart, m))
                continue;
            markHit = true;
            hits.push_back({kPickBoundaryMark, b, m,
                            Format("%s - %s %s - %s", "Boundary", boundary.name.c_str(), "Mark", mark->name.c_str())});
        }
        if (markHit || query.pointsOnly) continue;
        const int edge = boundary.HitTestEdge(query.point, *query.chart);
        // Edge 0 is a valid hit, unlike leg 0 of a route. The area comes last, as it would
        // otherwise cover its own edge, and needs the query's geographic position, which may be
        // absent.
        if (edge >= 0)
            hits.push_back({kPickBoundaryEdge, b, edge, Format("%s - %s", "Boundary", boundary.name.c_str())});
        else if (query.position && boundary.Contains(*query.position))
            hits.push_back({kPickBoundaryArea, b, -1, Format("%s - %s", "Boundary", boundary.name.c_str())});
    }
}

}  // namespace

bool PickQueryDef::InExtent(const tagXY& p) const
{
    // The limits are inclusive, and lowerLeft must not exceed upperRight on either axis or nothing
    // matches.
    return p.x >= lowerLeft.x && p.x <= upperRight.x && p.y >= lowerLeft.y && p.y <= upperRight.y;
}

bool PickQueryDef::InBox(const tagXY& p, int n) const
{
    POINT at;
    if (!chart || !chart->GeoToScreen(p, at, true)) return false;
    // n is the full width of the box centred on the query point, and the comparison is strict.
    // Doubling the offset avoids halving n: for n = 32 an offset of 15 passes (30 < 32) and 16
    // fails.
    return 2 * std::abs(at.x - point.x) < n && 2 * std::abs(at.y - point.y) < n;
}

std::vector<tagSelectedChartObj> CollectChartObjects(const PickQueryDef& query, const PickSourcesDef& sources)
{
    std::vector<tagSelectedChartObj> hits;
    // The collectors below dereference the chart without a test of their own, so this check must
    // come first.
    if (!query.chart) return hits;
    if (sources.dividers) CollectDividers(query, *sources.dividers, hits);
    if (CEblList* lines = sources.bearingLines) {
        // Bearing lines are offered also when lines are not: they have no other handle.
        for (int i = 1; i <= lines->GetCount(); ++i)
            if (lines->HitTest(query.point, i, *query.chart)) hits.push_back({kPickBearingLine, i, 1, Format("%s - %d", "EBL", i)});
    }
    if (const CBuoys* buoys = sources.buoys) {
        // Buoys are indexed from 0, while the other lists walked in this function count from 1;
        // the index in the hit follows the list it came from.
        for (int i = 0; i < buoys->GetSize(); ++i) {
            const BuoyDef buoy = buoys->GetAt(i);
            const tagXY p{buoy.longitude, buoy.latitude};
            if (query.InExtent(p) && query.InBox(p, 32))
                hits.push_back({kPickBuoy, i, -1, Format("%s - %s", "Buoy", buoy.name.c_str())});
        }
    }
    if (CWaypointList* waypoints = sources.waypoints) {
        for (int i = 1; i <= waypoints->GetCount(); ++i) {
            const CWaypoint& w = *waypoints->GetAt(i);
            if (w.HasPosition() && query.InExtent(w.position) && query.InBox(w.position, 16))
                hits.push_back({kPickWaypoint, i, -1, Format("%s - %s", "Waypoint", w.name.c_str())});
        }
    }
    if (sources.routes) CollectRoutes(query, *sources.routes, hits);
    // The order of this list is the order of the entries offered, so moving a place changes what
    // the user sees.
    for (PickHookPlace place : {PickHookPlace::WindFarms, PickHookPlace::Wrecks, PickHookPlace::TidalPorts,
                                PickHookPlace::TidalDiamonds, PickHookPlace::ChartNotices, PickHookPlace::ManualNotices,
                                PickHookPlace::Casualties, PickHookPlace::Photographs, PickHookPlace::Plans,
                                PickHookPlace::FishSafe, PickHookPlace::Orca})
        Hook(sources, place, query, hits);
    if (sources.boundaries) CollectBoundaries(query, *sources.boundaries, hits);
    Hook(sources, PickHookPlace::Vessel, query, hits);
    Hook(sources, PickHookPlace::AisTargets, query, hits);
    return hits;
}

int ChooseChartObject(const std::vector<tagSelectedChartObj>& hits, const ObjectChooser& chooser, int* index,
                      int* subIndex)
{
    // The outputs are set to -1 first, so the early returns below leave no stale index behind.
    // Either pointer may be null.
    if (index) *index = -1;
    if (subIndex) *subIndex = -1;
    if (hits.empty()) return kPickNothing;
    std::size_t chosen = 0;
    if (hits.size() > 1) {
        std::vector<std::string> labels;
        for (const tagSelectedChartObj& hit : hits) labels.push_back(hit.label);
        const std::optional<int> answer = chooser ? chooser("Select", labels) : std::nullopt;
        // With several hits, a missing chooser, no answer or an answer outside the list all count
        // as dismissed: for 2 hits only 0 and 1 are accepted. A single hit skips the question and
        // is taken as it is.
        if (!answer || *answer < 0 || *answer >= static_cast<int>(hits.size())) return kPickDismissed;
        chosen = static_cast<std::size_t>(*answer);
    }
    if (index) *index = hits[chosen].index;
    if (subIndex) *subIndex = hits[chosen].subIndex;
    return hits[chosen].kind;
}
