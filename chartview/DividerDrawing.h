#pragma once
// Drawing of the dividers on a chart window or a printed chart: the line (straight pieces of
// the rhumb line or through the geodesic's points), the range rings about the first end with
// their labels, the middle label with length, bearing and method, and the numbered end
// markers with their position labels. Drawn in the chart view's Dividers layer.

class CDatum;
class CDivider;
class CDividerList;
class CMagHdgDevnGraph;
class CMagVar;
class IChartMapping;
class QPainter;

// The sizes of the dividers' pens and fonts: label font in tenths of a point, digit height
// in pixels, line width in pixels (80, 20, 1 on screen). Colours follow the display mode at
// each drawing.
void CreateDividerPens(int pointSize, int digitHeight, int width);
// Around printing: markers, pens and labels sized for the printer's pixels per screen pixel
// (the chart's print scale), then back to the screen's.
void SetDividerPrintScale(double scaleX, double scaleY);
void ResetDividerPrintScale();

// One divider; 1.
int DrawDivider(QPainter& painter, CDivider& divider, IChartMapping& chart, CDatum* datum, CMagVar* magVar,
                const CMagHdgDevnGraph* deviation);
// Every divider in list order; 1 for an empty list, else the first result other than 1.
int DrawDividerList(QPainter& painter, CDividerList& list, IChartMapping& chart, CDatum* datum, CMagVar* magVar,
                    const CMagHdgDevnGraph* deviation);
