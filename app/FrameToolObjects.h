#pragma once
// What the chart view's tools undo when one is cancelled, over the main frame's objects: the
// program's route, waypoint and boundary databases, the dividers and the buoy being placed.
#include "chartview/ChartTools.h"

class CMainFrame;

class CFrameToolObjects : public IChartToolObjects {
public:
    explicit CFrameToolObjects(CMainFrame& frame) : frame_(frame) {}

    CBoundaryList* Boundaries() override;
    CWaypointList* Waypoints() override;
    CRouteList* Routes() override;
    CDividerList* Dividers() override;
    CBuoys* Buoys() override;
    CManualNtmList* ManualNotices() override;
    void RefreshAllViews() override;
    // The route sheet on a route finished with the mouse.
    int EditRoute(int route) override;

private:
    CMainFrame& frame_;
};
