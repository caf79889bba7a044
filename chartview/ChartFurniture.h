#pragma once
// Chart furniture drawn by the layer pass: latitude and longitude grid lines over the chart, a
// scale bar in nautical miles near the bottom of the window, and green markers at the window
// edges where the chart's own edge is in view (a click there opens the adjoining chart).

#include <QPolygon>
#include <QRect>

#include <string>
#include <vector>

class CChartLayerTable;
class CGeoTiffChart;
class QPainter;

// The spacing of the grid lines in degrees for a chart whose reference points span the
// latitudes from `least` to `greatest` degrees.
double GridSpacingDegrees(double leastLatitude, double greatestLatitude);
// Grid lines in black (2 pixels wide when thick) across the bounding box of the chart's
// reference points; nothing when not shown or without a loaded chart.
int DrawGridLines(QPainter& painter, bool show, bool thick, CGeoTiffChart& chart);

// The scale bar for a window `miles` nautical miles across (whole miles): the step in miles
// and the texts at its right end and under it.
double ScaleBarStep(int miles);
std::string ScaleBarTotalText(double step);
std::string ScaleBarUnitText(double step);
// The bar for a window `width` pixels wide whose middle line runs between two positions
// (radians, x longitude, y latitude): the great-circle distance across in metres, the whole
// miles, the step and the bar's half-length in pixels. `valid` is false when the distance is
// not known (a position missing or the two the same).
struct ScaleBarLayoutDef {
    bool valid = false;
    double metresAcross = 0;
    int miles = 0;
    double step = 0;
    int halfLength = 0;
};
ScaleBarLayoutDef ScaleBarLayout(const double* left, const double* right, int width);
// The bar, ten steps alternately black and dimmed yellow, centred at the bottom of the window;
// nothing when either end of the window's middle line is off the chart.
int DrawScaleBar(QPainter& painter, CGeoTiffChart& chart, const QRect& client);

// The triangle of the edge marker of one edge (1 left, 2 top, 4 right, 8 bottom).
QPolygon EdgeArrowTriangle(int edge, const QRect& client);
// The edges whose marker is shown and contains the point, in the order left, right, top,
// bottom.
std::vector<int> EdgeArrowsAt(const QPoint& point, int edgeFlags, const QRect& client);
// A green triangle pointing outward at the middle of each window edge whose flag is set
// (1 left, 2 top, 4 right, 8 bottom).
int DrawEdgeMarkers(QPainter& painter, int edgeFlags, const QRect& client);

// Connects the grid-line, scale-bar and edge-marker layers, following the program options
// "Show Grid Lines", "Thick Grid Lines" and "Show Scale Bar".
void ConnectChartFurnitureLayers(CChartLayerTable& table);
