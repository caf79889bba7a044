#pragma once
// The main frame's dividers and the program's bearing lines on every chart window: the
// Dividers and BearingLines layers, the positions anchored lines and the zoom keys follow
// (the own vessel's, the AIS base station's), the heading reference of their labels, and the
// cursor's position reported to the status bar from every chart window.

class CMainFrame;

void ConnectFrameMeasuringLayers(CMainFrame& frame);
