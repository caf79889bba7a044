/*
 * Turns notices and casualties near the query point into hits, appended to the caller's vector
 * without clearing it. Positions are tested first against the extent and then against a pixel box.
 * A hit's index is the entry's 0-based place in its list, so skipped entries still count. Manual
 * notices go through more stages: chart filter, points or reference position, then the outline
 * tests that the caller supplies as callbacks.
 */
#include "chartview/NoticePicking.h"

#include "charts/ManualNotices.h"
#include "charts/NoticeList.h"
#include "chartview/NoticeLayers.h"
#include "tides/Casualty.h"

void PickChartNotices(const PickQueryDef& query, const CNtmList& notices, std::vector<tagSelectedChartObj>& hits)
{
    for (std::size_t n = 0; n < notices.size(); ++n) {
        const CNTM* notice = notices[n].get();
        if (!notice) continue;
        for (std::size_t p = 0; p < notice->m_points.size(); ++p) {
            const tagXY& position = notice->m_points[p];
            // Within 14 pixels on both axes.
            if (!query.InExtent(position) || !query.InBox(position, 28)) continue;
            hits.push_back({kPickChartNotice, static_cast<int>(n), static_cast<int>(p),
                            "Notice To Mariners - " + ChartNoticeLabel(notice->m_number, notice->m_year)});
            // A second position in the box would only repeat the same notice, so the search moves
            // on to the next notice.
            break;
        }
    }
}

void PickManualNotices(const PickQueryDef& query, const CManualNtmList& notices, const std::string& chartNumber,
                       const std::string& chartKey, const NoticeOutlineTestsDef& outline,
                       std::vector<tagSelectedChartObj>& hits)
{
    for (std::size_t n = 0; n < notices.size(); ++n) {
        const ManualNtmDef* notice = notices[n].get();
        // Notices not drawn on this chart are not offered either.
        if (!notice || !ManualNoticeOnChart(*notice, chartNumber, chartKey)) continue;
        const int index = static_cast<int>(n);
        const std::string label = "Manual NTM - " + notice->m_name;
        if (notice->m_points.empty()) {
            const tagXY reference{notice->m_longitude, notice->m_latitude};
            if (query.InExtent(reference) && query.InBox(reference, 64)) {
                // There is no point or segment to name here, so the notice's own index also fills
                // the sub-index.
                hits.push_back({kPickManualNotice, index, index, label});
                return;
            }
            continue;
        }
        bool pointHit = false;
        for (std::size_t p = 0; p < notice->m_points.size(); ++p) {
            const tagXY& position = notice->m_points[p];
            if (!query.InExtent(position) || !query.InBox(position, 64)) continue;
            // The sub-index stays 0-based while the label counts from 1: p = 0 gives "(Pt:1)".
            hits.push_back({kPickManualNoticePoint, index, static_cast<int>(p),
                            label + " (Pt:" + std::to_string(p + 1) + ")"});
            pointHit = true;
            break;
        }
        if (pointHit || query.pointsOnly) continue;
        // A missing line test counts as -1, a miss, so the area test still gets its turn.
        const int segment = outline.line ? outline.line(*notice) : -1;
        if (segment > 0) {
            hits.push_back({kPickManualNoticeLine, index, segment, label});
            continue;
        }
        if (outline.area && outline.area(*notice)) hits.push_back({kPickManualNotice, index, index, label});
    }
}

void PickCasualties(const PickQueryDef& query, const CCasualty& casualties, std::vector<tagSelectedChartObj>& hits)
{
    for (std::size_t c = 0; c < casualties.casualties.size(); ++c) {
        const CasualtyDef& casualty = casualties.casualties[c];
        // The 16 is the full width of the box: an offset of 7 pixels passes (14 < 16), 8 does not.
        if (!query.InExtent(casualty.predictedPosition) || !query.InBox(casualty.predictedPosition, 16)) continue;
        hits.push_back({kPickCasualty, static_cast<int>(c), -1, "Casualty - " + casualty.name});
    }
}
