// The main frame's chart windows: the program's own document and frame for each, reopening
// them at start and recording them at shut-down, the scale pane, vessel-fixed windows
// following the vessel, the chart panes and the second-monitor window.
#include "app/MainFrame.h"

#include "app/ChartFrameWnd.h"
#include "app/ChartView.h"
#include "app/ChartWindowRules.h"
#include "app/ChartWndCfg.h"
#include "app/ChildFrame.h"
#include "app/QuorlDoc.h"
#include "app/QuorlPane.h"
#include "app/QuorlStatusBar.h"
#include "charts/ChartCatalogue.h"
#include "charts/qt/ChartWindows.h"
#include "chartview/QuorlView.h"
#include "controls/MainWindow.h"
#include "controls/MonitorHelpers.h"
#include "outside/dodi/Dodi.h"

#include <QMdiArea>
#include <QRect>

namespace {

CMainFrame* TheMainFrame() { return dynamic_cast<CMainFrame*>(GetMainWindow()); }

std::unique_ptr<CGeoTIFFDoc> MakeDocument() { return std::make_unique<CQuorlDoc>(); }

CGeoTIFFChildFrm* MakeFrame(CGeoTIFFDoc* document)
{
    auto* frame = new CChildFrame;
    if (auto* doc = dynamic_cast<CQuorlDoc*>(document)) doc->SetFrame(frame);
    return frame;
}

void ChartOpened(CGeoTIFFDoc& document)
{
    CMainFrame* frame = TheMainFrame();
    if (!frame || !document.IsChartOpen()) return;
    frame->UpdateScalePane();
    POINT scroll{};
    document.m_chart.GetRequestedScrollPosition(&scroll);
    frame->OpenRemoteChart(document.GetChartNumber(), scroll.x, scroll.y, document.GetZoomLevel());
}

void WindowOpened(CGeoTIFFChildFrm* window)
{
    if (auto* frame = qobject_cast<CChildFrame*>(window)) frame->UpdateTitle();
    if (window->GetDocument()) ChartOpened(*window->GetDocument());
    // A new window is shown whole from the first: the area alone would give a separate one
    // no more than a caption's size in its corner.
    CMainFrame* frame = TheMainFrame();
    if (!frame || window->mdiArea() != frame->MdiArea()) return;
    QMdiArea* area = frame->MdiArea();
    const QRect rect = area->viewport()->rect();
    if (area->viewMode() == QMdiArea::SubWindowView && !window->isMaximized() && rect.isValid()) {
        const WindowRect place = NewChartWindowRect({rect.x(), rect.y(), rect.width(), rect.height()},
                                                    static_cast<int>(area->subWindowList().size()) - 1);
        window->setGeometry(place.left, place.top, place.width, place.height);
    }
    frame->KeepChartWindowsUsable();
}

}  // namespace

void UseQuorlChartWindows()
{
    SetChartWindowFactories(MakeDocument, MakeFrame, WindowOpened);
    CQuorlDoc::SetChartOpenedHook([](CQuorlDoc& document) { ChartOpened(document); });
}

bool CMainFrame::RestoreChartWindows()
{
    return ReopenChartWindows() || OfferChartList();
}

bool CMainFrame::ReopenChartWindows()
{
    CChartWndCfg config;
    config.Load();
    const bool reopened = config.Restore(mdiArea_, catalogue_.get());
    // Whatever the files held, the start shows each window whole, tabs or separate.
    KeepChartWindowsUsable();
    return reopened;
}

bool CMainFrame::OfferChartList()
{
    if (!catalogue_ || catalogue_->IsEmpty()) return false;
    std::string number;
    int index = 0;
    if (!DoChartList(number, index, catalogue_.get(), &chartBoundary_, this)) return false;
    return OpenChartWindow(mdiArea_, catalogue_.get(), number) != nullptr;
}

bool CMainFrame::SaveChartWindows()
{
    CChartWndCfg config;
    config.Capture(mdiArea_);
    const bool saved = config.Save();
    // The same windows as fixed-size records, for the tools that read them; none deletes the file.
    const bool recorded = SaveOpenCharts(config.Windows()) == 1;
    return saved && recorded;
}

void CMainFrame::UpdateScalePane()
{
    CChildFrame* frame = GetActiveChartFrame();
    if (frame && frame->GetDocument()->IsChartOpen())
        statusBar_->SetScalePane(frame->GetDocument()->GetZoomLevel());
    else
        statusBar_->ClearScalePane();
    // Whenever the chart in front or its chart changes, so may its plans, photographs and notices.
    UpdateChartToolButtons();
}

CChildFrame* CMainFrame::GetActiveChartFrame() const
{
    auto* frame = qobject_cast<CChildFrame*>(mdiArea_->activeSubWindow());
    if (!frame) frame = qobject_cast<CChildFrame*>(mdiArea_->currentSubWindow());
    return frame && frame->GetDocument() ? frame : nullptr;
}

CQuorlPane* CMainFrame::GetChartPane(int which) const
{
    const int pane = which == 0 ? framelayout::kChartPaneOne : framelayout::kChartPaneTwo;
    return qobject_cast<CQuorlPane*>(panes_[pane]);
}

void CMainFrame::OpenRemoteChart(const std::string& number, int scrollX, int scrollY, int zoomLevel)
{
    if (!remoteChart_) return;
    CChartView* view = remoteChart_->GetChartView();
    if (!view->IsChartOpen() || view->GetChartNumber() != number) view->OpenChart(number);
    view->SetView(scrollX, scrollY, zoomLevel);
}

void CMainFrame::CreateRemoteChartWindow()
{
    if (GetMonitorCount() <= 1) return;
    remoteChart_ = std::make_unique<CChartFrameWnd>();
    remoteChart_->Create(this, "Remote", statusBar_, catalogue_.get(), &chartBoundary_);
    // It follows the scrolling and zooming of the chart window in front.
    CQuorlView::SetRemoteChartHook([this](int x, int y, int zoomLevel) {
        CChildFrame* frame = GetActiveChartFrame();
        if (!remoteChart_ || !frame || !frame->GetDocument()->IsChartOpen()) return;
        CGeoTIFFDoc* doc = frame->GetDocument();
        POINT scroll{};
        doc->GetScrollPosition(&scroll);
        if (scroll.x != x || scroll.y != y || doc->GetZoomLevel() != zoomLevel) return;
        CChartView* view = remoteChart_->GetChartView();
        POINT shown{};
        view->Chart().GetScrollPosition(&shown);
        if (view->GetChartNumber() == doc->GetChartNumber() && shown.x == x && shown.y == y &&
            view->Chart().GetZoomLevel() == zoomLevel)
            return;
        OpenRemoteChart(doc->GetChartNumber(), x, y, zoomLevel);
    });
}

void CMainFrame::FollowVessel()
{
    for (QMdiSubWindow* window : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        auto* frame = qobject_cast<CChildFrame*>(window);
        CQuorlDoc* doc = frame ? frame->GetQuorlDoc() : nullptr;
        if (!doc || doc->IsVesselFixed() != 1) continue;
        doc->SelectChartForVessel(vessel_);
        doc->UpdateHeadingSectorView(vessel_);
    }
}
