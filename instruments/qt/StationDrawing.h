#pragma once
// The base station and the tender on a painter.

#include "foundation/WindowPoint.h"

class CBaseStation;
class CSpheroid;
class CTender;
class IChartMapping;
class QPainter;

// When the station is active and on the chart: its point symbol of the configured type, size
// and colour, its geographic range rings (great circle, or rhumb line for sailing method 1)
// and, with Show Label, its name in a framed box below it.
void DrawBaseStation(QPainter& painter, const CBaseStation& station, IChartMapping& chart, const CSpheroid& spheroid,
                     int sailingMethod);
// The tender at a window point, turned by `angle` (radians, as CTender::GetDrawingAngle): a
// circle (symbol 1) or the arrow with a small cross, in the tender's colour; with Show Label
// its name below it.
void DrawTender(QPainter& painter, const CTender& tender, const POINT& point, double angle);
