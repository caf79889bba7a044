#include "app/ChartFrameWnd.h"

#include "app/ChartView.h"
#include "foundation/ConfigFile.h"
#include "foundation/SettingsSaves.h"
#include "platform/qt/Text1252.h"

#include <QResizeEvent>

namespace {

constexpr const char* kSettingsGroup = "Remote Chart Window";

}  // namespace

CChartFrameWnd::CChartFrameWnd() : view_(new CChartView) {}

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
    SetCaptionShown(false);
    SetShowCommand(kShowHide);
    const bool created = CreateFrame(mainFrame, 0, name, platform::qt::FromWindows1252(name));
    view_->Create(this, statusBar, catalogue, boundary);
    view_->setGeometry(rect());
    ApplyCaptionStyle();
    showMaximized();
    if (!shown_) hide();
    return created;
}

void CChartFrameWnd::ShowChartWindow(bool show)
{
    if (show) {
        showMaximized();
        view_->setGeometry(rect());
    } else {
        hide();
    }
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

void CChartFrameWnd::resizeEvent(QResizeEvent* event)
{
    CMyFrameWnd::resizeEvent(event);
    view_->setGeometry(0, 0, event->size().width(), event->size().height());
}
