#pragma once
// Drawing of waypoints and routes on a chart window or a printed chart, over QPainter. The
// chart view calls these in its layer order with a mapping of its chart (IChartMapping; the
// chart window's GeoToScreen, ClipLineToChart and print scale, see ChartMappingAdapter.h).
//
// Every function returns 1 when everything was drawn, or the first failure (a segment that
// could not be clipped to the chart: 0), which ends the drawing of a list.

#include <cstdint>
#include <string>
#include <vector>

#include <QLine>

#include "charts/ChartMapping.h"
#include "routes/Route.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

class CBuoys;
class CChartLayerTable;
class CMagHdgDevnGraph;
class CMagVar;
class QPainter;

// The magnetic variation and deviation card with which leg labels show their bearings in the
// user's heading reference (FormatHeading): the main frame's, set once at start. Either may
// be null (no variation, no deviation).
void SetLegLabelHeadingSources(CMagVar* magVar, const CMagHdgDevnGraph* deviation);
// What the leg labels of one drawing share, read when it starts: the user's distance unit and
// heading reference (each kept in a settings file), today's date for the magnetic variation,
// and the heading sources above.
struct LegLabelSettings {
    LegLabelSettings();
    int distanceUnit;
    int headingReference;
    std::string referenceText;
    int dayOfYear = 0, year = 0;
    CMagVar* magVar = nullptr;
    const CMagHdgDevnGraph* deviation = nullptr;
};
// The text of one leg label: distance, bearing and sailing method.
std::string FormatLegLabel(const CRoute& route, int pointIndex);
std::string FormatLegLabel(const CRoute& route, int pointIndex, const LegLabelSettings& settings);

// A waypoint as a waypoint (symbol kind 14, 22 while flashing on screen; label; arrival
// circle) and as a route point (kind 20 or 23; label; no circle).
int DrawWaypoint(QPainter& painter, const CWaypoint& waypoint, IChartMapping& chart, int symbolSize,
                 const CBuoys& buoys);
int DrawWaypointAsRoutePoint(QPainter& painter, const CWaypoint& waypoint, IChartMapping& chart, int symbolSize,
                             const CBuoys& buoys);
int DrawWaypointList(QPainter& painter, const CWaypointList& list, IChartMapping& chart, const CBuoys& buoys);
// Around printing waypoints, routes and the vessel: the waypoint and route symbols, their label
// offsets and the routes' label type scaled by the chart's print scale (printer pixels per
// screen pixel, its whole part), and arrival circles and label frames widened by the print line
// factor (its mean, PrintScale.h; each route widens its own lines, CRoute::SetPrintScale); then
// back to the screen's sizes, the 8-point type and a factor of 1.
void SetWaypointPrintScale(const IChartMapping& chart);
void ResetWaypointPrintScale();
// Label override: 0 each waypoint's own label, 1 no labels, 2 name and position.
int DrawWaypointListForPrint(QPainter& painter, CWaypointList& list, IChartMapping& chart, int labelOverride,
                             const CBuoys& buoys);

// One leg segment a-b: the pieces inside the chart as straight lines. 1, or 0 when the
// segment cannot be clipped.
int DrawLeg(QPainter& painter, IChartMapping& chart, const tagXY& a, const tagXY& b);
// The same pieces appended to `lines` as window lines, for a caller that draws many lines in
// one pen at once; `pieces` is room the clipping may reuse. False when the segment cannot be
// clipped.
bool AppendLegLines(IChartMapping& chart, const tagXY& a, const tagXY& b, std::vector<SegmentPart>& pieces,
                    std::vector<QLine>& lines);
// A route: its legs (great circle through the intermediate points, rebuilt when stale; rhumb
// line straight), the corridor of a rhumb-line route, leg labels and its points.
int DrawRoute(QPainter& painter, CRoute& route, IChartMapping& chart, int symbolSize, const CBuoys& buoys);
int DrawRoute(QPainter& painter, CRoute& route, IChartMapping& chart, int symbolSize, const CBuoys& buoys,
              const LegLabelSettings& legLabels);
int DrawRouteList(QPainter& painter, CRouteList& list, IChartMapping& chart, const CBuoys& buoys);
// Every route at the print scale, with the route point label override, then back to the
// screen scale.
int DrawRouteListForPrint(QPainter& painter, CRouteList& list, IChartMapping& chart, int labelOverride,
                          const CBuoys& buoys);

// How many route and waypoint labels the chart windows' drawings have laid out to measure their
// boxes so far (for tests and benchmarks): a label hidden under the labels drawn after it is
// not laid out.
std::uint64_t RouteLabelsLaidOut();
// How many of their drawings found the window as the plan's last drawing left it under the
// layer, and put back the pixels that drawing made instead of drawing anything.
std::uint64_t RouteLayerPicturesReused();

// Connects the chart view's Waypoints and Routes layers to the lists; the lists and the buoy
// symbols must outlive the table's use of them.
void ConnectRouteLayers(CChartLayerTable& table, CRouteList& routes, const CWaypointList& waypoints,
                        const CBuoys& buoys);
