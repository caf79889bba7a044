/*
 * Draws the layers of a chart view in a fixed order, through hooks that other code connects to a
 * table by layer. Run finds the visible extent, has the base chart drawn, fills the reference
 * polygon and then calls the connected hooks whose switches are on. All hooks get the same pass
 * object, which carries these results along. Run does not read the switches itself, so
 * ReadSwitches has to fill them beforehand. A flag shared by all views keeps one pass from
 * starting inside another.
 */
#include "charts/qt/ChartLayers.h"

#include "charts/GeoTiffChart.h"

#include <new>

namespace {

// One flag for every chart view: a pass is never entered again from inside a pass (a message
// box or a nested repaint while drawing).
bool passRunning = false;

// Clearing the flag in the destructor covers every return from Run and an exception from a hook. A
// copy would clear it too early, so copying is ruled out.
class PassGuard {
public:
    PassGuard() { passRunning = true; }
    ~PassGuard() { passRunning = false; }
    PassGuard(const PassGuard&) = delete;
    PassGuard& operator=(const PassGuard&) = delete;
};

// Run produces these three itself and never calls a hook for them, so they do not count as
// unconnected.
bool IsOwnLayer(ChartLayer layer)
{
    return layer == ChartLayer::VisibleExtent || layer == ChartLayer::BaseChart || layer == ChartLayer::ReferencePolygon;
}

}  // namespace

const char* ChartLayerName(ChartLayer layer)
{
    // The names are found by the layer's number, so they must stay in the order of the ChartLayer
    // values.
    static constexpr const char* kNames[kChartLayerCount] = {
        "visible extent", "base chart", "reference polygon", "grid lines", "casualties", "chart notices",
        "manual notices", "photographs", "plans", "dividers", "base station", "boundaries", "bearing lines",
        "waypoints", "route position lists", "routes", "tide ports", "tool circle", "tidal diamonds",
        "wind turbines", "shape files", "KML files", "fishing-plotter overlays", "sea areas", "wrecks", "buoys",
        "AIS targets", "ARPA targets", "CSV lines", "GPX tracks", "scale bar", "edge markers", "vessel trail",
        "own vessel", "tender"};
    const int i = static_cast<int>(layer);
    return i >= 0 && i < kChartLayerCount ? kNames[i] : "";
}

bool ChartLayerPass::InVisibleExtent(double longitude, double latitude) const
{
    return longitude >= lowerLeft[0] && longitude <= upperRight[0] && latitude >= lowerLeft[1] &&
           latitude <= upperRight[1];
}

// A second hook for the same layer replaces the first, and a layer out of range is ignored.
void CChartLayerTable::Connect(ChartLayer layer, ChartLayerHook hook)
{
    if (layer >= ChartLayer::VisibleExtent && layer < ChartLayer::Count) hooks_[static_cast<int>(layer)] = std::move(hook);
}

void CChartLayerTable::Disconnect(ChartLayer layer) { Connect(layer, {}); }

bool CChartLayerTable::IsConnected(ChartLayer layer) const
{
    return layer >= ChartLayer::VisibleExtent && layer < ChartLayer::Count && static_cast<bool>(Hook(layer));
}

void CChartLayerTable::AddSwitchReader(std::function<void(ChartLayerSwitches&)> reader)
{
    if (reader) switchReaders_.push_back(std::move(reader));
}

// Readers run in the order they were added, so a later one can overrule an earlier one.
void CChartLayerTable::ReadSwitches(ChartLayerSwitches& switches) const
{
    for (const auto& reader : switchReaders_) reader(switches);
}

void CChartLayerTable::Clear()
{
    for (auto& hook : hooks_) hook = {};
    switchReaders_.clear();
}

bool IsChartLayerSwitchedOn(ChartLayer layer, const ChartLayerSwitches& s)
{
    switch (layer) {
    // This switch works in reverse: notices are hidden while the chart outlines are shown.
    case ChartLayer::ChartNotices: return !s.chartOutlinesShown;
    case ChartLayer::Photographs: return s.displayPhotographs;
    case ChartLayer::Plans: return s.displayPlans;
    case ChartLayer::BaseStation: return s.aisMonitorMode;
    case ChartLayer::TidePorts: return s.displayStandardPorts || s.displaySecondaryPorts;
    case ChartLayer::ToolCircle: return s.toolCircleActive;
    case ChartLayer::TidalDiamonds: return s.showTidalDiamonds;
    case ChartLayer::AisTargets: return s.showAisTargets;
    case ChartLayer::ArpaTargets: return s.arpaEnabled;
    case ChartLayer::VesselTrail: return s.showTrail;
    case ChartLayer::Tender: return s.tenderHasSource;
    // Layers without a switch are drawn whenever they have a hook.
    default: return true;
    }
}

