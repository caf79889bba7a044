#pragma once
// Tidal ports, tidal diamonds and wrecks under a window point, at their places in the order of
// the objects under the cursor (ObjectPicking.h).

#include <functional>
#include <string>
#include <vector>

#include "chartview/ObjectPicking.h"

class CNP159;
class COlex;
class CTurbineList;
class CWindFarmBoundaryList;
class CTidalDiamond;
class CWreckList;

// Standard ports (those `isStandard` knows) while standard ports are shown, the others while
// secondary ports are shown; in the extent; 16-pixel box. "Tidal Port - name", 0-based.
void PickTidalPorts(const PickQueryDef& query, const CNP159& tides, const std::function<bool(const std::string&)>& isStandard,
                    std::vector<tagSelectedChartObj>& hits);
// Diamonds while shown; in the extent; 32-pixel box. "Tidal Diamond label (port)", 0-based.
void PickTidalDiamonds(const PickQueryDef& query, const CTidalDiamond& diamonds, std::vector<tagSelectedChartObj>& hits);
// Wrecks and obstructions of the drawn list, of the kinds it shows; 32-pixel box.
// "Wreck - name", 0-based.
void PickWrecks(const PickQueryDef& query, const CWreckList& wrecks, std::vector<tagSelectedChartObj>& hits);

// Wind farms while their turbines are shown: the first turbine of each farm in the extent and
// a 32-pixel box. "Wind Farm - farm (turbine)", farm and turbine 0-based.
void PickWindFarms(const PickQueryDef& query, const CTurbineList& farms, std::vector<tagSelectedChartObj>& hits);
// The first wind-farm boundary named like the farm (ignoring case), 0-based; -1 when none.
int FindWindFarmBoundary(const CWindFarmBoundaryList& boundaries, const std::string& farmName);

// Fishing-plotter items (FishSAFE kind 23, KIS-ORCA kind 24) of shown categories whose name is
// longer than 2 characters, within 14 pixels, one per object: "<prefix> - name", object and
// point 0-based.
void PickOlexItems(const PickQueryDef& query, const COlex& overlay, int kind, const std::string& prefix,
                   std::vector<tagSelectedChartObj>& hits);
