#pragma once
// Shape files on the chart: point records as small squares, each part of a line record as its
// own line, each part of a polygon record as its own ring (cross-hatched when the file is
// filled), in the file's colour and pen width.

class CChartLayerTable;
class CShape;
class CShapeFileList;
class IChartMapping;
class QPainter;

// Draws one file's records when it is visible and its projection is usable; the number of
// points, lines and rings drawn.
int DrawShapeFile(QPainter& painter, CShape& shape, IChartMapping& chart);
// Draws every file of the list and clears its redraw flag; the number drawn.
int DrawShapeFiles(QPainter& painter, CShapeFileList& list, IChartMapping& chart);
// Hooks the chart view's shape-file layer to the list.
void ConnectShapeFileLayer(CChartLayerTable& table, CShapeFileList& list);
