// The places of the objects the chart tools place and move, for the tests that compare the
// screen's lists, the files and a next start: every waypoint, route point, boundary mark and
// buoy in list order, and what a database file of a name holds.
#pragma once

#include "charts/ManualNotices.h"
#include "foundation/DataFolders.h"
#include "foundation/XY.h"
#include "outside/buoys/Buoys.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tides/Casualty.h"

#include <QPoint>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace places_test {

inline std::vector<tagXY> Listed(const CWaypointList& list)
{
    std::vector<tagXY> at;
    for (int i = 1; i <= list.GetCount(); ++i) at.push_back(list.GetAt(i)->position);
    return at;
}

inline std::vector<tagXY> Listed(const CRouteList& list)
{
    std::vector<tagXY> at;
    for (int i = 1; i <= list.GetCount(); ++i)
        for (int p = 1; p <= list.GetAt(i)->GetPointCount(); ++p)
            at.push_back(list.GetAt(i)->GetPointAt(p)->waypoint.position);
    return at;
}

inline std::vector<tagXY> Listed(const CBoundaryList& list)
{
    std::vector<tagXY> at;
    for (int i = 1; i <= list.GetCount(); ++i)
        for (int m = 1; m <= list.GetAt(i)->GetMarkCount(); ++m) at.push_back(list.GetAt(i)->GetMark(m)->position);
    return at;
}

inline std::vector<tagXY> Listed(const CBuoys& buoys)
{
    std::vector<tagXY> at;
    for (int i = 0; i < buoys.GetSize(); ++i) at.push_back({buoys.GetAt(i).longitude, buoys.GetAt(i).latitude});
    return at;
}

// A notice's reference position, then its corners, for every manual notice in list order.
inline std::vector<tagXY> Listed(const CManualNtmList& list)
{
    std::vector<tagXY> at;
    for (const auto& notice : list) {
        at.push_back({notice->m_longitude, notice->m_latitude});
        at.insert(at.end(), notice->m_points.begin(), notice->m_points.end());
    }
    return at;
}

// The places the database of that name holds, as a list of its kind reads it.
template <class List>
std::vector<tagXY> Stored(const std::string& name)
{
    List stored;
    stored.name = name;
    stored.Read();
    return Listed(stored);
}

// The user's own objects, at window points of a chart view.
struct OwnObjects {
    QPoint waypoint;
    std::vector<QPoint> route, boundary;
    QPoint buoy;
};

// Adds the user's own objects to the program's lists and saves them: a waypoint "OWN", a route
// "OWNROUTE" and a boundary "OWNAREA" in the databases the lists name, and one buoy in the buoy
// database "HARBOUR", made anew. `at` gives the position of a window point.
inline testing::AssertionResult SaveOwnObjects(const OwnObjects& own, const std::function<tagXY(QPoint)>& at,
                                               CBuoys& buoys)
{
    CWaypoint waypoint;
    waypoint.name = "OWN";
    waypoint.position = at(own.waypoint);
    CRoute route;
    route.name = "OWNROUTE";
    for (const QPoint& p : own.route) {
        CWaypoint point;
        point.name = "P";
        point.position = at(p);
        route.AppendPoint(point);
    }
    CBoundary boundary;
    boundary.name = "OWNAREA";
    for (const QPoint& p : own.boundary) {
        BoundaryMarkDef mark;
        mark.name = "M";
        mark.position = at(p);
        boundary.AddMark(mark);
    }
    if (GetWaypointList().Add(waypoint) != 1 || GetRouteList().Add(route) != 1 || GetBoundaryList().Add(boundary) != 1)
        return testing::AssertionFailure() << "the lists took not the user's objects";
    if (GetWaypointList().Write() < 1 || GetRouteList().Write() < 1 || GetBoundaryList().Write() < 1)
        return testing::AssertionFailure() << "the databases were not written";
    buoys.CloseDatabase();
    std::filesystem::remove(GetBuoysFolder() + "HARBOUR.BOY");
    if (!buoys.ReadDatabase("HARBOUR")) return testing::AssertionFailure() << "no buoy database HARBOUR";
    BuoyDef buoy;
    buoys.SetDefault(buoy);
    buoy.longitude = at(own.buoy).x;
    buoy.latitude = at(own.buoy).y;
    buoys.Add(buoy);
    if (!buoys.WriteDatabase()) return testing::AssertionFailure() << "the buoy database was not written";
    return testing::AssertionSuccess();
}

// The user's own manual notices, saved in place of any the list held: "NTM:1" with its corners
// at `corners`, and "NTM:2" marked by its position alone at `marked`, which a click picks whole.
inline testing::AssertionResult SaveOwnNotices(CManualNtmList& notices, const std::vector<QPoint>& corners,
                                               QPoint marked, const std::function<tagXY(QPoint)>& at)
{
    notices.clear();
    auto notice = std::make_unique<ManualNtmDef>();
    ResetManualNtm(*notice);
    notice->m_name = "NTM:1";
    for (const QPoint& p : corners) notice->m_points.push_back(at(p));
    notices.push_back(std::move(notice));
    notices.ComputeCentre(0);
    notice = std::make_unique<ManualNtmDef>();
    ResetManualNtm(*notice);
    notice->m_name = "NTM:2";
    notice->m_longitude = at(marked).x;
    notice->m_latitude = at(marked).y;
    notices.push_back(std::move(notice));
    if (!notices.Save()) return testing::AssertionFailure() << "the manual notices were not saved";
    return testing::AssertionSuccess();
}

// The user's own casualty, "Casualty 1", reported at `where`, alone in the list.
inline void SetOwnCasualty(CCasualty& casualties, const tagXY& where)
{
    casualties.casualties.clear();
    CasualtyDef casualty;
    casualty.Reset(1000.0);
    casualty.name = "Casualty 1";
    casualty.reportedPosition = casualty.predictedPosition = where;
    casualty.driftTrack.push_back(where);
    casualties.casualties.push_back(casualty);
}

}  // namespace places_test
