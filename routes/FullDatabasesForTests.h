#pragma once
// For tests of the databases at their limits: lists of real records (a survey's marks, a long
// track kept as routes, boundaries taken from a detailed coast) made as large as a limit lets
// their database be, to the byte: the database the program writes for the list holds exactly
// `limit - spare` bytes, so that one record more of at least `spare` bytes passes the limit.
#include "routes/Boundary.h"
#include "routes/BoundaryFile.h"
#include "routes/BoundaryList.h"
#include "routes/Route.h"
#include "routes/RouteFile.h"
#include "routes/RouteList.h"
#include "routes/WaypointFile.h"
#include "routes/WaypointList.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace routes::fulldatabases {

inline constexpr double kGridDegree = 0.017453292519943295;
inline constexpr double kGridWest = -1.5, kGridSouth = 50.6;
inline constexpr std::size_t kGridColumns = 2000;

// A position on a survey grid of the western Solent and the Isle of Wight, some metres apart:
// the rows of two thousand points run north from 50.6 N between 1.5 W and 1.3 W, on the
// demonstration chart (tools/demo-chart), so that a start on it draws what a database holds.
inline tagXY GridPosition(std::size_t i)
{
    return {(kGridWest + 0.0001 * static_cast<double>(i % kGridColumns)) * kGridDegree,
            (kGridSouth + 0.0001 * static_cast<double>(i / kGridColumns)) * kGridDegree};
}

inline std::string Numbered(const char* prefix, std::size_t i)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s%07zu", prefix, i);
    return text;
}

// The marks of a survey, each named with its number: "MARK 0000001".
inline CWaypoint SurveyMark(std::size_t i)
{
    CWaypoint w;
    w.name = Numbered("MARK ", i + 1);
    w.position = GridPosition(i);
    w.symbol = 3;
    w.labelMode = 1;
    return w;
}

// The waypoint list whose database holds `limit - spare` bytes; its count of marks. With
// `description` bytes of description each (the text import keeps up to 4,095): a described
// survey, few enough marks for a window that lists every one.
inline std::size_t FillWaypoints(CWaypointList& list, std::uint64_t limit, std::size_t spare,
                                 std::size_t description = 0)
{
    const std::uint64_t target = limit - spare;
    const auto mark = [description](std::size_t i) {
        CWaypoint w = SurveyMark(i);
        w.description.assign(description, 'd');
        return w;
    };
    const std::size_t record = WaypointRecordSize(mark(0));
    const std::size_t count = static_cast<std::size_t>((target - 36) / record);
    for (std::size_t i = 0; i < count; ++i)
        list.Add(mark(i));
    // The last mark's description takes what the whole records leave.
    CWaypoint& last = *list.GetAt(list.GetCount());
    last.description.assign(description + static_cast<std::size_t>(target - CWaypointFile::DatabaseSize(list)), 'd');
    return count;
}

// A track's fixes kept as a route point: "FIX 0000001".
inline CWaypoint TrackFix(std::size_t i)
{
    CWaypoint w;
    w.name = Numbered("FIX ", i + 1);
    w.position = GridPosition(i);
    return w;
}

// Routes of a day's fixes each (`perRoute` points), as many as the limit lets the database
// hold, to `limit - spare` bytes; the number of points.
inline std::size_t FillRoutes(CRouteList& list, std::uint64_t limit, std::size_t spare, std::size_t perRoute = 20000)
{
    const std::uint64_t target = limit - spare;
    const std::size_t point = WaypointRecordSize(TrackFix(0));
    std::size_t points = 0;
    for (int day = 1;; ++day) {
        auto route = std::make_unique<CRoute>();
        route->name = Numbered("DAY ", static_cast<std::size_t>(day));
        route->SetSailingMethod(1);
        list.Append(std::move(route));
        // What the database holds with this route empty, and the fixes that still fit.
        const std::uint64_t base = CRouteFile::DatabaseSize(list);
        if (base > target) {
            list.RemoveLast(1);
            break;
        }
        const std::size_t room = static_cast<std::size_t>((target - base) / point);
        CRoute& current = *list.GetAt(list.GetCount());
        const std::size_t add = std::min(room, perRoute);
        for (std::size_t k = 0; k < add; ++k)
            current.AppendPoint(TrackFix(points++));
        if (add < perRoute)
            break;
    }
    CRoute& last = *list.GetAt(list.GetCount());
    last.description.assign(static_cast<std::size_t>(target - CRouteFile::DatabaseSize(list)), 'd');
    return points;
}

inline BoundaryMarkDef CoastMark(std::size_t i)
{
    BoundaryMarkDef m;
    m.name = Numbered("M", i + 1);
    m.position = GridPosition(i);
    return m;
}

inline std::size_t MarkRecordSize(const BoundaryMarkDef& mark)
{
    return StoredTextSize(mark.name) + StoredTextSize(mark.description) + bdymark::kSize;
}

// Boundaries of `perBoundary` marks of a detailed coast, to `limit - spare` bytes; the number
// of marks.
inline std::size_t FillBoundaries(CBoundaryList& list, std::uint64_t limit, std::size_t spare,
                                  std::size_t perBoundary = 50000)
{
    const std::uint64_t target = limit - spare;
    const std::size_t mark = MarkRecordSize(CoastMark(0));
    std::size_t marks = 0;
    for (int n = 1;; ++n) {
        CBoundary boundary;
        boundary.name = Numbered("COAST ", static_cast<std::size_t>(n));
        list.Add(boundary);
        const std::uint64_t base = CBoundaryFile::DatabaseSize(list);
        if (base > target) {
            list.RemoveAt(list.GetCount());
            break;
        }
        const std::size_t room = static_cast<std::size_t>((target - base) / mark);
        CBoundary& current = *list.GetAt(list.GetCount());
        const std::size_t add = std::min(room, perBoundary);
        current.marks.reserve(add);
        for (std::size_t k = 0; k < add; ++k)
            current.marks.push_back(CoastMark(marks++));
        if (add < perBoundary)
            break;
    }
    CBoundary& last = *list.GetAt(list.GetCount());
    last.description.assign(static_cast<std::size_t>(target - CBoundaryFile::DatabaseSize(list)), 'd');
    return marks;
}

}  // namespace routes::fulldatabases
