#pragma once
// The frame's windows and commands that the chart view's object menus open: the notice window,
// the AIS pane, the logbook's note on an AIS target, the rolling road's legs, the tide-curve
// pane, the position of a manual notice's point, the wind-farm windows and the course-to-steer
// window.

class CMainFrame;
class CTideCurvePane;
struct ChartViewLinksDef;

void ConnectFrameViewWindowLinks(CMainFrame& frame, ChartViewLinksDef& links);

// The course-to-steer window, when it was opened, takes the vessel and its active waypoint.
void UpdateCourseToSteerWindow(CMainFrame& frame);

// The tide-curve pane's content (the current port's curve), put in the frame's pane slot on
// first use; null when the frame has no such pane.
CTideCurvePane* FrameTideCurvePane(CMainFrame& frame);

// The tide data's current port becomes the tide-curve pane's port; an open high and low water
// window follows it while it is a standard port and closes otherwise.
void ShowCurrentTidePort(CMainFrame& frame);
