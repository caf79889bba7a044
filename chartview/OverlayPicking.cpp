/*
 * Tests the entries of the tidal, wreck, wind farm and Olex lists against a pick query and appends
 * a labelled hit for those under the click. Each picker honours its list's display switches, skips
 * null or hidden entries and then applies the pixel box. The list is an extra parameter, so a
 * caller has to bind it before a picker fits PickHook. Hits carry zero-based places in the full
 * list, skipped entries counted, so they can index it directly.
 */
#include "chartview/OverlayPicking.h"

#include "foundation/TextHelpers.h"
#include "overlays/Olex.h"
#include "overlays/WindFarms.h"
#include "overlays/Wrecks.h"
#include "tides/NP159.h"
#include "tides/TidalDiamond.h"
#include "tides/TidalPort.h"

void PickTidalPorts(const PickQueryDef& query, const CNP159& tides, const std::function<bool(const std::string&)>& isStandard,
                    std::vector<tagSelectedChartObj>& hits)
{
    if (!tides.displayStandardPorts && !tides.displaySecondaryPorts) return;
    for (std::size_t i = 0; i < tides.ports.size(); ++i) {
        const CTidalPort* port = tides.ports[i].get();
        if (!port) continue;
        // Without an isStandard function each port counts as secondary and follows that switch
        // alone.
        const bool standard = isStandard && isStandard(port->code);
        if (!(standard ? tides.displayStandardPorts : tides.displaySecondaryPorts)) continue;
        const tagXY position{port->longitude, port->latitude};
        // A 16-pixel box accepts less than 8 pixels either way, half the reach of the 32-pixel
        // boxes used for diamonds, wrecks and turbines.
        if (!query.InExtent(position) || !query.InBox(position, 16)) continue;
        hits.push_back({kPickTidalPort, static_cast<int>(i), -1, "Tidal Port - " + port->name});
    }
}

void PickTidalDiamonds(const PickQueryDef& query, const CTidalDiamond& diamonds, std::vector<tagSelectedChartObj>& hits)
{
    if (!diamonds.displayOn) return;
    for (std::size_t i = 0; i < diamonds.diamonds.size(); ++i) {
        const TidalDiamondDef* d = diamonds.diamonds[i].get();
        if (!d || !query.InExtent(d->position) || !query.InBox(d->position, 32)) continue;
        hits.push_back({kPickTidalDiamond, static_cast<int>(i), -1, "Tidal Diamond " + d->label + " (" + d->portName + ")"});
    }
}

void PickWrecks(const PickQueryDef& query, const CWreckList& wrecks, std::vector<tagSelectedChartObj>& hits)
{
    if (!wrecks.showWrecks && !wrecks.showObstructions) return;
    for (std::size_t i = 0; i < wrecks.size(); ++i) {
        const WreckDef* record = wrecks[i];
        if (!record || !wrecks.IsShown(*record)) continue;
        // There is no extent test for wrecks; InBox by itself refuses a position off the chart.
        if (!query.InBox({record->data.Longitude(), record->data.Latitude()}, 32)) continue;
        hits.push_back({kPickWreck, static_cast<int>(i), -1, "Wreck - " + GetWreckName(*record)});
    }
}

void PickWindFarms(const PickQueryDef& query, const CTurbineList& farms, std::vector<tagSelectedChartObj>& hits)
{
    if (!farms.showTurbines) return;
    for (std::size_t f = 0; f < farms.size(); ++f) {
        const CTurbine* farm = farms[f].get();
        if (!farm) continue;
        for (std::size_t t = 0; t < farm->size(); ++t) {
            const TurbineDef* turbine = (*farm)[t].get();
            if (!turbine || !query.InExtent(turbine->position) || !query.InBox(turbine->position, 32)) continue;
            hits.push_back({kPickWindFarm, static_cast<int>(f), static_cast<int>(t),
                            "Wind Farm - " + farm->name + " (" + turbine->name + ")"});
            // One hit per farm keeps a dense farm from filling the chooser. It is the first
            // turbine in list order, not the nearest: with turbines 4 and 7 of farm 2 both in the
            // box, the hit is (2, 4).
            break;
        }
    }
}

// Links a farm to its boundary by name alone, ignoring case; the first match wins and -1 means
// none.
int FindWindFarmBoundary(const CWindFarmBoundaryList& boundaries, const std::string& farmName)
{
    for (std::size_t i = 0; i < boundaries.size(); ++i)
        if (boundaries[i] && EqualsNoCase(boundaries[i]->name, farmName)) return static_cast<int>(i);
    return -1;
}

void PickOlexItems(const PickQueryDef& query, const COlex& overlay, int kind, const std::string& prefix,
                   std::vector<tagSelectedChartObj>& hits)
{
    for (std::size_t o = 0; o < overlay.objects.size(); ++o) {
        const OlexDef* object = overlay.GetShownObject(static_cast<int>(o));
        if (!object) continue;
        for (std::size_t p = 0; p < object->points.size(); ++p) {
            const OlexDataDef& item = object->points[p];
            // Items with a name of two characters or fewer can't be picked: "A1" is passed over,
            // "A12" is tested.
            if (item.name.size() <= 2 || !query.InBox({item.longitude, item.latitude}, 28)) continue;
            hits.push_back({kind, static_cast<int>(o), static_cast<int>(p), prefix + " - " + item.name});
            // As with the farms, an object gives at most one hit, its first matching point.
            break;
        }
    }
}
