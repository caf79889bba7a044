#pragma once
// The main frame's tool bars and panes as tables, and the rules that show and hide tool bars
// and buttons by program mode; no window is needed to work them out.

#include <array>
#include <cstdint>
#include <optional>

namespace framelayout {

// The ten tool bars in creation order.
enum ToolBar : int { kStandard, kVessel, kNavAids, kInterfacing, kLog, kAis, kArpa, kTide, kWreck, kReplay, kToolBarCount };

struct ToolBarInfo {
    int resource;
    const char* title;      // window title
    const char* layoutKey;  // key of its line in "ToolBars"
};
const std::array<ToolBarInfo, kToolBarCount>& ToolBarTable();

// Docking sides of a pane.
enum class Sides { LeftRight, TopBottom, Any };

// The fourteen panes in creation order.
enum Pane : int {
    kConsolePane, kAisPane, kAisTargetsPane, kLargeAisPane, kLargeGpsPane, kLeftRightPane, kReplayPane,
    kChartPaneOne, kChartPaneTwo, kRollingRoadPane, kSafetyMessagePane, kArpaTargetsPane, kTideCurvePane,
    kEchoSounderPane, kPaneCount
};

struct PaneInfo {
    std::uint32_t id;
    const char* title;
    Sides sides;
    bool required;  // window creation fails without it
};
const std::array<PaneInfo, kPaneCount>& PaneTable();

// Commands whose buttons the mode rules show and hide.
inline constexpr int kAisBaseStationCommand = 33146;
inline constexpr int kBaseStationBearingCommands[] = {33304, 33158};
inline constexpr int kSerialSetupCommand = 32840;
inline constexpr int kAutopilotSetupCommand = 33200;
inline constexpr int kExportToStickCommand = 33329;
inline constexpr int kLogBookPropertiesCommand = 33330;
inline constexpr int kLogNoteCommand = 33322;
inline constexpr int kRawLogStopCommand = 19700;
inline constexpr int kRawLogStartCommand = 19701;

// What a mode change does: each tool bar shown, hidden or left as it is, and the buttons.
struct ModeRules {
    std::array<std::optional<bool>, kToolBarCount> showBar{};
    std::optional<bool> showBaseStationButtons;  // nothing: left as they are
    bool showSerialButtons = true;
};
// `wreckBarWanted`: the first wreck list holds a wreck and is not busy.
ModeRules ToolBarsForMode(int programMode, bool haveSerialPorts, bool wreckBarWanted);

// The Log tool bar's buttons.
struct LogBarRules {
    bool showExportToStick;
    bool showLogNote;
    bool showRawLogStop;   // logging on
    bool showRawLogStart;  // logging off
};
LogBarRules LogToolBarFor(int programMode, bool haveRemovableDrive, bool rawLogging);

// The lines of "ToolBars", in order: ten flags for the tool bars by layout key (the Replay bar
// has its own line at the end), then the status bar and the console.
enum LayoutLine : int {
    kLayoutStandard, kLayoutVessel, kLayoutNavAids, kLayoutInterfacing, kLayoutAis, kLayoutArpa, kLayoutTide,
    kLayoutWreck, kLayoutLog, kLayoutStatusBar, kLayoutConsole, kLayoutReplay, kLayoutLineCount
};
struct LayoutLineInfo {
    const char* key;
    int toolBar;  // -1 for the status bar and the console
};
const std::array<LayoutLineInfo, kLayoutLineCount>& LayoutLines();

// Reads "ToolBars": nothing without a file; a missing line reads as hidden.
std::optional<std::array<bool, kLayoutLineCount>> LoadToolBarLayout();
[[nodiscard]] bool SaveToolBarLayout(const std::array<bool, kLayoutLineCount>& shown);

}  // namespace framelayout
