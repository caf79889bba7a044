#pragma once
// A fishing-plotter overlay (FishSAFE or KIS-ORCA) on the chart: its line and area objects as
// lines in their colours, its mark objects as point symbols, and with "Show Info" the info
// markers on every point that carries text and the text of the selected point.

#include <cstdint>

class CChartLayerTable;
class COlex;
class IChartMapping;
class QPainter;

// The info marker drawn on a point: cell 0 for points of lines and areas, cell 1 for marks;
// 16 by 16 pixels centred on the point.
void DrawOlexInfoMarker(QPainter& painter, int cell, int x, int y);
// Draws the objects of the overlay whose category is shown; the selected point's text goes in
// a box of the background colour. The number of lines and points drawn.
int DrawOlex(QPainter& painter, const COlex& overlay, IChartMapping& chart, std::uint32_t labelBackground);
// Hooks the chart view's fishing-plotter layer to the two overlays (FishSAFE, then KIS-ORCA).
void ConnectFishingPlotterLayer(CChartLayerTable& table, const COlex& fishSafe, const COlex& kisOrca);
