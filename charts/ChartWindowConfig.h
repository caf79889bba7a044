#pragma once
// The chart windows a shut-down leaves open, and the start that brings them back: for each
// window its chart, zoom level, scroll position and window placement.
//
// They are kept in one store, the text file "Chart_Configure.INI" in the settings folder, one
// line a window in window order, fields separated by commas (CDelimitedText rules), each line
// ending in CR LF:
//   chart number, zoom level, scroll x, scroll y, placement length, flags, show command,
//   minimised x, minimised y, maximised x, maximised y,
//   normal rectangle top, left, bottom, right (this order, as files of earlier versions have it).
// An empty field reads as "not set": -1 for the placement's length, flags and show command,
// the largest int for the others.
//
// Beside it, at shut-down, the same facts go as fixed-size records to "<module name>.CFG",
// which is deleted when no chart window is open. The program itself never reads that file: an
// old one cannot bring back the windows of another run.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ChartWindowConfig {
    std::string number;
    int zoomLevel = 9;
    int scrollX = 0;
    int scrollY = 0;
    // The platform's window-placement record of the window's frame.
    int length = 44;
    int flags = 0;
    int showCommand = 1;
    int minimisedX = -1;
    int minimisedY = -1;
    int maximisedX = -1;
    int maximisedY = -1;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const ChartWindowConfig&, const ChartWindowConfig&) = default;
};

// The most windows a start reopens, and the most bytes either store may hold: a damaged or
// doctored store naming thousands of windows would otherwise stall every start while they open.
// The first windows of the store are the ones reopened; a larger store is refused whole, said
// by name, and not written over.
inline constexpr std::size_t kMostChartWindows = 64;
inline constexpr std::size_t kLargestChartWindowStore = 1u << 20;

// The size of one record of the open-charts file.
inline constexpr std::size_t kOpenChartRecordSize = 92;

// One line of the configuration file, CR LF included.
std::string FormatChartWindowLine(const ChartWindowConfig& config);
// The fields of one line (a line end is allowed); missing fields read as not set.
ChartWindowConfig ParseChartWindowLine(std::string_view line);

// "Chart_Configure.INI" in the settings folder, and "<module name>.CFG" beside it.
std::string ChartWindowConfigPath();
std::string OpenChartRecordsPath();

// Writes the lines in order, replacing the file whole (an earlier file survives a failed or
// interrupted save). No windows write an empty file. False when the file could not be written.
[[nodiscard]] bool SaveChartWindowConfigs(const std::string& path, const std::vector<ChartWindowConfig>& configs);
// Appends the windows of the file (blank lines are skipped). False when the file is missing or
// holds no window.
bool LoadChartWindowConfigs(const std::string& path, std::vector<ChartWindowConfig>& configs);

// One record of the open-charts file, 92 bytes, little-endian: the chart number as
// NUL-terminated text in the first 36 bytes (a longer number is cut to 35 characters), then zoom
// level, scroll x and y and the eleven placement values (length, flags, show command, minimised
// x, y, maximised x, y, normal left, top, right, bottom), 32 bits each.
std::string FormatOpenChartRecord(const ChartWindowConfig& config);
// Writes the open-charts file with one record a window, in order, replacing it whole; with no
// window the file is deleted (a folder of its name is left alone). 1, -11 when the file could
// not be written, -19 when the old one could not be deleted; each failure is noted with its
// reason (platform::FailedSaveRecord).
[[nodiscard]] int SaveOpenCharts(const std::vector<ChartWindowConfig>& configs);

// The windows the start reopens: those of the configuration file (none without one).
std::vector<ChartWindowConfig> LoadStartChartWindows();
