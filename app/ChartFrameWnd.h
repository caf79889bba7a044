#pragma once
// The chart window of the second monitor: a window without caption, with a plain one-pixel
// border, filling that monitor, that shows the chart a chart window last opened and follows
// the chart windows' scrolling and zooming.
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

    // The monitor the window fills, in the program's numbering (the primary is 0).
    static constexpr int kMonitor = 1;

    // Creates the window and its view on its monitor, filling it, then hides it again unless
    // the user wanted it shown.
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
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Gives the window the whole of its monitor (the view inside the border) and shows it.
    void ShowFillingMonitor();

    CChartView* view_;
    bool shown_ = false;
};
