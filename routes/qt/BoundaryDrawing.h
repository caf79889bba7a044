#pragma once
// Drawing of boundaries on a chart window or a printed chart, over QPainter: the closed outline
// (filled, hatched or hollow), a symbol and a label at each mark on the chart and, when asked
// for, the boundary's name at the centre of its marks. The list is drawn in list order in the
// chart view's Boundaries layer (ConnectBoundaryLayer).
//
// Results: 1 drawn (or nothing to draw), or the first failure, which ends the list's drawing.

#include <cstdint>

#include "charts/ChartMapping.h"

class CBoundary;
class CBoundaryList;
class CChartLayerTable;
class CDatum;
class QPainter;

// The mark symbol: 1 cross, 2 filled square, 3 circle, 4 triangle, 5 diamond, `size` pixels
// across with lines `penWidth` pixels wide; any other value draws nothing.
void DrawBoundaryMarkSymbol(QPainter& painter, int x, int y, std::uint32_t colour, int symbol, int size,
                            int penWidth);

int DrawBoundary(QPainter& painter, const CBoundary& boundary, IChartMapping& chart, CDatum* datum);
// The list in list order. On a window whose view stamps its mapping (ViewStamp) the drawing
// keeps a plan of what shows for the window, made again only when the boundaries or the
// mapping change, and draws once the marks of a boundary that fall on one pixel with one
// symbol and no label. Where no label shows, the plan keeps the layer's picture and a repaint
// lays it over the window without drawing a symbol.
int DrawBoundaryList(QPainter& painter, const CBoundaryList& list, IChartMapping& chart, CDatum* datum);
// How many mark symbols the drawings of this thread have drawn so far (for tests and
// benchmarks).
std::uint64_t BoundaryMarkSymbolsDrawn();

// Printer scale for the marks while a chart is printed: symbols 10 x the whole printer pixels per
// screen pixel, pens the whole mean of both scales, labels by the symbols' print scale and the
// outline by the print line factor (PrintScale.h); label option 0 each mark's own label, 1 no
// labels, 2 name and position (the marks keep their own modes). The chart printer sets it
// before drawing the list on paper and resets it right after.
void SetBoundaryPrintScale(const IChartMapping& chart, int labelOption);
void ResetBoundaryPrintScale();

// Connects the chart view's Boundaries layer to the list; the list must outlive the table's use.
void ConnectBoundaryLayer(CChartLayerTable& table, const CBoundaryList& list);
