/*
 * Works out text, enabled state and tick from the two wreck lists on each call and caches nothing,
 * so the menu can ask again after any change. The loaded list tells whether data exist and whether
 * loading runs, while the display list supplies the counts and the switches. The toggles write
 * straight to the display list without checking the enabled state, which is left to the caller.
 */
#include "overlays/WreckCommands.h"

#include "overlays/Wrecks.h"

namespace {

bool Loaded(const CWreckList& wrecks) { return !wrecks.empty() && !wrecks.loading; }

// Loading wins over the count, so old records are not offered while new ones come in. A count of
// 12 with the switch on gives a ticked "Display 12 Wrecks"; a count of 0 gives the `none` text,
// unticked even if the switch is on.
WreckMenuItem DisplayItem(const CWreckList& wrecks, int count, bool shown, const char* loading, const char* many,
                          const char* none)
{
    if (wrecks.loading)
        return {loading, false, false};
    if (count > 0)
        return {std::string("Display ") + std::to_string(count) + " " + many, true, shown};
    return {none, false, false};
}

bool SearchableDisplay(const CWreckList& wrecks, const CWreckList& display)
{
    return (display.showWrecks || display.showObstructions) && !display.empty() && !wrecks.loading;
}

}  // namespace

WreckMenuItem WreckFileItem(const CWreckList& wrecks)
{
    return {wrecks.empty() ? std::string("No Wreck Data") : wrecks.title, true, false};
}

WreckMenuItem DisplayWrecksItem(const CWreckList& wrecks, const CWreckList& display)
{
    return DisplayItem(wrecks, display.wreckCount, display.showWrecks, "Loading Wrecks...", "Wrecks",
                       "No Wrecks Available");
}

WreckMenuItem DisplayObstructionsItem(const CWreckList& wrecks, const CWreckList& display)
{
    return DisplayItem(wrecks, display.obstructionCount, display.showObstructions, "Loading Obstructions...",
                       "Obstructions", "No Obstructions Available");
}

WreckMenuItem ShowLabelItem(const CWreckList& wrecks, const CWreckList& display)
{
    // The tick is tied to the enabled state, so a stored label switch shows unticked while
    // disabled and reappears later.
    const bool enabled = SearchableDisplay(wrecks, display);
    return {"Show Label", enabled, enabled && display.label};
}

WreckMenuItem ShowSearchAreaItem(const CWreckList& wrecks, const CWreckList& display)
{
    const bool enabled = SearchableDisplay(wrecks, display);
    return {"Show Search Area", enabled, enabled && display.showSearchRadius};
}

WreckMenuItem FindWrecksItem(const CWreckList& wrecks) { return {"Find (Position/Name/Year)", Loaded(wrecks), false}; }

WreckMenuItem SearchWrecksItem(const CWreckList& wrecks)
{
    return {"Search (Waypoint/Route/Boundary)", Loaded(wrecks), false};
}

bool ToggleShowWrecks(CWreckList& display)
{
    display.showWrecks = !display.showWrecks;
    display.SaveSettings();
    return true;
}

bool ToggleShowObstructions(CWreckList& display)
{
    display.showObstructions = !display.showObstructions;
    display.SaveSettings();
    return true;
}

bool ToggleWrecksAndObstructions(CWreckList& display)
{
    // Both switches are read before either is written; a mixed state is therefore not remembered.
    const bool on = !(display.showWrecks || display.showObstructions);
    display.showWrecks = on;
    display.showObstructions = on;
    display.SaveSettings();
    return true;
}

bool ToggleWreckLabels(CWreckList& display)
{
    display.label = !display.label;
    display.SaveSettings();
    return true;
}

void ToggleWreckSearchArea(CWreckList& display) { display.showSearchRadius = !display.showSearchRadius; }

WreckSearchStart StartWreckSearch(const CWreckList& wrecks, int waypoints, int routes, int routePositionLists,
                                  int boundaries)
{
    // Tested first, so an empty list with 3 waypoints still gives kNoWrecks.
    if (wrecks.empty())
        return WreckSearchStart::kNoWrecks;
    if (waypoints + routes + routePositionLists + boundaries <= 0)
        return WreckSearchStart::kNoObjects;
    return WreckSearchStart::kDialog;
}
