#pragma once
// Route position lists on the chart: each list's centre line with its turning arcs in the
// pipeline pen, and its port and starboard corridor lines (a side whose width is above 0) in
// the corridor pen. Lists are held in grid metres of the datum's grid; every segment is turned
// into WGS 84 positions and clipped to the chart.

#include <vector>

#include "foundation/XY.h"

class CChartLayerTable;
class CDatum;
class CRPL;
class CRPLList;
class IChartMapping;
class QPainter;

// The corridor lines of a list as drawn: the corridor points joined, round each turn an arc at
// the turn's radius plus or minus the width (the outer side larger); an arc whose radius would
// not be above 0 is left out, the side then joining its corridor points straight. A side whose
// width is not above 0 is empty.
void RoutePositionListCorridors(const CRPL& list, std::vector<tagXY>& port, std::vector<tagXY>& starboard);

// Draws a run of grid points as segments, each converted through the datum and clipped to the
// chart; the number of pieces drawn. Nothing without a datum.
int DrawGridLine(QPainter& painter, const std::vector<tagXY>& gridPoints, CDatum* datum, IChartMapping& chart);
// Draws every list; the number of pieces drawn.
int DrawRoutePositionLists(QPainter& painter, const CRPLList& lists, CDatum* datum, IChartMapping& chart);
// Hooks the chart view's route position list layer to the lists (the datum is the pass's).
void ConnectRoutePositionListLayer(CChartLayerTable& table, const CRPLList& lists);
