#pragma once
// The captions of chart windows and chart panes, and when the chart window's commands are
// offered: plain rules, worked out without a window.

#include <string>

// What a caption shows of a chart.
struct ChartCaptionFacts {
    bool open = false;
    std::string label;   // display number
    std::string suffix;  // panel suffix, often empty
    std::string title;
    int scale = 0;
    int datumFlag = 0;   // 1: WGS 84
};

// "<label>[ <suffix>] - <title>    Scale: 1:<scale>", then for a chart window
// "    Datum: WGS84" (or "Unknown"). A chart window without a chart reads "No Chart Selected"; a
// pane without one has no caption.
std::string ChartWindowCaption(const ChartCaptionFacts& chart);
std::string ChartPaneCaption(const ChartCaptionFacts& chart);

// The chart window's commands.
enum ChartWindowCommand : int {
    kCmdZoomIn = 32771,
    kCmdZoomOut = 32772,
    kCmdZoomOneToOne = 32773,
    kCmdZoomArea = 32774,
    kCmdCentreOnVessel = 32845,
    kCmdCentreOnTender = 33012,
    kCmdCourseToSteer = 32846,
    kCmdChartFixed = 32848,
    kCmdVesselFixed = 32849,
    kCmdGoTo = 15100,
    kCmdProperties = 32810,
    kCmdNewWindow = 57648,
    kCmdRouteByMouse = 32821,
    kCmdBoundaryByMouse = 32788,
    kCmdHighlightNotes = 32901,
    kCmdPrintChartWindow = 32850,
    kCmdPrintCompleteChart = 32851,
};

// The Window menu's own commands: the chart panes, the second monitor, and how the chart
// windows are arranged.
enum WindowArrangementCommand : int {
    kCmdChartPaneOne = 33465,
    kCmdChartPaneTwo = 33466,
    kCmdSecondMonitor = 33241,
    kCmdTabStyle = 33455,
    kCmdCaption = 33462,
    kCmdTileHorizontal = 57651,
    kCmdTileVertical = 57652,
};

struct ChartWindowState {
    bool chartOpen = false;
    int zoomLevel = 9;
    bool zoomAreaTool = false;
    bool vesselFixed = false;
    bool vesselActive = false;
    bool tenderHasSource = false;
    bool routeDatabaseNamed = false;
    bool boundaryDatabaseNamed = false;
};

struct CommandUpdate {
    bool enabled = true;
    bool checked = false;
};

CommandUpdate ChartWindowCommandUpdate(int command, const ChartWindowState& state);

// A window's place in pixels.
struct WindowRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowRect&) const = default;
};

// The smallest chart window that still shows a chart to work on.
inline constexpr int kMinimumChartWindowWidth = 320;
inline constexpr int kMinimumChartWindowHeight = 240;

// A saved place made usable within `available`: at least the minimum size (or the whole of a
// smaller available area), at most the available size, and moved wholly inside it. A damaged
// or empty record (no width or height) gets the minimum size at the area's corner.
WindowRect UsableWindowRect(const WindowRect& saved, const WindowRect& available, int minimumWidth,
                            int minimumHeight);

// Where a separate chart window without a place of its own opens (a new window, or one whose
// recorded place is a minimised window's icon): two thirds of the area each way, the
// `others`-th one stepped down and right from the area's corner so that each caption shows,
// and always wholly inside the area.
WindowRect NewChartWindowRect(const WindowRect& area, int others);
