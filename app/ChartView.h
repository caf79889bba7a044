#pragma once
// A small independent view of one catalogue chart, as the chart panes and the second-monitor
// window show it: its own chart, drawn with the boundaries, waypoints, routes, AIS targets and
// the own vessel over it; dragged with the left button, zoomed with the wheel and the pane's
// buttons, and another chart chosen at a point with the right button. The pointer's position
// goes to the status bar. A pane keeps its chart number in the settings group "Chart Pane <name>".

#include "charts/qt/GeoTIFFDoc.h"
#include "foundation/XY.h"

#include <QWidget>

#include <functional>
#include <optional>

#include <string>

class CChartBoundary;
class CChartCatalogue;
class CQuorlStatusBar;

class CChartView : public QWidget {
    Q_OBJECT
public:
    // The pane toolbar's zoom commands.
    enum Command : int { kZoomSmaller = 33477, kZoomOneToOne = 33478, kZoomLarger = 33479 };
    static constexpr const char* kDefaultChart = "UK0002-0";
    // Told the position under the cursor at every mouse move over a pane (none off the chart):
    // the frame's report, which adds range and bearing and the console's cursor rows. Without
    // it the position goes to the status bar alone.
    static void SetCursorReport(std::function<void(const std::optional<tagXY>&)> report);

    CChartView();
    ~CChartView() override;

    // Makes the view a visible child filling the host, whose caption names the chart.
    bool Create(QWidget* host, CQuorlStatusBar* statusBar, CChartCatalogue* catalogue, CChartBoundary* boundary);
    // The window whose caption names the chart, when it is not the host (a pane's inner area).
    void SetCaptionWindow(QWidget* window) { captionWindow_ = window; }
    // Opens the chart in the view (a chart that does not open leaves the view white and the
    // caption empty) and sets the host's caption.
    void OpenChart(const std::string& number);
    // The number last given to OpenChart, whether or not it opened.
    const std::string& RequestedChart() const { return requested_; }
    // The chart number kept for the pane ("UK0002-0" when none is kept); remembers the name.
    std::string GetPaneChart(const std::string& paneName);
    void SavePaneChart() const;
    // Zoom level, then scroll position, then a redraw.
    void SetView(int scrollX, int scrollY, int zoomLevel);
    void OnCommand(int command);

    bool IsChartOpen() const { return document_.IsChartOpen(); }
    std::string GetChartNumber() const { return document_.GetChartNumber(); }
    CGeoTiffChart& Chart() { return document_.m_chart; }
    const std::string& PaneName() const { return paneName_; }
    std::string Caption() const;

signals:
    // After every OpenChart, opened or not.
    void ChartChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Draws chart and overlays; 1 when nothing is open.
    int DrawContents(QPainter& painter);
    void ChooseChartAt(const QPoint& point);
    void SetZoom(int level);
    void ReportCursor(const QPoint& point);

    std::string requested_;
    QWidget* captionWindow_ = nullptr;
    CGeoTIFFDoc document_;
    bool dragging_ = false;
    QPoint lastMouse_;
    POINT scroll_{};
    std::string paneName_;
    CQuorlStatusBar* statusBar_ = nullptr;
    CChartCatalogue* catalogue_ = nullptr;
    CChartBoundary* boundary_ = nullptr;
};
