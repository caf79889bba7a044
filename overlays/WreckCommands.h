#pragma once
// What the wreck commands of the Overlays menu and the wrecks toolbar show and do, without the
// menu: each item's text, enabled state and tick from the two wreck lists, and the switches they
// flip. The main frame's menu shows these and calls these.

#include <string>

class CWreckList;

struct WreckMenuItem {
    std::string text;
    bool enabled = true;
    bool checked = false;
};

// "Wreck File": the file's title when wrecks are loaded, else "No Wreck Data" (no action).
WreckMenuItem WreckFileItem(const CWreckList& wrecks);
// "Display %d Wrecks" / "Display %d Obstructions", with the loading and empty forms.
WreckMenuItem DisplayWrecksItem(const CWreckList& wrecks, const CWreckList& display);
WreckMenuItem DisplayObstructionsItem(const CWreckList& wrecks, const CWreckList& display);
// "Show Label" and "Show Search Area": enabled when wrecks or obstructions are shown, the
// display list holds records and no loading runs.
WreckMenuItem ShowLabelItem(const CWreckList& wrecks, const CWreckList& display);
WreckMenuItem ShowSearchAreaItem(const CWreckList& wrecks, const CWreckList& display);
// "Find (Position/Name/Year)" and "Search (Waypoint/Route/Boundary)": enabled with wrecks
// loaded and no loading running.
WreckMenuItem FindWrecksItem(const CWreckList& wrecks);
WreckMenuItem SearchWrecksItem(const CWreckList& wrecks);

// The switches. Each returns whether the views are to be redrawn; the display list's settings
// are saved where the command saves them.
bool ToggleShowWrecks(CWreckList& display);
bool ToggleShowObstructions(CWreckList& display);
// The toolbar button: both off when either is on, else both on.
bool ToggleWrecksAndObstructions(CWreckList& display);
bool ToggleWreckLabels(CWreckList& display);
// Flips the search-area switch (not saved, no redraw).
void ToggleWreckSearchArea(CWreckList& display);

// What "Search (Waypoint/Route/Boundary)" does.
enum class WreckSearchStart {
    kNoWrecks,  // ErrorMessage "No Wrecks loaded"
    kNoObjects, // WarningMessage with kNoSearchDataText
    kDialog,    // run the wreck search dialog
};
inline constexpr const char* kNoWrecksText = "No Wrecks loaded";
inline constexpr const char* kNoSearchDataText =
    "No Data available for search\n You require waypoins, routes, RPLs or boundaries";
WreckSearchStart StartWreckSearch(const CWreckList& wrecks, int waypoints, int routes, int routePositionLists,
                                  int boundaries);
