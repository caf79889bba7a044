#pragma once
// The fixture of tests that make the program's main frame: a fresh settings drive and profile,
// message boxes recorded instead of shown, default program options, no serial-port check at
// construction and the UDP input on a free loopback port.
#include "app/AppTestSupport.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/ProgramOptions.h"
#include "outside/notifex/RecordingSink.h"
#include "platform/qt/Text1252.h"
#include "routes/BoundaryList.h"
#include "routes/Route.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

#include <QSettings>
#include <gtest/gtest.h>

class FrameTestFixture : public ::testing::Test {
protected:
    TestSettingsDrive settings;
    QSettings profile{platform::qt::FromFileName((settings.drive.path() / "profile.ini").string()), QSettings::IniFormat};
    notifex::RecordingSink sink;

    void SetUp() override
    {
        ProgramOptions = ProgramOptionsDef{};
        ProgramOptions.CheckComPortsAtStart = false;
        UseLoopbackUdpPort();
        // A frame starts on empty lists, as in a new process: a program an earlier test ran in
        // this process (a GPX load, an import) leaves its databases' objects in the lists.
        GetRouteList().RemoveAll();
        GetWaypointList().RemoveAll();
        GetBoundaryList().RemoveAll();
    }
    void TearDown() override { ProgramOptions = ProgramOptionsDef{}; }

    // Lists a route of three points and makes it the list's active route.
    static void ListAndActivateThreePointRoute()
    {
        CRoute route;
        for (const char* name : {"START", "HURST", "COWES"}) {
            CWaypoint waypoint;
            waypoint.name = name;
            waypoint.position = {-1.3 / 57.29577951, 50.7 / 57.29577951};
            route.AppendPoint(waypoint);
        }
        GetRouteList().Add(route);
        GetRouteList().SetActiveRoute(1);
    }

    // "North": from SOUTH (50 36' N) to NORTH (50 48' N) along 1 18' W, a tenth of a mile
    // either side allowed.
    static CRoute NorthRoute()
    {
        CRoute route;
        route.name = "North";
        route.crossTrackTolerance = 0.1;
        for (const double latitude : {50.6, 50.8}) {
            CWaypoint waypoint;
            waypoint.name = latitude < 50.7 ? "SOUTH" : "NORTH";
            waypoint.position = {-1.3 / 57.29577951, latitude / 57.29577951};
            route.AppendPoint(waypoint);
        }
        return route;
    }
};
