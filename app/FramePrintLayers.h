#pragma once
// The object families printed over a chart: the program's waypoints, routes and boundaries,
// the frame's dividers, the bearing lines, the own vessel and the AIS targets, each between
// its print-scale pair.

class CMainFrame;

void ConnectFramePrintLayers(CMainFrame& frame);
