#pragma once
// A dockable chart pane of the main window ("ONE" or "TWO"): a chart view of the user's choice
// under a small tool bar (chart list, zoom smaller, 1:1, larger). The chart chosen is kept for
// the pane's name and shown again at the next start and whenever the pane is resized. A kept
// chart that the catalogue does not hold (or whose file is gone) is said inside the pane, with
// a button to choose another.

#include "controls/DockablePane.h"

#include <string>

class CChartBoundary;
class CChartCatalogue;
class CChartView;
class CQuorlStatusBar;
class QLabel;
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

    // Shown over the view while the pane's chart is not open: which chart is missing, and a
    // button to the chart chooser.
    QWidget* GetMissingChartNotice() const { return notice_; }
    QString MissingChartText() const;

    CChartView* GetChartView() const { return view_; }
    QToolBar* GetToolBar() const { return toolBar_; }
    const std::string& PaneName() const { return paneName_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Shows or hides the notice after the chart was (re)opened.
    void UpdateNotice();

    CChartView* view_ = nullptr;
    QWidget* notice_ = nullptr;
    QLabel* noticeText_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QWidget* body_ = nullptr;
    CQuorlStatusBar* statusBar_ = nullptr;
    CChartCatalogue* catalogue_ = nullptr;
    CChartBoundary* boundary_ = nullptr;
    std::string paneName_;
};
