/*
 * Picks one chart from a list of catalogue entries by comparing scale numbers in a single pass,
 * keeping the index of the best so far. The three choosers differ in which charts they admit and
 * in how they settle ties.
 */
#include "chartview/ChartChoice.h"

#include <cstdlib>

#include "charts/ChartCatalogue.h"
#include "foundation/DateTimeText.h"

int SecondDateYear(const CCatalogueEntry& entry)
{
    if (entry.m_secondDate.size() < 8) return 0;
    int dayOfYear = 0, year = 0;
    if (!ParseDateToDayOfYear(entry.m_secondDate, 0, dayOfYear, year)) return 0;
    return year;
}

int ChooseScaleStepChart(const std::vector<const CCatalogueEntry*>& charts, const std::string& currentNumber,
                         int currentScale, bool moreDetail)
{
    int best = -1;
    for (int i = 0; i < static_cast<int>(charts.size()); ++i) {
        const CCatalogueEntry& c = *charts[i];
        if (c.m_number == currentNumber) continue;
        if (moreDetail ? c.m_scale >= currentScale : c.m_scale <= currentScale) continue;
        if (best < 0) {
            best = i;
            continue;
        }
        const CCatalogueEntry& b = *charts[best];
        const bool nearer = moreDetail ? c.m_scale > b.m_scale : c.m_scale < b.m_scale;
        // The strict comparisons leave the earlier chart in place on a full tie. Scaling in from
        // 75000 with 25000 and then 50000 listed, the second replaces the first, being the smaller
        // step.
        if (nearer || (c.m_scale == b.m_scale && SecondDateYear(c) > SecondDateYear(b))) best = i;
    }
    return best;
}

int ChooseGoToChart(const std::vector<const CCatalogueEntry*>& charts, int currentScale)
{
    if (charts.empty()) return -1;
    if (charts.size() == 1 || currentScale == 0) return 0;
    int best = 0;
    for (int i = 0; i < static_cast<int>(charts.size()); ++i) {
        // An exact match ends the search at once, so the first chart of that scale wins.
        if (charts[i]->m_scale == currentScale) return i;
        if (std::abs(charts[i]->m_scale - currentScale) < std::abs(charts[best]->m_scale - currentScale)) best = i;
    }
    return best;
}

int ChooseAdjoiningChart(const std::vector<const CCatalogueEntry*>& charts, int currentScale)
{
    // Here `<=` lets a later chart replace an equally distant one.
    int best = -1;
    for (int i = 0; i < static_cast<int>(charts.size()); ++i)
        if (best < 0 || std::abs(charts[i]->m_scale - currentScale) <= std::abs(charts[best]->m_scale - currentScale))
            best = i;
    return best;
}
