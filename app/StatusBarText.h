#pragma once
// What the status bar shows, worked out without any window: the panes' indicator texts and
// widths, the device panes of each program mode, the cursor panes and the chart scale pane.
// The bar (QuorlStatusBar.h) only puts these texts into its labels.

#include <array>
#include <string>

struct tagXY;
class CMagVar;
class CMagHdgDevnGraph;

namespace statusbar {

inline constexpr int kPaneCount = 32;

// Pane indices the program addresses by name.
enum Pane : int {
    kMessagePane = 0,
    kRawLogLabel = 2,
    kDataIcon = 3,
    kRawLogName = 4,
    kLogBookLabel = 5,
    kLogBookIcon = 6,
    kLogBookName = 7,
    kGpsLabel = 9,
    kGpsIcon = 10,
    kHeadingLabel = 11,
    kHeadingIcon = 12,
    kDepthLabel = 13,
    kDepthIcon = 14,
    kAisLabel = 15,
    kAisIcon = 16,
    kArpaLabel = 17,
    kArpaIcon = 18,
    kTenderLabel = 19,
    kTenderIcon = 20,
    kLatitude = 23,
    kLongitude = 25,
    kRange = 27,
    kBearing = 29,
    kLineMode = 30,
    kWarnings = 31,
};

// A pane as the bar is made: its first text, its width in pixels (0 for the message pane and
// the icons, which size themselves) and whether it shows an icon.
struct PaneInfo {
    const char* text;
    int width;
    bool icon;
};
const std::array<PaneInfo, kPaneCount>& PaneTable();

// The icon a device pane shows: Active while its source's data flash, Stale once the source
// has sent nothing for longer than its interval, Idle between, Blank for a device not in use.
enum class Icon { Idle, Active, Blank, Stale };

// The text and icon of each device pane (labels 9 to 19, icons 10 to 20), and whether the
// logging panes 2, 4, 5 and 7 are emptied.
struct DeviceStates {
    struct Entry {
        std::string label;
        Icon icon = Icon::Blank;
    };
    Entry gps, heading, depth, ais, arpa, tender;
    bool clearLogging = false;
    // false where a mode leaves the device panes as they are
    bool setDevices = true;
    bool setTender = true;
};
DeviceStates DeviceStatesFor(int programMode, bool gps, bool gyro, bool echoSounder, bool ais, bool arpa);

// The scale pane for a chart's zoom level (0 to 18, 9 the natural size), and without a chart.
std::string ScaleText(int zoom);
std::string NoChartText();

// The cursor panes: latitude, longitude, range, bearing and line mode.
struct CursorTexts {
    std::string latitude, longitude, range, bearing, lineMode;
};
// position nullptr: no cursor. The position is in radians (x longitude), the range in metres
// and the bearing true, in degrees; an unset range or bearing is kNoValue. The bearing is shown
// in the user's heading reference with the variation and deviation at the cursor.
CursorTexts CursorTextsFor(const tagXY* position, double rangeMetres, double bearingDegrees, CMagVar* magVar,
                           const CMagHdgDevnGraph* deviation);

}  // namespace statusbar
