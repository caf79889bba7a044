#pragma once
// The KMZ overlays on the chart: every line string and polygon ring of every archive in its
// style's width and colour (rings in the polygon colour, not filled). Points on the chart are
// joined; a point off the chart breaks the line.

class CChartLayerTable;
class CKMLFileList;
class IChartMapping;
class QPainter;

// The number of line pieces drawn.
int DrawKml(QPainter& painter, const CKMLFileList& list, IChartMapping& chart);
// Hooks the chart view's KML layer to the list.
void ConnectKmlLayer(CChartLayerTable& table, const CKMLFileList& list);
