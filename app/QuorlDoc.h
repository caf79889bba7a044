#pragma once
// The document of a chart window in the program: a chart document that opens catalogue charts
// by number, keeping the window's previous chart when the new one does not open, and that in
// vessel-fixed mode chooses its chart for the own vessel and keeps the vessel a sixth of the
// window behind the centre, on the side its course comes from.

#include "charts/qt/GeoTIFFDoc.h"

#include <functional>

class CGeoTIFFChildFrm;
class CTarget;

class CQuorlDoc : public CGeoTIFFDoc {
public:
    // Opens the catalogue chart of that number in the document: 1 when it opened (at once,
    // without reading or drawing anything, when it is the open chart already); else the open's
    // status (-109 when the number is not in the catalogue), the previous chart still shown,
    // and unless `quiet` the user told why. On success the window's scroll bars and caption
    // follow, the view is redrawn (at once with `refresh`) and the chart-opened hook runs.
    int OpenChart(const std::string& number, bool refresh, bool quiet);
    int OpenChartFromCatalogue(CChartCatalogue* catalogue, const std::string& number, bool refresh, bool quiet);
    // The chart document's open as the chart views call it: OpenChart(number, true, true), the
    // caller telling the user of a failure.
    int OpenChart(const std::string& number, int scratch = 0) override;

    int IsVesselFixed() const override { return vesselFixed_; }
    // 1 also clears the heading sector, so the next position chooses it afresh.
    void SetVesselFixed(int value);
    int GetHeadingSector() const { return headingSector_; }

    // In vessel-fixed mode with a chart open: the largest-scale chart holding both the vessel
    // and the end of its course predictor (the vessel's position when it has none). 1 when the
    // document shows that chart (opened now, or already open); 0 when no chart qualifies or
    // the mode is off; else the open's status.
    int SelectChartForVessel(const CTarget& vessel);
    // In vessel-fixed mode: chooses the heading sector from the course over ground and centres
    // the chart so that the vessel sits a sixth of the window behind the centre.
    void UpdateHeadingSectorView(const CTarget& vessel);

    // The window that shows the document (set by the window when it takes the document).
    void SetFrame(CGeoTIFFChildFrm* frame) { frame_ = frame; }
    CGeoTIFFChildFrm* GetFrame() const { return frame_; }
    // Redraws the window's view (re-rendered; at once with `now`) and updates its scroll bars.
    void RefreshView(bool now);

    // Told after every chart a document opened (the main frame updates its scale pane, tool
    // buttons and the second-monitor window).
    static void SetChartOpenedHook(std::function<void(CQuorlDoc&)> hook);

private:
    int vesselFixed_ = 0;
    int headingSector_ = 0;
    CGeoTIFFChildFrm* frame_ = nullptr;
};
