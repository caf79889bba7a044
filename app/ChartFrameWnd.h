#pragma once
// The chart window of the second monitor: a borderless window filling that monitor that shows
// the chart a chart window last opened and follows the chart windows' scrolling and zooming.
// Whether the user wants it shown is kept in the settings group "Remote Chart Window" ("SHOW").

#include "controls/FrameWindow.h"

class CChartBoundary;
class CChartCatalogue;
class CChartView;
class CQuorlStatusBar;

class CChartFrameWnd : public CMyFrameWnd {
    Q_OBJECT
public:
    CChartFrameWnd();
    ~CChartFrameWnd() override;

    // Creates the window and its view: shown maximised, then hidden again unless the user
    // wanted it shown.
    bool Create(QWidget* mainFrame, const std::string& name, CQuorlStatusBar* statusBar, CChartCatalogue* catalogue,
                CChartBoundary* boundary);
    // Shows (the view filling it) or hides the window, and keeps the choice.
    void ShowChartWindow(bool show);
    // Hides the window when it is visible or wanted, else shows it.
    void ToggleShow();

    bool IsWanted() const { return shown_; }
    CChartView* GetChartView() const { return view_; }

    // "SHOW" of "Remote Chart Window"; false when it cannot be read.
    static bool ReadShown();
    static void WriteShown(bool shown);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CChartView* view_;
    bool shown_ = false;
};
