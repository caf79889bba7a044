/*
 * Decides, from a command number and a plain state record, whether a menu item is enabled, ticked
 * or renamed, and what some settings become once a command has run. The item rules are switches
 * over the command, and a command without a case gets a default ItemState: enabled, unticked, text
 * kept. The functions keep no state between calls, so the caller fills the record afresh and
 * applies the result itself. Stream and display modes are mapped from commands in one place each,
 * which the item rules reuse for their ticks. Only the search for the pictures folder touches the
 * disk.
 */
#include "app/CommandRules.h"

#include <cstdio>
#include <filesystem>

namespace menurules {

namespace {

ItemState Enabled(bool enabled) { return {enabled, false, {}}; }
ItemState Ticked(bool checked) { return {true, checked, {}}; }

// True for modes 0 and 1, and for any other value except 2 and 3.
bool DeviceModes(int mode) { return mode != 2 && mode != 3; }

}  // namespace

// Set-up commands differ in how far the mode limits them: in mode 2 the GPS set-up is disabled
// while the AIS properties stay enabled. Tool-bar commands such as kGyroSetupButton have no case
// here and so come back enabled.
ItemState InterfaceItem(int command, const InterfaceState& s)
{
    switch (command) {
    case kGpsSetup: case kSatelliteInfo: case kGyroSetup: case kAutopilotSetup:
        return Enabled(DeviceModes(s.programMode));
    case kLargeGpsDisplay: return Ticked(s.largeGpsVisible);
    case kMagneticVariation: return Enabled(s.magVarLoaded);
    case kEchoPlot: return Ticked(s.echoPlotVisible);
    // The tick follows the pane's visibility even while the item is disabled, so a pane still open
    // after the target is deselected shows as ticked and greyed.
    case kAisActiveTarget: return {s.aisTargetSelected && s.aisPaneExists, s.aisPaneVisible, {}};
    case kLargeAisDisplay: return {s.aisTargetSelected && s.largeAisPaneExists, s.largeAisVisible, {}};
    case kAisSafetyMessage: return Ticked(s.safetyMessageVisible);
    case kAisMonitor: return Ticked(s.aisMonitorVisible);
    case kAisProperties: return Enabled(s.programMode != 3);
    case kArpaMonitor: return Ticked(s.arpaMonitorVisible);
    case kCommsSetup: return Enabled(s.programMode != 3 && s.haveSerialPorts);
    case kSmsSetup: return Enabled(s.haveSerialPorts);
    default: return {};
    }
}

// The preferred-pane button, 33217, matches neither branch and leaves preferLarge alone. From
// {true, false}, showing the small pane with 33205 gives {false, true}: the next selection opens
// the small pane. Hiding a pane also stops selections from opening one.
AisPaneFlags AfterAisPaneToggle(int command, const AisPaneFlags& before, bool nowVisible)
{
    AisPaneFlags after = before;
    if (command == kAisActiveTarget)
        after.preferLarge = false;
    else if (command == kLargeAisDisplay)
        after.preferLarge = true;
    after.openOnSelection = nowVisible;
    return after;
}

ItemState ViewItem(int command, const ViewState& s)
{
    // The position found in kToolBarItems also indexes toolBarVisible, so both must keep the same
    // order.
    for (std::size_t bar = 0; bar < kToolBarItems.size(); ++bar) {
        if (kToolBarItems[bar] != command) continue;
        if (command == kVesselToolbar) return {DeviceModes(s.programMode), s.toolBarVisible[bar], {}};
        // Unlike the vessel bar above, which keeps its tick while disabled, this item loses its
        // tick in mode 3.
        if (command == kInterfacingToolbar && s.programMode == 3) return {false, false, {}};
        return Ticked(s.toolBarVisible[bar]);
    }
    switch (command) {
    case kLargeIcons: {
        // Every bar but the replay bar counts.
        bool any = false;
        // The bound stops at index 8 of 10 because the replay bar is the last entry; a bar added
        // after it would make the replay bar count.
        for (std::size_t bar = 0; bar + 1 < kToolBarItems.size(); ++bar) any = any || s.toolBarVisible[bar];
        return any ? ItemState{true, s.largeIcons, {}} : ItemState{false, false, {}};
    }
    case kNavigationConsole: return Ticked(s.consoleVisible);
    case kRollingRoad: return Ticked(s.rollingRoadVisible);
    case kLeftRightIndicator: return Ticked(s.leftRightVisible);
    case kStatusBar: return Ticked(s.statusBar);
    case kDay: case kTwilight: case kNight: case kDayButton: case kTwilightButton: case kNightButton:
        // The optional is dereferenced unchecked, so every label of this case must also have a
        // value in DisplayModeOf.
        return Ticked(*DisplayModeOf(command) == s.displayMode);
    case kShowGridLines: return Ticked(s.showGridLines);
    // The state is shown by the text and not by a tick, and the text names the current thickness.
    case kThickGridLines: return {true, false, s.thickGridLines ? "Thick Grid Lines" : "Thin Grid Lines"};
    case kShowScaleBar: return Ticked(s.showScaleBar);
    case kChartBoundaries: return Ticked(s.chartBoundaries);
    default: return {};
    }
}

std::optional<int> DisplayModeOf(int command)
{
    switch (command) {
    case kDay: case kDayButton: return 0;
    case kTwilight: case kTwilightButton: return 1;
    case kNight: case kNightButton: return 2;
    default: return std::nullopt;
    }
}

// With hidden thick lines, the first press shows them still thick and the second makes them thin.
// No press hides them.
void ApplyThickGridLines(bool& showGridLines, bool& thickGridLines)
{
    if (showGridLines)
        thickGridLines = !thickGridLines;
    else
        showGridLines = true;
}

ItemState MeasuringItem(int command, const MeasuringState& s)
{
    switch (command) {
    case 32775: return Enabled(s.chartOpen && !s.newDividerToolActive);
    case 32776: return Enabled(s.dividers >= 1);
    // A single divider enables 32776 but not this command, which needs two; 32795 and 32796 follow
    // the same pattern for bearing lines.
    case 32777: return Enabled(s.dividers >= 2);
    case 32793: return Enabled((s.programMode == 0 || s.programMode == 1) && s.chartOpen && s.vesselActiveWithPosition);
    case 33158: return Enabled(s.programMode == 2 && s.chartOpen);
    case 32794: return Enabled(s.chartOpen);
    case 32795: return Enabled(s.bearingLines >= 1);
    case 32796: return Enabled(s.bearingLines >= 2);
    case 33081: return Ticked(s.rblGreatCircle);
    default: return {};
    }
}

ItemState ChartItem(int command, const ChartState& s)
{
    switch (command) {
    // A switch left on is not ticked when the open chart has no plans, or when no chart is open.
    case kPlans: return s.chartOpen && s.hasPlans ? ItemState{true, s.plansOn, {}} : ItemState{false, false, {}};
    case kPhotographs:
        return s.chartOpen && s.hasPhotographs ? ItemState{true, s.photographsOn, {}} : ItemState{false, false, {}};
    case kRemoveChartPack: return Enabled(!s.catalogueNamesEmpty);
    case kTemporaryNotices:
        // The text must be given here too: an empty one would leave "No NMs on this Chart"
        // standing from an earlier chart.
        if (s.chartOpen && s.hasNotices) return {true, s.noticesOn, "Display"};
        // Without notices the item says so and stays usable: the command then does nothing.
        return {true, false, "No NMs on this Chart"};
    default: return {};
    }
}

SwitchResult PressChartSwitch(bool on, bool chartHasItems)
{
    // Switching off works even if the chart has no items; only the redraw is then left out.
    if (on) return {false, false, chartHasItems};
    if (!chartHasItems) return {false, false, false};
    return {true, true, true};
}

std::string WebPageOf(int command)
{
    switch (command) {
    case kRadioWarnings: return "https://msi.admiralty.co.uk/RadioNavigationalWarnings";
    case kGermanWeather: return "https://www.dwd.de/EN/specialusers/shipping/broadcast_en/navtex_node.html";
    case kPlaNotices: return "https://www.pla.co.uk/Safety/Notices-to-Mariners";
    case kPlaRegulations: return "https://www.pla.co.uk/Safety/Regulations-and-Guidance";
    case kThamesTides: return "https://www.pla.co.uk/hydrography/tidal-predictions";
    default: return {};
    }
}

ItemState TideItem(int command, const TideState& s)
{
    // The port count decides this, not tidesLoaded, so 5 ports with no tides read "0 Tides
    // Loaded".
    const bool loaded = s.portCount > 0;
    switch (command) {
    case kTideStatus: {
        if (!loaded) return {false, false, "No Tidal Data Loaded"};
        // The longest int takes 11 characters, which with the 13 of the wording and the terminator
        // makes 25.
        char text[40];
        std::snprintf(text, sizeof text, "%d Tides Loaded", s.tidesLoaded);
        return {false, false, text};
    }
    case kStandardPorts: return loaded ? Ticked(s.standardPorts) : ItemState{false, false, {}};
    case kSecondaryPorts: return loaded ? Ticked(s.secondaryPorts) : ItemState{false, false, {}};
    case kLabelPorts: return Ticked(s.labelPorts);
    case kTideCurve: return Ticked(s.tideCurveVisible);
    case kUnderKeelClearance: return Ticked(s.clearanceOn);
    case kTideListing: return Enabled(loaded);
    case kTidalClock:
        // Without a clock or thread the item stays enabled and unticked and keeps the text it last
        // had.
        if (!s.clockExists || !s.threadExists) return {};
        return {true, s.clockVisible, s.threadRealTime ? "Real-Time Tidal Streams" : "Simulating Tidal Streams"};
    case kTidalDiamonds: case kDiamondsWithIndex: case kRealTimeStreams: case kSetAndDrift:
        // The four commands map to modes 1 to 4, so at most one is ticked, and none in mode 0.
        return Ticked(s.streamMode == StreamModeOf(command));
    default: return {};
    }
}

int StreamModeOf(int command)
{
    switch (command) {
    case kTidalDiamonds: return 1;
    case kDiamondsWithIndex: return 2;
    case kRealTimeStreams: return 3;
    case kSetAndDrift: return 4;
    default: return 0;
    }
}

StreamEffect AfterStreamMode(int mode, bool modeNowOn, bool threadExists)
{
    StreamEffect effect;
    // Modes 1 and 2 pause the thread and hide the clock whether they were just switched on or off;
    // only the boundaries depend on modeNowOn.
    if (mode == 1 || mode == 2) {
        effect.boundariesOff = modeNowOn;
        effect.pauseThread = threadExists;
        // For the other modes nothing happens without a thread, not even to the boundaries. With
        // one, switching mode 3 on gives boundariesOff and resumeThread.
        effect.hideClock = true;
    } else if (threadExists) {
        if (modeNowOn) {
            effect.boundariesOff = true;
            effect.resumeThread = true;
        } else {
            effect.pauseThread = true;
            effect.hideClock = true;
        }
    }
    return effect;
}

void TogglePortSymbols(bool& standardPorts, bool& secondaryPorts)
{
    // Worked out before either flag is written, so an unequal pair such as on and off ends with
    // both off.
    const bool on = !(standardPorts || secondaryPorts);
    standardPorts = on;
    secondaryPorts = on;
}

// The menu command flips the setting, while the two buttons set a fixed value, so pressing one
// again changes nothing.
bool RecentreAfter(int command, bool recentre)
{
    switch (command) {
    case kRecentreVessel: return !recentre;
    case kRecentreOffButton: return false;
    case kRecentreOnButton: return true;
    default: return recentre;
    }
}

std::vector<std::uint32_t> TenderSources(const std::vector<std::uint32_t>& enabledSerialPorts,
                                         std::uint32_t udpPort, std::uint32_t tcpPort)
{
    // The braces make one element of value 0; parentheses would make an empty vector. Duplicates
    // are not removed, so equal UDP and TCP ports appear twice.
    std::vector<std::uint32_t> sources{0};
    sources.insert(sources.end(), enabledSerialPorts.begin(), enabledSerialPorts.end());
    sources.push_back(udpPort);
    sources.push_back(tcpPort);
    return sources;
}

std::optional<Picture> GeneralInformationPicture(int command, const std::string& programFolder)
{
    static const char* const kTitles[] = {"Beaufort Scale", "Bouyage", "Key to Symbols",
                                          "Symbols and Abbreviations", "Tides", "Traffic Separation Schemes",
                                          "UK Shipping Forecast Areas", "Weather Service"};
    // Command 29703 gives number 1, thus "G1.TIF" and the first title; 29710 gives 8. The range
    // check must come before the title is indexed.
    const int number = command - 29702;
    if (number < 1 || number > 8) return std::nullopt;
    char file[16];
    std::snprintf(file, sizeof file, "G%d.%s", number, "TIF");
    // The folder is joined as it stands, so it must end with a separator.
    return Picture{programFolder + file, kTitles[number - 1]};
}

std::string InformationPicturesFolder(const std::string& programFolder)
{
    for (const std::string& folder : {programFolder, programFolder + "../share/quorl/"}) {
        std::error_code error;
        // G1.TIF alone stands for the whole set, and the program's own folder wins if both have
        // it. With the error_code overload, a folder that cannot be read counts as not holding the
        // file instead of throwing.
        if (std::filesystem::is_regular_file(folder + "G1.TIF", error)) return folder;
    }
    return programFolder;
}

}  // namespace menurules
