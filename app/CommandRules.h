#pragma once
// The enable, tick and text rules of the main frame's menu families (interface, view and display,
// charts and notices, tides, vessel) and the switches some of their commands flip, worked out
// from plain state records so that every rule is tested without a window. The frame fills a
// record from its objects when a menu is about to show and applies what comes back.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace menurules {

struct ItemState {
    bool enabled = true;
    bool checked = false;
    std::string text;  // empty: the item keeps its text
    bool operator==(const ItemState&) const = default;
};

// ---- Interface menu and the interfacing, AIS and ARPA tool bars ----
enum InterfaceCommand : int {
    kGpsSetup = 32836, kSatelliteInfo = 32837, kLargeGpsDisplay = 33219, kGyroSetup = 33201,
    kGyroSetupButton = 33196, kMagneticVariation = 33133, kEchoSounderSetup = 33343, kEchoPlot = 33347,
    kAutopilotSetup = 33203, kAutopilotSetupButton = 33200, kAisActiveTarget = 33205, kLargeAisDisplay = 33216,
    kAisPanelButton = 33217, kAisSafetyMessage = 33281, kAisMonitor = 33139, kAisProperties = 33131,
    kArpaMonitor = 33318, kArpaProperties = 33319, kCommsSetup = 32840, kSmsSetup = 33459,
};
struct InterfaceState {
    int programMode = 0;
    bool haveSerialPorts = false;
    bool magVarLoaded = false;  // at least one coefficient epoch
    bool aisTargetSelected = false;
    bool aisPaneExists = true;
    bool largeAisPaneExists = true;
    // Visibility of the panes the items toggle, by command.
    bool largeGpsVisible = false, echoPlotVisible = false, aisPaneVisible = false, largeAisVisible = false;
    bool safetyMessageVisible = false, aisMonitorVisible = false, arpaMonitorVisible = false;
};
ItemState InterfaceItem(int command, const InterfaceState& state);

// The set-up dialogs are not opened while the serial ports are being detected.
inline constexpr const char* kPortsBusyTitle = "Keelora";
inline constexpr const char* kPortsBusyText =
    "Keelora is configuring your COM ports and cannot open RS232 Setup.\n\nPlease try again shortly.";

// The AIS panes: which one the toggled command shows, which one it hides, and the flags after.
struct AisPaneFlags {
    bool preferLarge = true;       // the pane a selection opens
    bool openOnSelection = false;  // a selection opens it
};
// `command` 33205 (small), 33216 (large) or 33217 (the preferred one); `nowVisible` is the
// toggled pane's visibility after the toggle.
AisPaneFlags AfterAisPaneToggle(int command, const AisPaneFlags& before, bool nowVisible);

// ---- View and Display menus ----
enum ViewCommand : int {
    kStandardToolbar = 32870, kLoggingToolbar = 33341, kVesselToolbar = 33155, kInterfacingToolbar = 32871,
    kAisToolbar = 33207, kArpaToolbar = 33336, kNavAidsToolbar = 32872, kWrecksToolbar = 32945,
    kTideToolbar = 32938, kReplayToolbar = 33429, kLargeIcons = 33221, kNavigationConsole = 32856,
    kRollingRoad = 33413, kLeftRightIndicator = 33223, kStatusBar = 59393,
    kDay = 32797, kTwilight = 32798, kNight = 32799, kDayButton = 32790, kTwilightButton = 32791,
    kNightButton = 32792, kShowGridLines = 33122, kThickGridLines = 33124, kShowScaleBar = 33289,
    kChartBoundaries = 32010,
};
// The tool-bar items in the order of framelayout::ToolBar (standard, vessel, nav aids,
// interfacing, log, AIS, ARPA, tide, wrecks, replay).
inline constexpr std::array<int, 10> kToolBarItems = {kStandardToolbar, kVesselToolbar, kNavAidsToolbar,
                                                      kInterfacingToolbar, kLoggingToolbar, kAisToolbar,
                                                      kArpaToolbar, kTideToolbar, kWrecksToolbar, kReplayToolbar};
struct ViewState {
    int programMode = 0;
    std::array<bool, 10> toolBarVisible{};  // framelayout::ToolBar order
    bool largeIcons = false;
    bool consoleVisible = false, rollingRoadVisible = false, leftRightVisible = false;
    bool statusBar = true;
    int displayMode = 0;
    bool showGridLines = false, thickGridLines = true, showScaleBar = true;
    bool chartBoundaries = false;
};
ItemState ViewItem(int command, const ViewState& state);
// The display mode a command selects; nothing for other commands.
std::optional<int> DisplayModeOf(int command);
// "Thick Grid Lines": flips the thickness when grid lines are shown, else only shows them.
void ApplyThickGridLines(bool& showGridLines, bool& thickGridLines);

