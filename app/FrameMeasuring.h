#pragma once
// The main frame's dividers and the program's bearing lines on every chart window: the
// Dividers and BearingLines layers, the positions anchored lines and the zoom keys follow
// (the own vessel's, the AIS base station's), the heading reference of their labels, and the
// cursor's position reported to the status bar and the console from every chart window.
#include <optional>

#include "foundation/XY.h"

class CMainFrame;

// The cursor has moved to `position` (none: off the chart): the status bar's cursor panes and
// the console's cursor rows, with range and bearing from the vessel (from the base station
// when only AIS is watched).
void ReportFrameCursor(CMainFrame& frame, const std::optional<tagXY>& position);
// The same for the last reported position, after the vessel moved.
void RefreshFrameCursor(CMainFrame& frame);

void ConnectFrameMeasuringLayers(CMainFrame& frame);
