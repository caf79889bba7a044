/*
 * Answers which tool bars, buttons and panes the main frame has and shows, from constant tables
 * and from the program mode, without touching a widget. The tables are indexed by the header's
 * enums, so a row's place is its identity. The mode rules come back as values for the caller to
 * apply. The saved layout is written and read in the order of LayoutLines(), which is not the
 * order of the bars.
 */
#include "app/FrameLayout.h"

#include "foundation/ConfigFile.h"
#include "foundation/ProgramOptions.h"

namespace framelayout {

const std::array<ToolBarInfo, kToolBarCount>& ToolBarTable()
{
    // Row n belongs to the bar with enum value n: row 4 is the Log bar because kLog is 4. Moving a
    // row without its enumerator gives bars each other's titles and keys.
    static const std::array<ToolBarInfo, kToolBarCount> table = {{
        {19600, "Standard Toolbar", "Standard"},
        {19607, "Vessel Toolbar", "Vessel"},
        {19601, "Nav Aids Toolbar", "NavAids"},
        {19603, "Interfacing Toolbar", "Interfacing"},
        {19608, "Log Toolbar", "Log"},
        {19602, "AIS Toolbar", "AIS"},
        {19605, "ARPA Toolbar", "ARPA"},
        {19606, "Tide Toolbar", "Tide"},
        {19604, "Wreck Toolbar", "Wreck"},
        {19609, "Replay Toolbar", "Replay"},
    }};
    return table;
}

const std::array<PaneInfo, kPaneCount>& PaneTable()
{
    static const std::array<PaneInfo, kPaneCount> table = {{
        {32856, "Navigation Console", Sides::LeftRight, true},
        {33205, "Ais Target Data", Sides::LeftRight, true},
        {33139, "AIS Targets", Sides::TopBottom, true},
        {33216, "Large AIS", Sides::LeftRight, false},
        {33219, "Large GPS", Sides::Any, false},
        {33223, "Left Right Indicator", Sides::TopBottom, false},
        {33447, "Replay", Sides::TopBottom, false},
        {33465, "Chart Pane ONE", Sides::Any, false},
        {33466, "Chart Pane TWO", Sides::Any, false},
        {12345, "Rolling Road", Sides::LeftRight, false},
        {33281, "Safety Messages", Sides::TopBottom, false},
        {33318, "ARPA Targets", Sides::TopBottom, true},
        {33204, "Tide Curve", Sides::TopBottom, false},
        {33347, "Echo Sounder", Sides::TopBottom, true},
    }};
    return table;
}

ModeRules ToolBarsForMode(int mode, bool haveSerialPorts, bool wreckBarWanted)
{
    // The bar entries start empty, which leaves a bar alone. In AIS monitor mode, for example,
    // Replay, Vessel and Interfacing get false and Standard and Tide true, while NavAids, Log, AIS
    // and ARPA stay empty.
    ModeRules r;
    const bool replay = mode == kReplayMode;
    r.showBar[kReplay] = replay;
    r.showBar[kStandard] = !replay;
    r.showBar[kTide] = !replay;
    switch (mode) {
    case kVesselMode:
    case kVesselTenderMode:
        r.showBaseStationButtons = false;
        break;
    case kAisMonitorMode:
        r.showBaseStationButtons = true;
        r.showBar[kVessel] = false;
        r.showBar[kInterfacing] = false;
        break;
    case kOfflineMode:
    case kReplayMode:
        // Standard and Tide are not in this list because they are already set above: shown
        // offline, hidden in replay.
        for (int bar : {kVessel, kNavAids, kInterfacing, kAis, kArpa, kLog})
            r.showBar[bar] = false;
        break;
    default:
        break;
    }
    r.showSerialButtons = haveSerialPorts;
    r.showBar[kWreck] = wreckBarWanted && !replay;
    return r;
}

LogBarRules LogToolBarFor(int mode, bool haveRemovableDrive, bool rawLogging)
{
    return {haveRemovableDrive, mode == kVesselMode || mode == kVesselTenderMode, rawLogging, !rawLogging};
}

const std::array<LayoutLineInfo, kLayoutLineCount>& LayoutLines()
{
    // The AIS line is number 4 here although kAis is 5, so a line finds its bar through toolBar,
    // not through its own index.
    static const std::array<LayoutLineInfo, kLayoutLineCount> lines = {{
        {"Standard", kStandard},
        {"Vessel", kVessel},
        {"NavAids", kNavAids},
        {"Interfacing", kInterfacing},
        {"AIS", kAis},
        {"ARPA", kArpa},
        {"Tide", kTide},
        {"Wreck", kWreck},
        {"Log", kLog},
        {"Status Bar", -1},
        {"Console", -1},
        {"Replay", kReplay},
    }};
    return lines;
}

namespace {
constexpr const char* kLayoutName = "ToolBars";
}

std::optional<std::array<bool, kLayoutLineCount>> LoadToolBarLayout()
{
    CConfigFile file;
    if (!file.OpenForRead(kLayoutName))
        return std::nullopt;
    std::array<bool, kLayoutLineCount> shown{};
    // Flags are taken by position, with no key passed, so reordering LayoutLines() would hand the
    // flags of existing files to other bars.
    for (bool& flag : shown)
        flag = file.ReadBool(false);
    return shown;
}

bool SaveToolBarLayout(const std::array<bool, kLayoutLineCount>& shown)
{
    CConfigFile file;
    if (!file.OpenForWrite(kLayoutName))
        return false;
    for (int i = 0; i < kLayoutLineCount; ++i)
        file.WriteBool(LayoutLines()[i].key, shown[i]);
    return file.Close();
}

}  // namespace framelayout
