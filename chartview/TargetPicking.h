#pragma once
// The AIS targets under a window point, at their place in the order of the objects under the
// cursor (ObjectPicking.h).

#include <functional>
#include <vector>

#include "chartview/ObjectPicking.h"

class CAis;

// Targets of shown types, while targets are shown, whose position lies in the extent and whose
// drawn outline (at the window's pixels per metre there) holds the point: "AIS Target - name"
// (the MMSI when the name is "n/a"), index the place in the target list.
void PickAisTargets(const PickQueryDef& query, const CAis& ais, const std::function<double(const tagXY&)>& pixelsPerMetre,
                    std::vector<tagSelectedChartObj>& hits);
