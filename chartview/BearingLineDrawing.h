#pragma once
// Drawing of the electronic bearing lines on a chart window or a printed chart: a circle at
// each position, an arrowhead where each leg ends, the legs (straight rhumb-line pieces or
// through the geodesic's points) and at each later position the label with the distance run,
// the leg's bearing and its reciprocal. Drawn in the chart view's BearingLines layer; the
// Dividers layer draws the dividers (ConnectMeasuringLayers).

#include <functional>

#include "foundation/XY.h"

class CChartLayerTable;
class CDividerList;
class CEblList;
class CMagHdgDevnGraph;
class CMagVar;
class IChartMapping;
class QPainter;

// Pen and font sizes of the bearing lines: 2, 2, 1, 80 on screen.
void CreateEblPens(int lineWidth, int circleWidth, int frameWidth, int pointSize);
// Around printing: circles, arrowheads and label gaps sized for the printer.
void SetEblPrintScale(double scaleX, double scaleY);
void ResetEblPrintScale();

// Every line in list order; anchored lines first take the vessel's or the base station's
// position (either may be null: the line keeps its first position). 1, or -1 when the
// great-circle points could not be made.
int DrawBearingLines(QPainter& painter, CEblList& list, const tagXY* vessel, const tagXY* baseStation,
                     IChartMapping& chart, CMagVar* magVar, const CMagHdgDevnGraph* deviation);

// What the measuring layers need of the program at each pass.
struct MeasuringSourcesDef {
    bool vesselValid = false;
    tagXY vessel;
    bool baseStationValid = false;
    tagXY baseStation;
    CMagVar* magVar = nullptr;
    const CMagHdgDevnGraph* deviation = nullptr;
};
// Connects the Dividers and BearingLines layers to the lists; the lists must outlive the
// table's use of them.
void ConnectMeasuringLayers(CChartLayerTable& table, CDividerList& dividers, CEblList& lines,
                            std::function<MeasuringSourcesDef()> sources);
