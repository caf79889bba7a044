#pragma once
// The route sheet's table of the route's waypoint positions: latitudes and longitudes (and,
// with a grid, eastings and northings) in up to eight side-by-side blocks of columns, laid out
// by the number of blocks or by the rows in each, optionally only the waypoints on the chart.
// Its settings live in "Route PositionList PP", written after every change.

#include <functional>
#include <string>
#include <vector>

#include "foundation/XY.h"

class CDatum;
class CRoute;

struct RouteWaypointPositionsSettings {
    static constexpr const char* kSettingsName = "Route PositionList PP";
    bool byColumns = false;
    int rowsPerColumn = 50;
    int columnBlocks = 1;
    bool onChartOnly = false;
    bool includeHeader = false;

    // Without a settings file the defaults stay; a line missing from a file gives false or 0.
    void Read();
    [[nodiscard]] bool Write() const;
};

struct RouteWaypointPositionsLayout {
    int rowsPerColumn = 0;
    int columnBlocks = 1;
};

// The layout of n shown points: by blocks, the rows follow (blocks kept to 1..8); by rows,
// the blocks follow, and rows of 0 or below, or more than 8 blocks' worth, give one block of
// every point.
RouteWaypointPositionsLayout LayOutRouteWaypointPositions(int n, bool byColumns, int rowsPerColumn,
                                                          int columnBlocks);

struct RouteWaypointPositionsTable {
    std::vector<std::string> columns;             // per block: "Latitude", "Longitude" (+ grid)
    std::vector<std::vector<std::string>> rows;   // row r: the cells of every block in turn
    int columnsPerBlock = 2;
};

// The table of the route's points (those inside the chart only when asked; `insideChart` may
// be empty, then no point counts as inside) in `rowsPerColumn`-row blocks.
RouteWaypointPositionsTable MakeRouteWaypointPositionsTable(const CRoute& route, CDatum* datum, bool onChartOnly,
                                                            int rowsPerColumn,
                                                            const std::function<bool(const tagXY&)>& insideChart);

// The number of the route's points inside the chart.
int CountRoutePointsInsideChart(const CRoute& route, const std::function<bool(const tagXY&)>& insideChart);

// The picture file of the table: "<pictures folder>/<route name>_RPL.JPEG", the route's name
// made one safe file-name component (it may come from imported files).
std::string RouteWaypointPositionsPicturePath(const std::string& picturesFolder, const std::string& routeName);
