#pragma once
// A dockable chart pane of the main window ("ONE" or "TWO"): a chart view of the user's choice
// under a small tool bar (chart list, zoom smaller, 1:1, larger). The chart chosen is kept for
// the pane's name and shown again at the next start and whenever the pane is resized.

#include "controls/DockablePane.h"

#include <string>

class CChartBoundary;
class CChartCatalogue;
class CChartView;
class CQuorlStatusBar;
class QToolBar;

class CQuorlPane : public CMyDockablePane {
    Q_OBJECT
public:
    static constexpr int kChartListCommand = 32839;
    static constexpr const char* kTitle = "Chart View Pane";

    explicit CQuorlPane(QWidget* parent = nullptr);
    ~CQuorlPane() override;

    // Creates the pane with its view and tool bar and opens the pane's kept chart.
    bool Create(QMainWindow* parent, std::uint32_t id, const std::string& paneName, CQuorlStatusBar* statusBar,
                CChartCatalogue* catalogue, CChartBoundary* boundary, QSettings* profile = nullptr);

    // The whole catalogue's chart list; the chosen chart is shown and kept.
    void OnChartList();
    // Redraws the chart.
    void InvalidateChart();
    // Fetches the pane's kept chart and opens it again.
    void ReopenChart();

    CChartView* GetChartView() const { return view_; }
    QToolBar* GetToolBar() const { return toolBar_; }
    const std::string& PaneName() const { return paneName_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CChartView* view_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QWidget* body_ = nullptr;
    CQuorlStatusBar* statusBar_ = nullptr;
    CChartCatalogue* catalogue_ = nullptr;
    CChartBoundary* boundary_ = nullptr;
    std::string paneName_;
};
