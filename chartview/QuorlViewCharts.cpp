// The chart view's choice of charts from lists: the Go To command, the chart favourites or a
// folio, the charts available at a point, and centring on a chosen AIS target; and what the
// view tells the frame afterwards (controls pane, scale pane).

#include "charts/ChartCatalogue.h"
#include "charts/ChartFavourites.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "chartview/ChartMenuChoices.h"
#include "chartview/QuorlView.h"
#include "foundation/NotAvailable.h"
#include "foundation/RegisteredMessages.h"
#include "instruments/Ais.h"
#include "outside/dodi/Dodi.h"
#include "platform/qt/MessagePosting.h"

namespace {

CQuorlView::ChartListChooser chartListChooser;

}  // namespace

// The single set of links lives in a function-local static, built at the first call and shared by
// every chart view. It is handed out by reference, so the frame can fill it in, and the methods
// here test each link before using it.
ChartViewLinksDef& CQuorlView::Links()
{
    static ChartViewLinksDef links;
    return links;
}

void CQuorlView::SetChartListChooser(ChartListChooser chooser) { chartListChooser = std::move(chooser); }

// A connected link is called directly, before this returns. Without one, the message is only
// posted to the top-level window, so the update comes later.
void CQuorlView::PostControlsUpdate()
{
    if (Links().controlsUpdate)
        Links().controlsUpdate();
    else
        platform::qt::PostRegisteredMessage(window(), UM_CONTROLS_UPDATE, 0, 0);
}

void CQuorlView::UpdateScalePane()
{
    if (Links().scalePaneUpdate) Links().scalePaneUpdate();
}

// `number` carries the open chart's number in and the chosen one out. The scale the built-in list
// also returns is dropped, as callers open by number alone.
bool CQuorlView::ChooseChart(const std::string& title, std::string& number, const std::vector<CCatalogueEntry*>& entries)
{
    if (chartListChooser) return chartListChooser(title, number, entries);
    int scale = 0;
    return DoChartOnlyList(title, number, scale, entries, ChartOutlineSettings(), this);
}

void CQuorlView::OnGoTo()
{
    // The tool ends before the checks below, so the command cancels it even when no chart is open.
    CancelTool();
    if (!ChartReady() || !Links().positionEntry) return;
    tagXY start{kNoValue, kNoValue};
    // One missing coordinate is enough to reject the remembered position. If the window centre
    // cannot be had either, the entry starts with both values at kNoValue.
    if (rememberedPosition_ && rememberedPosition_->x != kNoValue && rememberedPosition_->y != kNoValue) {
        start = *rememberedPosition_;
    } else {
        double centre[2] = {0, 0};
        if (GetDocument()->m_chart.GetCentrePosition(centre) == 1) start = {centre[0], centre[1]};
    }
    if (const std::optional<tagXY> entered = Links().positionEntry(start)) GoToPosition(*entered);
}

void CQuorlView::SelectChartFromFolio(const std::string& folioName, const QPoint* point)
{
    CGeoTIFFDoc* document = GetDocument();
    CChartFavourites* favourites = Links().favourites;
    if (!ChartReady() || !favourites || !document->m_catalogue) return;
    std::optional<tagXY> centre;
    tagXY here;
    // A point off the chart's coverage leaves `centre` empty, and the chosen chart then opens
    // without being centred.
    if (point && PositionAt(*point, here, true)) centre = here;
    std::vector<CCatalogueEntry*> entries;
    document->m_catalogue->FindChartsByName(*favourites, entries);
    if (entries.empty()) return;
    std::string number = document->GetChartNumber();
    if (!ChooseChart(FolioChooserTitle(folioName), number, entries)) return;
    OpenChartAt(number, centre, true);
}

void CQuorlView::ShowChartsAvailable(const QPoint& point)
{
    tagXY here;
    // Coverage is not required here, so a point beyond the chart's edge can still offer the charts
    // that lie there.
    if (PositionAt(point, here, false)) ShowChartsAt(here, "Charts Available");
}

void CQuorlView::ShowChartsAt(const tagXY& position, const std::string& title)
{
    CGeoTIFFDoc* document = GetDocument();
    if (!ChartReady() || !document->m_catalogue) return;
    std::vector<CCatalogueEntry*> entries;
    const double p[2] = {position.x, position.y};
    document->m_catalogue->FindChartsAt(p, entries);
    if (entries.empty()) return;
    std::string number = document->GetChartNumber();
    if (!ChooseChart(title, number, entries)) return;
    OpenChartAt(number, std::optional<tagXY>(position), false);
}

void CQuorlView::CentreOnAisTarget()
{
    CAis* ais = Links().ais;
    if (!ChartReady() || !ais) return;
    const std::vector<std::string> names = AisTargetChooserNames(*ais);
    if (names.empty()) return;
    const std::optional<int> chosen = ChooseFromList("Select Target To Centre On", names);
    // The chosen row, counted from 0, is used unchanged as the target index: the third name asks
    // for GetTarget(2). The names must therefore stay in the list's own order with none left out.
    // The target is fetched only after the chooser closes, and a null one ends the command.
    const CAisTarget* target = chosen ? ais->GetTarget(*chosen) : nullptr;
    if (!target) return;
    const double p[2] = {target->position.x, target->position.y};
    GetDocument()->m_chart.CentreOn(p);
    RedrawThis();
}
