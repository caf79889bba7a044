#pragma once
// For tests that start the program on a drive of their own: drive C: only (no D: or E:), the
// data and chart folders in place and confirmed, the UDP input on the loopback, and a runtime
// folder of its own for the single-instance lock. The waypoint, route and boundary lists are
// the process's own, and a start on a drive without a database leaves them as they were: a
// drive's databases leave the lists with the drive, and so do the database folders the start
// named on it, so that a later start or file dialog in the same test program does not find
// them.
#include "app/AppTestSupport.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"

#include <filesystem>

struct StartDrive {
    StartDrive() = default;
    StartDrive(const StartDrive&) = delete;
    StartDrive& operator=(const StartDrive&) = delete;
    ~StartDrive()
    {
        GetRouteList().RemoveAll();
        GetWaypointList().RemoveAll();
        GetBoundaryList().RemoveAll();
        SetRouteDatabaseFolder("");
        SetWaypointDatabaseFolder("");
        SetBoundaryFolder("");
    }

    quorl::test::TempDir runtime, drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    quorl::test::ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    quorl::test::ScopedEnv e{"QUORL_DRIVE_E", nullptr};

    // False when the folders could not be made.
    bool Prepare()
    {
        if (!UseLoopbackUdpPort() || !ConfirmDataFolders())
            return false;
        std::error_code error;
        std::filesystem::create_directories(GetChartsFolder(), error);
        return !error;
    }
};
