#pragma once
// The fixed order in which a chart window's picture is built: the raster chart first, then
// every overlay, the own vessel and its tender last so they always lie on top. Each overlay
// is a hook that its own subsystem connects when the program starts; a layer whose
// subsystem has not connected it draws nothing (UnconnectedChartLayers lists them).
//
// Whether a layer is drawn in a pass is decided here, in one table, from the switches the
// pass carries (options and show settings of the objects); what it draws is the hook's.

#include "foundation/WindowPoint.h"

#include <QPolygon>
#include <QRect>

#include <array>
#include <functional>
#include <vector>

class CDatum;
class CGeoTiffChart;
class QPainter;

// The layers in drawing order.
enum class ChartLayer : int {
    VisibleExtent,       // the pass's own: the geographic box of the window
    BaseChart,           // raster chart and catalogue outlines; must report 1
    ReferencePolygon,    // the pass's own: the chart's coverage in window points
    GridLines,
    Casualties,
    ChartNotices,        // only while chart outlines are not shown
    ManualNotices,
    Photographs,         // "Display Photographs"
    Plans,               // "Display Plans"
    Dividers,            // must report 1
    BaseStation,         // only in the AIS monitor mode
    Boundaries,
    BearingLines,
    Waypoints,
    RoutePositionLists,
    Routes,
    TidePorts,           // standard or secondary ports displayed
    ToolCircle,          // while a wreck search area or an anchor watch's radius is dragged
    TidalDiamonds,       // the diamonds' show setting
    Turbines,
    ShapeFiles,
    Kml,
    FishingPlotter,
    SeaAreas,
    Wrecks,
    Buoys,
    AisTargets,          // the AIS list's show setting
    ArpaTargets,         // the ARPA "Enable Zadov" setting
    CsvLines,
    GpxTracks,
    ScaleBar,
    EdgeMarkers,         // after the pass has stored the chart's edge flags
    VesselTrail,         // "Enable Trail" and "Show Trail"
    Vessel,              // its result is the pass's
    Tender,              // the tender has a position source
    Count
};
inline constexpr int kChartLayerCount = static_cast<int>(ChartLayer::Count);

// A short English name of a layer, for lists and test messages.
const char* ChartLayerName(ChartLayer layer);

// The per-pass switches that decide the conditional layers.
struct ChartLayerSwitches {
    bool chartOutlinesShown = false;
    bool aisMonitorMode = false;
    bool displayPhotographs = true;
    bool displayPlans = true;
    bool displayStandardPorts = false;
    bool displaySecondaryPorts = false;
    bool toolCircleActive = false;
    bool showTidalDiamonds = false;
    bool showAisTargets = false;
    bool arpaEnabled = false;
    bool showTrail = false;  // "Enable Trail" and "Show Trail" both on
    bool tenderHasSource = false;
};

// What every layer of one pass is given and what the pass leaves behind.
struct ChartLayerPass {
    QPainter* painter = nullptr;
    CGeoTiffChart* chart = nullptr;  // null or not open: only the base chart is drawn
    QRect client;                    // the window's client area, origin (0, 0)
    ChartLayerSwitches switches;
    // Visible extent: positions (x longitude, y latitude, radians) of the window's lower-left
    // corner taken 100 pixels below its bottom edge, and of its upper-right corner.
    double lowerLeft[2] = {0, 0};
    double upperRight[2] = {0, 0};
    QPolygon referencePolygon;  // the chart's coverage in window points
    int edgeFlags = 0;          // chart edges in view: 1 left, 2 top, 4 right, 8 bottom
    void* view = nullptr;       // the chart view that paints (CQuorlView), for view-state layers
    CDatum* datum = nullptr;    // the program's datum, for labels and distances

    // True when the position lies in the visible extent, bounds included.
    bool InVisibleExtent(double longitude, double latitude) const;
};

using ChartLayerHook = std::function<int(ChartLayerPass&)>;

// The program's layer hooks: one per layer, empty until its subsystem connects it.
class CChartLayerTable {
public:
    void Connect(ChartLayer layer, ChartLayerHook hook);
    void Disconnect(ChartLayer layer);
    bool IsConnected(ChartLayer layer) const;
    // Reads the switches of a pass (options, show settings); each subsystem adds its reader
    // with its hooks. They run in the order added, before the pass.
    void AddSwitchReader(std::function<void(ChartLayerSwitches&)> reader);
    void ReadSwitches(ChartLayerSwitches& switches) const;
    void Clear();

    // One pass (see RunChartLayerPass); the base chart is drawn by `drawBaseChart`.
    int Run(ChartLayerPass& pass, const std::function<int(QPainter&)>& drawBaseChart) const;

    const ChartLayerHook& Hook(ChartLayer layer) const { return hooks_[static_cast<int>(layer)]; }

private:
    std::array<ChartLayerHook, kChartLayerCount> hooks_;
    std::vector<std::function<void(ChartLayerSwitches&)>> switchReaders_;
};

// The table every chart view of the program paints with.
CChartLayerTable& ChartLayers();

// The overlay layers of the table that no subsystem has connected yet (the pass's own layers
// are never listed).
std::vector<ChartLayer> UnconnectedChartLayers(const CChartLayerTable& table);

// Whether the pass draws a conditional layer with these switches (true for the others).
bool IsChartLayerSwitchedOn(ChartLayer layer, const ChartLayerSwitches& switches);

// True while a layer pass of any chart view is running; a pass started then returns 1 at once.
bool IsChartLayerPassRunning();
