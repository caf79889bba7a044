#pragma once
// A chart's plans: the pieces of the chart held as rectangles of its panel image, listed for
// the plan sheet and the plan selector, and the fitting of a rectangle into a drawing area.

#include "libs/duzoduzoz/ArcsChart.h"
#include "libs/duzoduzoz/Export.h"

#include <cstdint>
#include <string>
#include <vector>

namespace duzoduzoz {

struct ARCS_PlanDef {
    std::string Name;  // without leading and trailing blanks
    std::int32_t Reference = 0;
    std::int32_t Left = 0;
    std::int32_t Right = 0;
    std::int32_t Top = 0;
    std::int32_t Bottom = 0;
};

using ArcsPlanArray = std::vector<ARCS_PlanDef>;

// Every plan of every plan panel in order, except the first plan of the first panel (the
// chart itself). False, with the array empty, when the chart has no plan list.
DUZODUZOZ_EXPORT bool BuildChartPlanList(const CArcsChart* chart, ArcsPlanArray& plans);

// What GetChartPlanNo decides before any dialog: the plan number to return at once, or -1
// when the user must choose from the list. No plans gives 0, one plan gives 1.
int PlanNumberWithoutChoice(const ArcsPlanArray& plans);

// A rectangle of `width` x `height` source pixels fitted into a client area: as high as the
// area with its shape kept, narrowed to the area's width when needed, and at its own size when
// it is smaller both ways. Empty (0 x 0) when the rectangle has no width or height.
struct FittedSize {
    int width = 0;
    int height = 0;
};
FittedSize FitPlanRectangle(int width, int height, int clientWidth, int clientHeight);

// The chart number without leading and trailing blanks.
std::string ChartNumberText(const CArcsChart& chart);

}  // namespace duzoduzoz
