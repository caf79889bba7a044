#pragma once
// For tests of the library's files: a temporary folder as drive C: (no D: or E:), so the
// routes folder and the settings folder are fresh for each test.

#include <string>

#include "controls/TestSettingsDrive.h"
#include "foundation/DataFolders.h"

struct TessalyTestDrive : TestSettingsDrive {
    std::string RoutesFolder() const { return GetRoutesFolder(); }
};
