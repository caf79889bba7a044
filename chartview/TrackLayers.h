#pragma once
// Two line layers of the chart view drawn from outside files: the lines of a CSV position file
// and the tracks of a GPX file.

#include <string>
#include <vector>

class CChartLayerTable;
class CGeoTiffChart;
class CGPX;
class QPainter;

// One point of a CSV position file: position (radians) and its label.
struct CsvLinePointDef {
    double longitude = 0;
    double latitude = 0;
    std::string label;
};

// Joins the points in order by red lines 2 pixels wide. A point that does not convert is
// skipped; the first point drawn, and every point whose label reads as the integer 1, start
// a new line.
int DrawCsvLines(QPainter& painter, const std::vector<CsvLinePointDef>& points, CGeoTiffChart& chart);

// Every track chosen for display, in the GPX track colour: each leg cut to the chart's coverage,
// its inside pieces drawn; with "Show Dots" a dot of radius 3 at every point on the chart.
// Tracks are never joined to each other.
int DrawGpxTracks(QPainter& painter, const CGPX& gpx, CGeoTiffChart& chart);

// Connects the layers to the objects the main frame holds (either may be null: that layer then
// stays empty). The objects must outlive the table's use of them.
void ConnectTrackLayers(CChartLayerTable& table, const std::vector<CsvLinePointDef>* csvPoints, const CGPX* gpx);
