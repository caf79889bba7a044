#pragma once
// The main frame's dividers and the program's bearing lines on every chart window: the
// Dividers and BearingLines layers, the positions anchored lines and the zoom keys follow
// (the own vessel's, the AIS base station's), and the heading reference of their labels.

class CMainFrame;

void ConnectFrameMeasuringLayers(CMainFrame& frame);
