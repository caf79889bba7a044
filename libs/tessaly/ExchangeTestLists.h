/*
 * Builds waypoints, routes and boundaries field by field and hands each to the caller's list as a
 * raw pointer. Degrees pass through Rad on the way in, so the objects hold radians. SmallLists
 * fills one list of each kind through these helpers, while WriteOtherDatabasesWaypoint goes to
 * disk: it saves a waypoint and its list, then reads the waypoint file back for a later
 * comparison.
 */
#pragma once
// For tests of the library's exchange formats: small lists of waypoints, routes and boundaries
// made in memory (positions given in degrees).

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/Waypoint.h"

namespace tessaly::test {

inline double Rad(double degrees)
{
    return degrees * kDegreesToRadians;
}

struct Named {
    const char* name;
    double lat;
    double lon;
};

inline void AddWaypoint(CWaypointList& list, const std::string& name, double lat, double lon,
                        const std::string& description = {})
{
    auto w = std::make_unique<CWaypoint>();
    w->m_name = name;
    w->m_fileTitle = name;
    w->m_latitude = Rad(lat);
    w->m_longitude = Rad(lon);
    w->m_description = description;
    // Released only once every field is set: if an assignment throws before that, the unique_ptr
    // still frees the waypoint.
    list.Add(w.release());
}

inline CRoute* AddRoute(CRouteList& list, const std::string& name, std::initializer_list<Named> points,
                        std::uint32_t colour = 0x0000FF)
{
    auto r = std::make_unique<CRoute>();
    r->m_name = name;
    r->m_normalColour = colour;
    for (const Named& p : points) {
        RouteDef d;
        d.Name = p.name;
        d.Latitude = Rad(p.lat);
        d.Longitude = Rad(p.lon);
        r->Add(d);
    }
    // Add gives the new route's index, which GetAt turns into the pointer returned. The route has
    // been handed to the list, so the caller must not delete it.
    return list.GetAt(list.Add(r.release()));
}

inline CBoundary* AddBoundary(CBoundaryList& list, const std::string& name, std::initializer_list<Named> marks,
                              std::uint32_t colour = 0x00FF00)
{
    auto b = std::make_unique<CBoundary>();
    b->m_name = name;
    b->m_colour = colour;
    for (const Named& p : marks) {
        WptDef d;
        d.Name = p.name;
        d.Latitude = Rad(p.lat);
        d.Longitude = Rad(p.lon);
        b->Add(d);
    }
    return list.GetAt(list.Add(b.release()));
}

// One waypoint, a two-point route and an open three-mark boundary near the Solent.
struct SmallLists {
    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;
    SmallLists()
    {
        // The ampersand and angle brackets are reserved in XML, so an export must escape these
        // texts.
        AddWaypoint(waypoints, "Buoy & Bell", 50.5, -1.25, "Port <hand>");
        AddRoute(routes, "Cowes Run", {{"Start", 50.75, -1.3}, {"End", 50.8, -1.1}});
        AddBoundary(boundaries, "Area 1", {{"A", 50.0, -1.0}, {"B", 50.1, -1.0}, {"C", 50.1, -0.9}});
    }
    ~SmallLists()
    {
        routes.RemoveAll();
        boundaries.RemoveAll();
    }
};

// A waypoint of another database, "Moorings": its file "<title>.WAY" and the database's list
// file. Returns the waypoint file's bytes, which no import may change.
inline std::string WriteOtherDatabasesWaypoint(const std::string& title)
{
    CWaypoint other;
    other.SetDefaults();
    other.m_fileTitle = title;
    other.m_name = title;
    other.m_description = "Mooring of the Moorings database";
    other.m_latitude = Rad(51.25);
    other.m_longitude = Rad(-2.5);
    EXPECT_EQ(other.WriteFile(), SaveOutcome::kWritten);
    CWaypointList moorings;
    moorings.m_databaseName = "Moorings";
    moorings.ReadDatabase();
    // The list is handed a heap copy, as in AddWaypoint, because `other` is a local on the stack.
    auto* listed = new CWaypoint(other);
    moorings.Add(listed);
    EXPECT_EQ(moorings.WriteDatabase(), SaveOutcome::kWritten);
    std::string bytes;
    if (std::FILE* file = std::fopen(CWaypoint::GetFilePath(title).c_str(), "rb")) {
        char buffer[4096];
        // Appends just the n bytes read, zero bytes included: a 5000-byte file arrives as 4096 and
        // then 904. A file that cannot be opened gives an empty string.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            bytes.append(buffer, n);
        std::fclose(file);
    }
    return bytes;
}

}  // namespace tessaly::test
