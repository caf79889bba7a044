#pragma once
// For tests of SMS alarms: a GSM modem on port 1, which the "SMS" settings name, on a fake line
// of `serial`, and the watched boundary "HARBOUR" (50.70-50.80 N, 1.40-1.20 W) whose AIS targets
// raise SMS alarms, listed.
#include "foundation/DataFolders.h"
#include "instruments/InputTestSupport.h"
#include "routes/Boundary.h"
#include "routes/BoundaryList.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

inline std::shared_ptr<input_test::FakeLine> ModemAndHarbour(input_test::FakeSerialSystem& serial)
{
    constexpr double kRadiansToDegrees = 180.0 / 3.14159265358979323846;
    EXPECT_TRUE(quorl::test::WriteFileBytes(GetMySettingsFolder() + "SMS.INI", "Port = 1\r\n"));
    auto modem = serial.Add("/dev/fake-modem");
    modem->anyRate = true;
    input_test::WritePortFile(1, "/dev/fake-modem", 9600, true);
    CBoundary harbour;
    harbour.name = "HARBOUR";
    harbour.SetLogAisTargets(true);
    for (auto [lat, lon] : {std::pair{50.70, -1.40}, {50.80, -1.40}, {50.80, -1.20}, {50.70, -1.20}}) {
        BoundaryMarkDef mark;
        mark.position = {lon / kRadiansToDegrees, lat / kRadiansToDegrees};
        harbour.AddMark(mark);
    }
    GetBoundaryList().Add(harbour);
    return modem;
}
