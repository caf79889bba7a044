#include "app/ChartWndCfg.h"

#include "app/ChartWindowRules.h"

#include "charts/ChartCatalogue.h"
#include "charts/ChartZoom.h"
#include "charts/qt/ChartWindows.h"
#include "charts/qt/GeoTIFFChildFrm.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "charts/qt/GeoTIFFView.h"
#include "chartview/QuorlView.h"
#include "controls/WindowPlacement.h"

#include <QMdiArea>

#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// A window larger than this (pixels) is not taken from a file: the record is damaged.
constexpr int kLargestWindow = 100000;

void RefreshFrame(CGeoTIFFChildFrm* frame, bool secondPass)
{
    CGeoTIFFView* view = frame->GetActiveView();
    if (!view) return;
    view->UpdateScrollBars();
    if (auto* quorlView = qobject_cast<CQuorlView*>(view)) {
        quorlView->Refresh(true, true);
        if (secondPass) quorlView->Refresh(false, true);
    } else {
        frame->GetDocument()->m_chart.SetRerender(true);
        view->update();
    }
}

}  // namespace

ChartWindowConfig CChartWndCfg::Record(CGeoTIFFChildFrm* frame)
{
    ChartWindowConfig c;
    CGeoTIFFDoc* doc = frame->GetDocument();
    c.number = doc->GetChartNumber();
    c.zoomLevel = doc->GetZoomLevel();
    POINT scroll{};
    // What the window was asked to show: a window behind a tab has not drawn it yet.
    doc->m_chart.GetRequestedScrollPosition(&scroll);
    c.scrollX = scroll.x;
    c.scrollY = scroll.y;
    c.length = 44;
    c.flags = 0;
    c.showCommand = frame->isMaximized() ? kShowMaximised : frame->isMinimized() ? kShowMinimised : kShowNormal;
    // The window's own place, which it returns to from the area or the icon.
    const QRect rect = frame->NormalPlace();
    c.minimisedX = c.minimisedY = c.maximisedX = c.maximisedY = -1;
    c.left = rect.left();
    c.top = rect.top();
    c.right = rect.left() + rect.width();
    c.bottom = rect.top() + rect.height();
    return c;
}

void CChartWndCfg::ApplyPlacement(CGeoTIFFChildFrm* frame, const ChartWindowConfig& c)
{
    // Tabs show every window whole: a place recorded while the windows were separate (or by
    // earlier versions, which kept tabs on whatever the last run chose) is not forced on a tab.
    if (frame->mdiArea() && frame->mdiArea()->viewMode() == QMdiArea::TabbedView) return;
    const bool minimised = IsMinimisedShowCommand(c.showCommand);
    const long long width = static_cast<long long>(c.right) - c.left;
    const long long height = static_cast<long long>(c.bottom) - c.top;
    const QRect area = frame->mdiArea() ? frame->mdiArea()->viewport()->rect() : QRect();
    const WindowRect areaRect{area.x(), area.y(), area.width(), area.height()};
    WindowRect place{0, 0, 0, 0};
    if (width > 0 && height > 0 && width <= kLargestWindow && height <= kLargestWindow &&
        c.left > -kLargestWindow && c.top > -kLargestWindow && c.left < kLargestWindow && c.top < kLargestWindow)
        place = {c.left, c.top, static_cast<int>(width), static_cast<int>(height)};
    else
        place = {frame->x(), frame->y(), frame->width(), frame->height()};
    // Earlier versions recorded a minimised window's icon as its place: it has none of its own,
    // and opens where a new window would.
    if (minimised && area.isValid() && (place.width < kMinimumChartWindowWidth || place.height < kMinimumChartWindowHeight))
        place = NewChartWindowRect(areaRect, static_cast<int>(frame->mdiArea()->subWindowList().size()) - 1);
    // Never smaller than a usable window, never outside the chart area: a window left as a
    // tiny bar or off the screen by the last run comes back where it can be worked with.
    if (area.width() > 0 && area.height() > 0)
        place = UsableWindowRect(place, areaRect, kMinimumChartWindowWidth, kMinimumChartWindowHeight);
    const QRect normal = place.width > 0 && place.height > 0 ? QRect(place.left, place.top, place.width, place.height)
                                                             : QRect();
    frame->ShowPlaced(normal, c.showCommand == kShowMaximised, minimised);
}

bool CChartWndCfg::IsMinimisedShowCommand(std::uint32_t command)
{
    // Minimised, minimise, minimised without activation: all leave the window an icon.
    return command == kShowMinimised || command == 6 || command == 7;
}

bool CChartWndCfg::Capture(QMdiArea* area)
{
    windows_.clear();
    if (!area) return false;
    for (QMdiSubWindow* window : area->subWindowList(QMdiArea::CreationOrder)) {
        auto* frame = qobject_cast<CGeoTIFFChildFrm*>(window);
        if (frame && frame->GetDocument() && frame->GetDocument()->IsChartOpen()) windows_.push_back(Record(frame));
    }
    return !windows_.empty();
}

bool CChartWndCfg::Save() const { return SaveChartWindowConfigs(ChartWindowConfigPath(), windows_); }

bool CChartWndCfg::Load()
{
    std::vector<ChartWindowConfig> start = LoadStartChartWindows();
    windows_.insert(windows_.end(), start.begin(), start.end());
    return !start.empty();
}

bool CChartWndCfg::Restore(QMdiArea* area, CChartCatalogue* catalogue)
{
    if (!catalogue) return false;
    int reopened = 0;
    // Every window opens at its own place first; the maximised and minimised states come after
    // all are open, the maximised window last and so in front: a window opened after a
    // maximised one would be maximised in its stead, and the maximised one left at the area's size.
    std::vector<std::pair<CGeoTIFFChildFrm*, const ChartWindowConfig*>> placed;
    for (const ChartWindowConfig& c : windows_) {
        int scale = 0;
        if (c.number.empty() || !catalogue->GetChartScale(c.number, scale)) continue;
        CGeoTIFFChildFrm* frame = OpenChartWindow(area, catalogue, c.number, nullptr, true);
        if (!frame) continue;
        CGeoTIFFDoc* doc = frame->GetDocument();
        if (IsZoomLevel(c.zoomLevel)) doc->SetZoomLevel(c.zoomLevel);
        CGeoTIFFView* view = frame->GetActiveView();
        const int previousShape = view ? view->SetCursorShape(kCursorWait) : kCursorArrow;
        ChartWindowConfig normal = c;
        normal.showCommand = kShowNormal;
        ApplyPlacement(frame, IsMinimisedShowCommand(c.showCommand) ? c : normal);
        if (c.scrollX != INT_MAX && c.scrollY != INT_MAX) {
            const POINT scroll{c.scrollX, c.scrollY};
            doc->SetScrollPosition(&scroll);
        }
        RefreshFrame(frame, false);
        if (view) view->SetCursorShape(previousShape);
        placed.emplace_back(frame, &c);
        ++reopened;
    }
    for (const auto& [frame, c] : placed)
        if (c->showCommand == kShowMaximised) {
            if (area) area->setActiveSubWindow(frame);
            ApplyPlacement(frame, *c);
        }
    if (reopened > 0) return true;

    int scale = 0;
    const std::string smallest = catalogue->GetSmallestScaleChart(scale);
    if (smallest.empty()) return false;
    CGeoTIFFChildFrm* frame = OpenChartWindow(area, catalogue, smallest, nullptr, true);
    if (!frame) return false;
    frame->GetDocument()->SetZoomLevel(kUnitZoomLevel);
    RefreshFrame(frame, true);
    return true;
}
