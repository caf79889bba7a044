#pragma once
// For tests of the route dialogs: route files written into the routes folder of a test drive.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libs/tessaly/Route.h"

// Writes "<routes folder><title>.RTA" and its properties: a route named `title` whose points
// have the given names, a tenth of a degree apart along 50 N.
inline std::string WriteTestRoute(const std::string& title, const std::vector<std::string>& names)
{
    tessaly::CRoute route;
    route.SetFileName(title);
    for (std::size_t i = 0; i < names.size(); ++i) {
        tessaly::RouteDef point;
        tessaly::SetPositionFromDegrees(point.Longitude, point.Latitude, 50.0, -1.0 + 0.1 * static_cast<double>(i));
        point.Name = names[i];
        route.Add(point);
    }
    route.Recalculate();
    EXPECT_EQ(route.WriteFile(), SaveOutcome::kWritten);
    return route.m_filePath;
}
