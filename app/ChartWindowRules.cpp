/*
 * Turns plain facts about a chart window into its caption, the state of its menu commands and its
 * rectangle. The functions keep no state and touch no window: each answer depends on the arguments
 * and constants alone, so they can be called in any order. The two captions share one text for an
 * open chart and differ in what follows it and in what a closed chart gives. Both rectangle
 * functions keep their result inside the given area, unless that area is empty.
 */
#include "app/ChartWindowRules.h"

#include <algorithm>

#include "charts/ChartZoom.h"

namespace {

std::string ChartText(const ChartCaptionFacts& chart)
{
    std::string text = chart.label;
    if (!chart.suffix.empty()) text += " " + chart.suffix;
    return text + " - " + chart.title + "    Scale: 1:" + std::to_string(chart.scale);
}

}  // namespace

std::string ChartWindowCaption(const ChartCaptionFacts& chart)
{
    if (!chart.open) return "No Chart Selected";
    // Only flag 1 reads as WGS84; any other value gives "Unknown".
    return ChartText(chart) + "    Datum: " + (chart.datumFlag == 1 ? "WGS84" : "Unknown");
}

std::string ChartPaneCaption(const ChartCaptionFacts& chart) { return chart.open ? ChartText(chart) : std::string(); }

CommandUpdate ChartWindowCommandUpdate(int command, const ChartWindowState& s)
{
    const bool open = s.chartOpen;
    switch (command) {
    case kCmdZoomIn:
        // Level 0 is the closest zoom and kZoomLevelCount - 1 the farthest, so each command goes
        // dead at its own end.
        return {open && s.zoomLevel > 0, false};
    case kCmdZoomOut:
        return {open && s.zoomLevel < kZoomLevelCount - 1, false};
    case kCmdZoomOneToOne:
        return {open && s.zoomLevel != kUnitZoomLevel, false};
    case kCmdZoomArea:
        return {open, s.zoomAreaTool};
    case kCmdCentreOnVessel:
        return {open && !s.vesselFixed, false};
    case kCmdCentreOnTender:
        return {open && !s.vesselFixed && s.tenderHasSource, false};
    case kCmdCourseToSteer:
        return {open && s.vesselActive, false};
    case kCmdChartFixed:
        // This and the next case read one flag from opposite sides, so exactly one of the pair is
        // ticked.
        return {true, !s.vesselFixed};
    case kCmdVesselFixed:
        return {true, s.vesselFixed};
    case kCmdGoTo:
    case kCmdPrintChartWindow:
    case kCmdPrintCompleteChart:
    case kCmdProperties:
    case kCmdHighlightNotes:
        return {open, false};
    case kCmdRouteByMouse:
        return {open && s.routeDatabaseNamed, false};
    case kCmdBoundaryByMouse:
        return {open && s.boundaryDatabaseNamed, false};
    default:
        return {true, false};
    }
}

WindowRect UsableWindowRect(const WindowRect& saved, const WindowRect& available, int minimumWidth,
                            int minimumHeight)
{
    // With no area to fit into, the saved place is kept rather than squeezed to nothing.
    if (available.width <= 0 || available.height <= 0)
        return saved;
    const auto fit = [](long long want, int minimum, int most) {
        // The area wins over the minimum, which also keeps clamp's bounds in order: minimum 300 in
        // an area of 200 gives 200.
        const long long low = std::min(minimum, most);
        return static_cast<int>(std::clamp(want, low, static_cast<long long>(most)));
    };
    WindowRect usable;
    usable.width = fit(saved.width, minimumWidth, available.width);
    usable.height = fit(saved.height, minimumHeight, available.height);
    // The farthest left edge that keeps the window inside. The width is already fitted, so this is
    // never below available.left. Area 0 to 1000, width 400, saved left 900: the window moves to
    // 600.
    const long long right = static_cast<long long>(available.left) + available.width - usable.width;
    const long long bottom = static_cast<long long>(available.top) + available.height - usable.height;
    usable.left = static_cast<int>(std::clamp(static_cast<long long>(saved.left), static_cast<long long>(available.left), right));
    usable.top = static_cast<int>(std::clamp(static_cast<long long>(saved.top), static_cast<long long>(available.top), bottom));
    return usable;
}

WindowRect NewChartWindowRect(const WindowRect& area, int others)
{
    if (area.width <= 0 || area.height <= 0) return area;
    // One caption's height: each window stepped by it leaves the ones behind it a title to click.
    constexpr int kStep = 24;
    constexpr int kSteps = 8;
    WindowRect place;
    place.width = std::max(area.width * 2 / 3, std::min(kMinimumChartWindowWidth, area.width));
    place.height = std::max(area.height * 2 / 3, std::min(kMinimumChartWindowHeight, area.height));
    // Windows 0 to 7 step by 0 to 168 pixels, and the eighth starts again at 0; a negative count
    // is taken as 0.
    const int step = std::max(others, 0) % kSteps * kStep;
    // A step larger than the room left over is cut to that room, so the window stays in the area.
    place.left = area.left + std::min(step, area.width - place.width);
    place.top = area.top + std::min(step, area.height - place.height);
    return place;
}
