/*
 * Opens charts for a chart window and steers its view for the own vessel. Opening by number ends
 * in the three-argument OpenChart, which leaves the loading to the base document and then brings
 * palette, view, caption and hook into line. With vessel-fixed mode at 1, one vessel method picks
 * a chart and opens it through that same path, while the other moves the centre of the chart
 * already open.
 */
#include "app/QuorlDoc.h"

#include "app/ChildFrame.h"
#include "charts/ChartCatalogue.h"
#include "charts/ChartChoice.h"
#include "chartview/QuorlView.h"
#include "foundation/DisplayMode.h"
#include "instruments/Target.h"
#include "outside/notifex/Notifex.h"

#include <QGuiApplication>

namespace {

// One hook serves all documents; setting it again replaces the former one, and an empty one is
// skipped.
std::function<void(CQuorlDoc&)> chartOpenedHook;

bool Known(const tagXY& p) { return p.x != kNoValue && p.y != kNoValue; }

}  // namespace

void CQuorlDoc::SetChartOpenedHook(std::function<void(CQuorlDoc&)> hook) { chartOpenedHook = std::move(hook); }

void CQuorlDoc::SetVesselFixed(int value)
{
    vesselFixed_ = value;
    if (value == 1) headingSector_ = chartchoice::kNoSector;
}

void CQuorlDoc::RefreshView(bool now)
{
    CGeoTIFFView* view = frame_ ? frame_->GetActiveView() : nullptr;
    if (!view) return;
    view->UpdateScrollBars();
    if (auto* quorlView = qobject_cast<CQuorlView*>(view)) {
        quorlView->Refresh(true, now);
    } else {
        // The view has no Refresh of its own here, so the chart is marked for rendering before the
        // repaint is asked for; `now` plays no part.
        m_chart.SetRerender(true);
        view->update();
    }
}

// Three arguments select the other overload, so this does not call itself.
int CQuorlDoc::OpenChart(const std::string& number, int) { return OpenChart(number, true, true); }

int CQuorlDoc::OpenChartFromCatalogue(CChartCatalogue* catalogue, const std::string& number, bool refresh, bool quiet)
{
    // The new catalogue stays in place even when the open fails.
    m_catalogue = catalogue;
    return OpenChart(number, refresh, quiet);
}

int CQuorlDoc::OpenChart(const std::string& number, bool refresh, bool quiet)
{
    // Returning here also skips the catalogue's last chart number and the hook.
    if (IsChartOpen() && GetChartNumber() == number) return kChartSuccess;

    CGeoTIFFView* view = frame_ ? frame_->GetActiveView() : nullptr;
    const int previousShape = view ? view->SetCursorShape(kCursorWait) : kCursorArrow;

    // What the window shows now, so that a chart that does not open leaves it showing.
    const bool wasOpen = IsChartOpen();
    const std::string previousPath = m_chartFilePath;
    const int previousZoom = GetZoomLevel();
    POINT previousScroll{};
    if (wasOpen) m_chart.GetRequestedScrollPosition(&previousScroll);

    const int status = CGeoTIFFDoc::OpenChart(number);
    if (status == kChartSuccess) {
        SetPaletteMode(CurrentDisplayMode);
        if (m_catalogue) m_catalogue->SetLastChartNumber(number);
        RefreshView(refresh);
        if (view) view->SetCursorShape(previousShape);
        if (auto* frame = qobject_cast<CChildFrame*>(frame_)) frame->UpdateTitle();
        if (chartOpenedHook) chartOpenedHook(*this);
        return status;
    }

    // Only a chart that the failed open closed needs reopening, by its path. The status returned
    // remains that of the first failure.
    if (wasOpen && !IsChartOpen() && OpenChartFile(previousPath) == kChartSuccess) {
        SetPaletteMode(CurrentDisplayMode);
        SetZoomLevel(previousZoom);
        SetScrollPosition(&previousScroll);
    }
    if (view) view->SetCursorShape(previousShape);
    if (!quiet) {
        ChartErrorMessage(status, number);
        RefreshView(true);
    }
    return status;
}

int CQuorlDoc::SelectChartForVessel(const CTarget& vessel)
{
    if (!IsChartOpen() || vesselFixed_ != 1 || !m_catalogue || !Known(vessel.position)) return 0;
    const tagXY& end = vessel.coursePredictorEnd;
    const tagXY& ahead = Known(end) ? end : vessel.position;
    const double position[2] = {vessel.position.x, vessel.position.y};
    const double lookAhead[2] = {ahead.x, ahead.y};
    const std::string number = chartchoice::ChartForVessel(*m_catalogue, position, lookAhead);
    if (number.empty()) return 0;
    return OpenChart(number, true, true);
}

void CQuorlDoc::UpdateHeadingSectorView(const CTarget& vessel)
{
    if (vesselFixed_ != 1) return;
    // The sector is updated even with no chart open or position known. A negative course counts as
    // 0.
    headingSector_ = chartchoice::NextHeadingSector(headingSector_, vessel.cog < 0 ? 0.0 : vessel.cog);
    if (!IsChartOpen() || !Known(vessel.position)) return;
    const double position[2] = {vessel.position.x, vessel.position.y};
    POINT point{};
    if (GeoToScreen(position, &point, 0) != kChartSuccess) return;
    const ChartRect* window = GetViewRect();
    // The shift is made in screen pixels, then converted back to a position: a sixth of 600 pixels
    // is 100 at whatever zoom.
    point = chartchoice::AheadOfVessel(point, headingSector_, window->right - window->left, window->bottom - window->top);
    double centre[2] = {0, 0};
    if (ScreenToGeo(&point, centre) != kChartSuccess) return;
    CentreOn(centre);
    RefreshView(true);
}
