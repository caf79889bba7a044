#pragma once
// The shipping-forecast sea areas on the chart: their drawn boundary edges, their names in
// boxes at the label positions, and the selected area outlined again in the highlight colour.

class CChartLayerTable;
class CSeaAreas;
class IChartMapping;
class QPainter;

// Draws the areas when they are shown; the number of edges drawn.
int DrawSeaAreas(QPainter& painter, const CSeaAreas& areas, IChartMapping& chart);
// Hooks the chart view's sea-area layer to the areas.
void ConnectSeaAreaLayer(CChartLayerTable& table, const CSeaAreas& areas);
