#pragma once
// The frame's windows and commands that the chart view's object menus open: the notice window,
// the AIS pane, the logbook's note on an AIS target, the rolling road's legs, the tide-curve
// pane and the position of a manual notice's point.

class CMainFrame;
struct ChartViewLinksDef;

void ConnectFrameViewWindowLinks(CMainFrame& frame, ChartViewLinksDef& links);
