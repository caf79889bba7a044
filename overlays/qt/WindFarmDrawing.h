#pragma once
// The wind-farm overlay on the chart: turbine symbols (large up to 1:250 000, small beyond) with
// their names up to 1:100 000, the wind-farm boundaries cross-hatched in the list's colour, and
// the wind-farm names, which show whether or not the boundaries do.

#include <QRect>

class CChartLayerTable;
class CTurbineList;
class CWindFarmBoundaryList;
class IChartMapping;
class QPainter;

// Draws what the lists' settings show at the chart scale (the 1:n denominator). A turbine or a
// name is drawn only when its position lies on the chart and its point inside `window`. The
// number of turbine symbols drawn.
int DrawTurbines(QPainter& painter, const CTurbineList* turbines, const CWindFarmBoundaryList* farms,
                 double chartScale, IChartMapping& chart, const QRect& window);
// Hooks the chart view's turbine layer to the two lists.
void ConnectWindFarmLayer(CChartLayerTable& table, const CTurbineList& turbines, const CWindFarmBoundaryList& farms);
