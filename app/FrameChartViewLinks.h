#pragma once
// What the chart windows reach of the main frame besides the tool objects: the chart
// favourites, the AIS targets, the manual notices and casualties they draw, the print options
// and the scale pane. Cleared again when the frame goes.

class CMainFrame;

void ConnectFrameChartViewLinks(CMainFrame& frame);
