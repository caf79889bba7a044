/*
 * Lays out a route's waypoint positions in side-by-side blocks, builds the cells, and keeps the
 * settings that steer this. The layout works from the number of points to show, which
 * CountRoutePointsInsideChart gives when only those on the chart are wanted. The rows per block it
 * finds are what MakeRouteWaypointPositionsTable fills by.
 */
#include "routes/RouteWaypointPositions.h"

#include <algorithm>
#include <cstdio>

#include "foundation/AngleText.h"
#include "foundation/ConfigFile.h"
#include "geodesy/Datum.h"
#include "platform/Files.h"
#include "routes/DatumFields.h"
#include "routes/Route.h"

void RouteWaypointPositionsSettings::Read()
{
    CConfigFile file;
    if (!file.OpenForRead(kSettingsName))
        return;
    // Values are read without their labels, so these calls must keep the order of those in Write.
    // Once a file is open, a missing row count becomes 0, not the default 50, and the layout then
    // makes one block.
    byColumns = file.ReadBool(false);
    rowsPerColumn = file.ReadInt(0);
    columnBlocks = file.ReadInt(0);
    onChartOnly = file.ReadBool(false);
    includeHeader = file.ReadBool(false);
}

bool RouteWaypointPositionsSettings::Write() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kSettingsName))
        return false;
    file.WriteBool("By Columns", byColumns);
    file.WriteInt("No Rows", rowsPerColumn);
    file.WriteInt("No Columns", columnBlocks);
    file.WriteBool("On Chart ONLY", onChartOnly);
    file.WriteBool("Include Header", includeHeader);
    // A failure reported on closing makes the whole write count as failed.
    return file.Close();
}

RouteWaypointPositionsLayout LayOutRouteWaypointPositions(int n, bool byColumns, int rowsPerColumn, int columnBlocks)
{
    RouteWaypointPositionsLayout layout;
    if (byColumns) {
        layout.columnBlocks = std::clamp(columnBlocks, 1, 8);
        // Rounds up, so 10 points in 3 blocks take (10 + 2) / 3 = 4 rows. The clamp also keeps the
        // divisor from being 0.
        layout.rowsPerColumn = (n + layout.columnBlocks - 1) / layout.columnBlocks;
        return layout;
    }
    if (rowsPerColumn <= 0) {
        layout.columnBlocks = 1;
        layout.rowsPerColumn = n;
        return layout;
    }
    layout.rowsPerColumn = rowsPerColumn;
    layout.columnBlocks = (n + rowsPerColumn - 1) / rowsPerColumn;
    // No points give 0 blocks, and 100 points in rows of 10 give 10; both become one block of n
    // rows.
    if (layout.columnBlocks == 0 || layout.columnBlocks > 8) {
        layout.columnBlocks = 1;
        layout.rowsPerColumn = n;
    }
    return layout;
}

int CountRoutePointsInsideChart(const CRoute& route, const std::function<bool(const tagXY&)>& insideChart)
{
    // Calling an empty std::function would throw.
    if (!insideChart)
        return 0;
    int inside = 0;
    for (int p = 1; p <= route.GetPointCount(); ++p)
        if (insideChart(route.GetPointAt(p)->waypoint.position))
            ++inside;
    return inside;
}

RouteWaypointPositionsTable MakeRouteWaypointPositionsTable(const CRoute& route, CDatum* datum, bool onChartOnly,
                                                            int rowsPerColumn,
                                                            const std::function<bool(const tagXY&)>& insideChart)
{
    RouteWaypointPositionsTable table;
    const bool grid = DatumShowsGrid(datum);
    table.columnsPerBlock = grid ? 4 : 2;
    int shown = 0;
    for (int p = 1; p <= route.GetPointCount(); ++p) {
        const tagXY& position = route.GetPointAt(p)->waypoint.position;
        if (onChartOnly && !(insideChart && insideChart(position)))
            continue;
        // A layout of no points has 0 rows, which must not reach the remainder below.
        const int perBlock = std::max(rowsPerColumn, 1);
        // The first point of a block adds its titles, so with 3 rows points 1, 4 and 7 do. `shown`
        // counts only points that passed the chart test, which leaves no gaps.
        if (shown % perBlock == 0) {
            table.columns.insert(table.columns.end(), {"Latitude", "Longitude"});
            if (grid)
                table.columns.insert(table.columns.end(), {"Easting", "Northing"});
        }
        std::vector<std::string> cells{FormatAngle(position.y, ANGLE_LATITUDE, ANGLE_PREFERRED),
                                       FormatAngle(position.x, ANGLE_LONGITUDE, ANGLE_PREFERRED)};
        if (grid) {
            // Longitude goes first here, though the cells start with the latitude.
            const tagXY en = GetGridFromGeog(position.x, position.y, datum);
            char text[48];
            std::snprintf(text, sizeof text, "%.2lf", en.x);
            cells.emplace_back(text);
            std::snprintf(text, sizeof text, "%.2lf", en.y);
            cells.emplace_back(text);
        }
        const std::size_t row = static_cast<std::size_t>(shown % perBlock);
        // Only the first block makes rows. Later blocks lengthen them: with 3 rows, the fifth
        // shown point has shown = 4 and joins row 1. A last block that isn't full leaves the lower
        // rows shorter.
        if (shown < perBlock)
            table.rows.emplace_back();
        table.rows[row].insert(table.rows[row].end(), cells.begin(), cells.end());
        ++shown;
    }
    return table;
}

std::string RouteWaypointPositionsPicturePath(const std::string& picturesFolder, const std::string& routeName)
{
    std::string name;
    for (char ch : routeName)
        if (ch != '\r')
            name += ch;
    std::string folder = picturesFolder;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    // Only the name and its ending go through the clean-up, as the folder must keep its slashes.
    return folder + platform::SafeFileNameComponent(name + "_RPL.JPEG");
}
