/*
 * Flattens a chart's plan panels into one list, decides whether that list needs a choice by the
 * user, and fits a chosen rectangle into a drawing area. BuildChartPlanList copies the records, so
 * the list does not depend on the chart afterwards, and PlanNumberWithoutChoice looks only at its
 * length.
 */
#include "libs/duzoduzoz/ChartPlans.h"

#include "libs/duzoduzoz/ArcsCatalogue.h"

#include <cstring>

namespace duzoduzoz {

bool BuildChartPlanList(const CArcsChart* chart, ArcsPlanArray& plans)
{
    // Cleared before the checks, so a false return also leaves no entries from an earlier call.
    plans.clear();
    if (!chart || !chart->PlanPanels) return false;
    for (int p = 0; p < chart->PlanPanelCount; ++p) {
        const ArcsPlanPanel& panel = chart->PlanPanels[p];
        if (!panel.Items) continue;
        for (int i = 0; i < panel.Count; ++i) {
            // Only this one record is left out; the first plan of each later panel is listed.
            if (p == 0 && i == 0) continue;  // the chart itself
            const ArcsPlanRecord& record = panel.Items[i];
            ARCS_PlanDef plan;
            plan.Name = TrimBlanksCopy(std::string(record.Name, strnlen(record.Name, sizeof record.Name)));
            plan.Reference = record.Reference;
            plan.Left = record.Left;
            plan.Right = record.Right;
            plan.Top = record.Top;
            plan.Bottom = record.Bottom;
            plans.push_back(std::move(plan));
        }
    }
    return true;
}

int PlanNumberWithoutChoice(const ArcsPlanArray& plans)
{
    // Counting plans rather than panels: a single panel may hold several plans, and each of
    // them must be offered.
    if (plans.empty()) return 0;
    if (plans.size() == 1) return 1;
    return -1;
}

FittedSize FitPlanRectangle(int width, int height, int clientWidth, int clientHeight)
{
    if (width <= 0 || height <= 0 || clientWidth <= 0 || clientHeight <= 0) return {};
    const long long w = width, h = height;
    long long fittedH = clientHeight;
    // The product is taken in 64 bits, as two int sizes may overflow an int. For 200 x 100 in 100
    // x 300 the full height would need a width of 600, so the branch below narrows it to 100 x 50.
    long long fittedW = fittedH * w / h;
    if (clientWidth < fittedW) {
        fittedW = clientWidth;
        fittedH = h * clientWidth / w;
    }
    // Both sides must be strictly smaller than the fitted size before the rectangle keeps its own.
    if (w < fittedW && h < fittedH) return {width, height};
    return {static_cast<int>(fittedW), static_cast<int>(fittedH)};
}

std::string ChartNumberText(const CArcsChart& chart)
{
    return TrimBlanksCopy(std::string(chart.ChartNumber, strnlen(chart.ChartNumber, sizeof chart.ChartNumber)));
}

}  // namespace duzoduzoz
