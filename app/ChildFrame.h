#pragma once
// The frame of a chart window in the program: it writes its own caption (chart, scale and
// datum) and carries out the chart window's commands on its document and view: zooming,
// centring on the vessel or the tender, chart-fixed and vessel-fixed view, a new window,
// chart properties and starting a route or a boundary with the mouse.

#include "app/ChartWindowRules.h"
#include "charts/qt/GeoTIFFChildFrm.h"

class CMainFrame;
class CQuorlDoc;
class CQuorlView;

class CChildFrame : public CGeoTIFFChildFrm {
    Q_OBJECT
public:
    explicit CChildFrame(QWidget* parent = nullptr);

    CQuorlDoc* GetQuorlDoc() const;
    CQuorlView* GetQuorlView() const;

    // Caption: "No Chart Selected" without a chart.
    void UpdateTitle();

    // What the frame's commands may do now; and carrying one out (unknown commands do nothing
    // and give false).
    ChartWindowState CommandState() const;
    CommandUpdate UpdateCommand(int command) const { return ChartWindowCommandUpdate(command, CommandState()); }
    bool OnCommand(int command);

    // The commands.
    void ZoomBy(int step);
    void ZoomOneToOne();
    void ToggleZoomArea();
    // Opens the largest-scale chart holding the position and centres it there; false when no
    // chart holds it or it did not open (the user told why).
    bool CentreOnPosition(const double* position);
    void CentreOnVessel();
    void CentreOnTender();
    void ChartFixed();
    void VesselFixed();
    void NewWindow();
    void Properties();
    void RouteByMouse();
    void BoundaryByMouse();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CMainFrame* Frame() const;
    void CancelTool();
    void AfterZoom();
};
