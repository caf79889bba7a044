#pragma once
// Wrecks and obstructions on the chart: a marker for each record the list shows (large below
// 1:100 000, small from there), its name up to 1:25 000 with "Label" on, and the circle of a
// radius search with "Show Search Radius" on.

#include <functional>

#include <QRect>

class CChartLayerTable;
class CWreckList;
class IChartMapping;
class QPainter;
struct WreckDef;

// The marker of a record: a wreck (a line with three masts) or an obstruction (a ring), `size`
// pixels across, centred on the point.
void DrawWreckMarker(QPainter& painter, const WreckDef& record, int x, int y, int size);
// Draws the list at the chart scale (1:n). Records are drawn when their point lies on the chart
// and inside `window`; the search circle is left out while a new one is being dragged. The
// number of records drawn.
int DrawWrecks(QPainter& painter, const CWreckList& list, double chartScale, IChartMapping& chart, const QRect& window,
               bool draggingSearch);
// Hooks the chart view's wreck layer to the search list: the records the current search found,
// with the display settings. `draggingSearch` tells whether the user is dragging a new search
// circle at the moment (the view's tool state, which this layer below the view cannot read).
void ConnectWreckLayer(CChartLayerTable& table, const CWreckList& list, std::function<bool()> draggingSearch = {});
