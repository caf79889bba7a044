/*
 * Keeps a frame window with one chart view on the second monitor and remembers between runs
 * whether the user wants it. Create reads that wish, shows the window to size it, and hides it
 * again if it is not wanted. ShowChartWindow and ToggleShow then change the visibility, shown_ and
 * the stored setting together. No layout places the view: both the fill and each resize set its
 * rectangle by hand, leaving free the border that paintEvent draws.
 */
#include "app/ChartFrameWnd.h"

#include "app/ChartView.h"
#include "controls/MonitorHelpers.h"
#include "foundation/ConfigFile.h"
#include "foundation/SettingsSaves.h"
#include "platform/qt/Text1252.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>

namespace {

constexpr const char* kSettingsGroup = "Remote Chart Window";
// The plain border around the view, in pixels.
constexpr int kBorder = 1;

}  // namespace

CChartFrameWnd::CChartFrameWnd() : view_(new CChartView) {}

// Runs before the base class deletes its child widgets. A deleted child leaves its parent's list,
// so the view is not deleted twice.
CChartFrameWnd::~CChartFrameWnd() { delete view_; }

bool CChartFrameWnd::ReadShown()
{
    CConfigFile file;
    if (!file.OpenForRead(kSettingsGroup)) return false;
    return file.ReadBool(false);
}

void CChartFrameWnd::WriteShown(bool shown)
{
    CConfigFile file;
    if (!OpenSettings(file, kSettingsGroup)) return;
    file.WriteBool("SHOW", shown);
    CloseSettings(file);
}

bool CChartFrameWnd::Create(QWidget* mainFrame, const std::string& name, CQuorlStatusBar* statusBar,
                            CChartCatalogue* catalogue, CChartBoundary* boundary)
{
    shown_ = ReadShown();
    SetShowCommand(kShowHide);
    const bool created = CreateFrame(mainFrame, 0, name, platform::qt::FromWindows1252(name));
    view_->Create(this, statusBar, catalogue, boundary);
    // No caption whatever the frame's settings hold: the window is the monitor's whole picture.
    SetCaptionShown(false);
    ApplyCaptionStyle();
    ShowFillingMonitor();
    if (!shown_) hide();
    return created;
}

void CChartFrameWnd::ShowFillingMonitor()
{
    // The monitor's own rectangle rather than a maximised state: a window manager that does not
    // know the monitors would maximise the window over all of them.
    const ScreenRect monitor = GetMonitorRect(kMonitor);
    if (monitor.Width() > 0 && monitor.Height() > 0) {
        if (isMaximized() || isMinimized() || isFullScreen()) showNormal();
        setGeometry(ToQRect(monitor));
    }
    show();
    view_->setGeometry(rect().adjusted(kBorder, kBorder, -kBorder, -kBorder));
}

void CChartFrameWnd::ShowChartWindow(bool show)
{
    if (show)
        ShowFillingMonitor();
    else
        hide();
    shown_ = show;
    WriteShown(shown_);
}

void CChartFrameWnd::ToggleShow()
{
    if (isVisible() || shown_) {
        hide();
        shown_ = false;
        WriteShown(false);
    } else {
        ShowChartWindow(true);
    }
}

void CChartFrameWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so a window
    // of 100 by 50 draws 99 by 49 to keep the right and bottom lines inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CChartFrameWnd::resizeEvent(QResizeEvent* event)
{
    CMyFrameWnd::resizeEvent(event);
    view_->setGeometry(kBorder, kBorder, event->size().width() - 2 * kBorder, event->size().height() - 2 * kBorder);
}
