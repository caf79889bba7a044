#pragma once
// The chart-view layers of the own vessel, its trail, its tender and the base station: the
// hooks the main frame connects to the program's layer table once it has made these objects,
// and the trail layer's drawing.

class CBaseStation;
class CBuoys;
class CChartLayerTable;
class CGeoTiffChart;
class CSingleTrail;
class CTender;
class CVessel;
class IChartMapping;
class QPainter;

struct VesselLayerObjects {
    CVessel* vessel = nullptr;
    CTender* tender = nullptr;
    CBaseStation* baseStation = nullptr;
    const CBuoys* buoys = nullptr;  // draws the man-overboard mark
};

// Connects the VesselTrail, Vessel, Tender and BaseStation layers (those whose object is
// given) and the switch reader that says whether the trail and the tender are drawn. The
// objects must outlive the table's use of them.
void ConnectVesselLayers(CChartLayerTable& table, const VesselLayerObjects& objects);

// The trail's dots oldest first in the trail colour, one dot per four dot sizes: a point is
// drawn only when more than that many pixels from the last drawn one; points off the chart are
// skipped. With "Join Together" each drawn point is joined to the last by a line of the
// painter's pen.
void DrawVesselTrail(QPainter& painter, const CSingleTrail& trail, IChartMapping& chart);

// The own vessel on the page of a chart being printed (the chart in its print mapping): drawn
// for the printer, with its pens widened by the page's pixels per screen pixel, and
// clipped to the printed chart. Returns 1 when nothing is drawn (no position).
int DrawVesselOnPage(QPainter& painter, CVessel& vessel, CGeoTiffChart& chart, const CBuoys* buoys);
