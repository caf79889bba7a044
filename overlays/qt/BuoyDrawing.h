#pragma once
// The buoy database on the chart: each buoy's symbol and, by the database's label switches,
// its name, light characteristics and comment in a black box below it.

#include <QRect>

#include <string>

class CBuoys;
class CChartLayerTable;
class IChartMapping;
class QPainter;
struct BuoyDef;

// Draws the buoys whose position lies in the visible extent (lower-left and upper-right
// positions, radians, bounds included) and on the chart, and whose point lies strictly inside
// `window`. The number drawn.
int DrawBuoys(QPainter& painter, const CBuoys& buoys, const double lowerLeft[2], const double upperRight[2],
              IChartMapping& chart, const QRect& window);
// The label of a buoy by the switches: lines joined by line feeds, empty when none is on.
std::string BuoyLabelText(const CBuoys& buoys, const BuoyDef& buoy);
// Hooks the chart view's buoy layer to the buoy database.
void ConnectBuoyLayer(CChartLayerTable& table, const CBuoys& buoys);