bool IsChartLayerPassRunning() { return passRunning; }

int CChartLayerTable::Run(ChartLayerPass& pass, const std::function<int(QPainter&)>& drawBaseChart) const
{
    // A nested call returns 1, the value for success, so its caller does not take the skipped pass
    // for a failure.
    if (passRunning) return 1;
    PassGuard guard;

    CGeoTiffChart* chart = pass.chart;
    const bool loaded = chart && chart->IsOpen();
    if (loaded) {
        // Screen y grows downwards, so the extent reaches 100 pixels below the window: with top 0
        // and height 600 the lower corner is at y 700.
        const POINT lowerLeft{pass.client.left(), pass.client.top() + pass.client.height() + 100};
        const POINT upperRight{pass.client.left() + pass.client.width(), pass.client.top()};
        chart->ScreenToGeo(&lowerLeft, pass.lowerLeft);
        chart->ScreenToGeo(&upperRight, pass.upperRight);
    }

    // The base chart callback runs even when no chart is open. Any result but 1 ends the pass
    // before the other layers.
    if (drawBaseChart && pass.painter) {
        const int result = drawBaseChart(*pass.painter);
        if (result != 1) return result;
    }
    if (!loaded) return 1;

    // A layer without a hook or switched off counts as drawn, so only a hook can give another
    // result.
    auto draw = [&](ChartLayer layer) -> int {
        const ChartLayerHook& hook = Hook(layer);
        if (!hook || !IsChartLayerSwitchedOn(layer, pass.switches)) return 1;
        return hook(pass);
    };

    bool polygonMade = true;
    try {
        pass.referencePolygon.clear();
        pass.referencePolygon.reserve(static_cast<int>(chart->m_referencePoints.size()));
        for (const GeoPixPtDef& reference : chart->m_referencePoints) {
            const double position[2] = {reference.longitude, reference.latitude};
            POINT point{};
            chart->GeoToScreen(position, &point, 0);
            pass.referencePolygon << QPoint(point.x, point.y);
        }
    } catch (const std::bad_alloc&) {
        // The failure is only noted here, so that grid lines and casualties are still drawn before
        // the pass returns -1.
        polygonMade = false;
    }

    draw(ChartLayer::GridLines);
    draw(ChartLayer::Casualties);
    if (!polygonMade) return -1;

    for (ChartLayer layer : {ChartLayer::ChartNotices, ChartLayer::ManualNotices, ChartLayer::Photographs,
                             ChartLayer::Plans})
        draw(layer);
    // Dividers are the one layer in the middle of the pass whose result can end it; the results of
    // the layers around them are dropped.
    if (const int dividers = draw(ChartLayer::Dividers); dividers != 1) return dividers;

    // This range follows the numbering of ChartLayer, so moving a value across either end changes
    // what is drawn here.
    for (int i = static_cast<int>(ChartLayer::BaseStation); i <= static_cast<int>(ChartLayer::ScaleBar); ++i)
        draw(static_cast<ChartLayer>(i));
    // The flags must be set before the edge markers' hook, which gets them through the pass.
    pass.edgeFlags = chart->GetEdgeFlags();
    draw(ChartLayer::EdgeMarkers);
    draw(ChartLayer::VesselTrail);
    // The vessel's result becomes that of the whole pass, but the tender is drawn whatever it is.
    const int result = draw(ChartLayer::Vessel);
    draw(ChartLayer::Tender);
    return result;
}

CChartLayerTable& ChartLayers()
{
    // The table is built at the first call, so code that connects hooks during start-up finds it
    // ready.
    static CChartLayerTable table;
    return table;
}

std::vector<ChartLayer> UnconnectedChartLayers(const CChartLayerTable& table)
{
    std::vector<ChartLayer> missing;
    for (int i = 0; i < kChartLayerCount; ++i) {
        const auto layer = static_cast<ChartLayer>(i);
        if (!IsOwnLayer(layer) && !table.IsConnected(layer)) missing.push_back(layer);
    }
    return missing;
}