// ---- Dividers and EBL menus ----
struct MeasuringState {
    int programMode = 0;
    bool chartOpen = false;
    bool newDividerToolActive = false;
    int dividers = 0;
    int bearingLines = 0;
    bool vesselActiveWithPosition = false;
    bool rblGreatCircle = false;
};
ItemState MeasuringItem(int command, const MeasuringState& state);

// ---- Charts and NtMs menus ----
enum ChartCommand : int {
    kChartManager = 32839, kChartFolio = 32981, kChartBoundariesDialog = 33246, kPlans = 33032,
    kPhotographs = 33027, kPrintSetup = 32854, kRemoveChartPack = 33425, kFileShareService = 33405,
    kInstallNtmZip = 32993, kCurrentNtm = 33406, kTemporaryNotices = 33212, kTemporaryNoticesButton = 33073,
    kNoticeProperties = 32996, kManualNotice = 33172, kNoticeBoundary = 33214, kDailyNotices = 33402,
    kWeeklyNotices = 33401, kRadioWarnings = 33180, kGermanWeather = 33178, kPlaNotices = 33283,
    kPlaRegulations = 33285, kNavtexReceiver = 33173,
};
struct ChartState {
    bool chartOpen = false;  // in the active chart window
    bool hasPlans = false, plansOn = false;
    bool hasPhotographs = false, photographsOn = false;
    bool hasNotices = false, noticesOn = false;
    bool catalogueNamesEmpty = true;
};
ItemState ChartItem(int command, const ChartState& state);
// A plan, photograph or temporary-notice switch pressed: the switch afterwards, whether the
// chart-boundary display goes off and whether the views are redrawn.
struct SwitchResult {
    bool on = false;
    bool boundariesOff = false;
    bool redraw = false;
    bool operator==(const SwitchResult&) const = default;
};
SwitchResult PressChartSwitch(bool on, bool chartHasItems);
// The fixed web pages of the NtMs and Tides menus; empty for other commands.
std::string WebPageOf(int command);

// ---- Tides menu and tool bar ----
enum TideCommand : int {
    kTideStatus = 33099, kStandardPorts = 33096, kSecondaryPorts = 33097, kLabelPorts = 32979,
    kPortSymbolsButton = 32932, kTideCurve = 33204, kUnderKeelClearance = 33251, kTideListing = 33102,
    kThamesTides = 33287, kTidalClock = 32941, kTidalDiamonds = 32939, kDiamondsWithIndex = 32940,
    kRealTimeStreams = 32881, kSetAndDrift = 32001,
};
struct TideState {
    int portCount = 0;  // the ports of the tide list
    int tidesLoaded = 0;
    bool standardPorts = false, secondaryPorts = false, labelPorts = false;
    bool tideCurveVisible = false;
    bool clearanceOn = false;
    bool clockExists = true, threadExists = false, threadRealTime = false, clockVisible = false;
    int streamMode = 0;  // the tidal-diamond mode shown, 0 none
};
ItemState TideItem(int command, const TideState& state);
// The tidal-diamond mode a command selects (1 to 4); 0 for other commands.
int StreamModeOf(int command);
// What follows selecting a stream mode: `modeNowOn` the mode's state after the selection.
struct StreamEffect {
    bool boundariesOff = false;
    bool pauseThread = false;
    bool resumeThread = false;
    bool hideClock = false;
    bool operator==(const StreamEffect&) const = default;
};
StreamEffect AfterStreamMode(int mode, bool modeNowOn, bool threadExists);
// The tool bar's port symbols button: both port displays off when either is on, else both on.
void TogglePortSymbols(bool& standardPorts, bool& secondaryPorts);

// ---- Vessel menu, File menu ----
enum VesselCommand : int {
    kVesselProperties = 32842, kTenderTracking = 33250, kRecentreVessel = 33303, kRecentreOffButton = 33300,
    kRecentreOnButton = 33301,
};
// The recentre setting after one of the three commands.
bool RecentreAfter(int command, bool recentre);
// The sources a tender may follow: 0, each enabled serial port, the UDP port, the TCP port.
std::vector<std::uint32_t> TenderSources(const std::vector<std::uint32_t>& enabledSerialPorts,
                                         std::uint32_t udpPort, std::uint32_t tcpPort);
// The general information pictures (29703-29710): the file beside the program and its title;
// nothing for other commands.
struct Picture {
    std::string file;
    std::string title;
};
std::optional<Picture> GeneralInformationPicture(int command, const std::string& programFolder);
// Where the general information pictures are, given the program's folder: beside the program
// (the build tree, and installations of earlier versions) or, installed, in "share/quorl" beside
// the program's "bin" folder. The program's folder when neither holds them.
std::string InformationPicturesFolder(const std::string& programFolder);

}  // namespace menurules
