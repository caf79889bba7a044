#pragma once
// The CSV overlay on the chart: its positions in file order as a red line of width 2, a new leg
// at the first position and at every position labelled 1.

class CChartLayerTable;
class CCsvLatLon;
class IChartMapping;
class QPainter;

// The number of segments drawn.
int DrawCsvOverlay(QPainter& painter, const CCsvLatLon& overlay, IChartMapping& chart);
// Hooks the chart view's CSV layer to the overlay.
void ConnectCsvOverlayLayer(CChartLayerTable& table, const CCsvLatLon& overlay);
