#pragma once
// What lies under a window point of a chart window: every drawn object is tested in a fixed
// order and each hit collected with a readable label; one hit is the answer, several are
// offered in a chooser. The left and right buttons, Escape and the double click ask first.
//
// The families the chart view holds itself (dividers, bearing lines) and those of the program's
// lists (buoys, waypoints, routes, boundaries) are tested here; the others (wind farms, wrecks,
// tidal ports and diamonds, notices, casualties, photographs, plans, fishing-plotter items,
// the own vessel, AIS targets) are hooks their subsystems connect, called at their place in
// the order.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/WindowPoint.h"
#include "foundation/XY.h"

class CBoundaryList;
class CBuoys;
class CDividerList;
class CEblList;
class CRouteList;
class CWaypointList;
class IChartMapping;

// Object kinds.
enum ChartObjectKind : int {
    kPickNothing = 0,
    kPickDismissed = 1,  // several hits and the user dismissed the chooser
    kPickDividerEnd = 2,
    kPickDividerLine = 3,
    kPickWaypoint = 4,
    kPickRoutePoint = 5,
    kPickRouteLeg = 6,
    kPickBearingLine = 7,
    kPickAisTarget = 8,
    kPickVessel = 9,
    kPickBoundaryMark = 10,
    kPickBoundaryEdge = 11,
    kPickBoundaryArea = 12,
    kPickTidalPort = 13,
    kPickTidalDiamond = 14,
    kPickChartNotice = 15,
    kPickManualNotice = 16,
    kPickManualNoticePoint = 17,
    kPickManualNoticeLine = 18,
    kPickPhotograph = 19,
    kPickPlan = 20,
    kPickWreck = 21,
    kPickWindFarm = 22,
    kPickFishSafe = 23,
    kPickOrca = 24,
    kPickCasualty = 26,
    kPickBuoy = 27,
};

// One hit.
struct tagSelectedChartObj {
    int kind = kPickNothing;
    int index = -1;
    int subIndex = -1;
    std::string label;
};

// The question: the window point, the chart, whether lines and areas are offered, the window
// extent (positions of the client rectangle's bottom-left and top-right corners) and the
// click's position when it lies on the chart.
struct PickQueryDef {
    POINT point;
    IChartMapping* chart = nullptr;
    bool pointsOnly = false;
    tagXY lowerLeft;
    tagXY upperRight;
    std::optional<tagXY> position;

    bool InExtent(const tagXY& p) const;
    // The object's window point (refused off the chart) within n/2 of the click on both axes,
    // strictly: the n-pixel box.
    bool InBox(const tagXY& p, int n) const;
};

// The families of the places in the order that other subsystems fill.
enum class PickHookPlace : int {
    WindFarms,
    Wrecks,
    TidalPorts,
    TidalDiamonds,
    ChartNotices,
    ManualNotices,
    Casualties,
    Photographs,
    Plans,
    FishSafe,
    Orca,
    Vessel,
    AisTargets,
    Count
};
using PickHook = std::function<void(const PickQueryDef&, std::vector<tagSelectedChartObj>&)>;

// The objects tested; any may be null (nothing of that family under the cursor).
struct PickSourcesDef {
    CDividerList* dividers = nullptr;
    CEblList* bearingLines = nullptr;
    const CBuoys* buoys = nullptr;
    CWaypointList* waypoints = nullptr;
    CRouteList* routes = nullptr;
    CBoundaryList* boundaries = nullptr;
    PickHook hooks[static_cast<int>(PickHookPlace::Count)];

    void Connect(PickHookPlace place, PickHook hook) { hooks[static_cast<int>(place)] = std::move(hook); }
};

// Every hit in the fixed order: dividers (ends, then the line), bearing lines, buoys,
// waypoints, routes (points, then the leg), wind farms, wrecks, tidal ports, tidal diamonds,
// chart notices, manual notices, casualties, photographs, plans, FishSAFE and KIS-ORCA items,
// boundaries (marks, then edge, then area), the own vessel, AIS targets.
std::vector<tagSelectedChartObj> CollectChartObjects(const PickQueryDef& query, const PickSourcesDef& sources);

// The chooser of several hits: the title "Select" and the labels in order; the chosen entry's
// place, or nothing when dismissed.
using ObjectChooser = std::function<std::optional<int>(const std::string& title, const std::vector<std::string>& labels)>;

// The pick: 0 for no hit, the kind of the one hit or of the chosen one, 1 when the chooser
// was dismissed; index and sub-index are -1 unless an entry was chosen.
int ChooseChartObject(const std::vector<tagSelectedChartObj>& hits, const ObjectChooser& chooser, int* index,
                      int* subIndex);
