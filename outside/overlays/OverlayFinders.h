#pragma once
// The work behind the overlay library's finders and wind-farm settings, without a window: the
// places a finder offers, and the display settings the dialog writes in the order they are read.

#include "foundation/XY.h"

#include <string>
#include <vector>

class COffshoreStructures;
class CTurbineList;
struct OffshoreStructureDef;
class CWindFarmBoundaryList;
class CWreckList;

namespace overlaylists {

// A place a finder offers: its text and its position (radians).
struct Place {
    std::string text;
    tagXY position;
};
// Each wind farm whose name contains `text` (ignoring case; all when empty) with the position
// of its first turbine.
std::vector<Place> WindFarmPlaces(const CTurbineList& turbines, const std::string& text);
// The wrecks whose name or year contains `text` (ignoring case), or every wreck when it is
// empty, with "name (year)" as their text.
std::vector<Place> WreckPlaces(const CWreckList& wrecks, const std::string& text);

// The structures whose first text contains `text` (ignoring case; all when empty), each at the
// position its block holds (below); structures without a usable position are left out.
std::vector<Place> StructurePlaces(const COffshoreStructures& structures, const std::string& text);
// This layer keeps a structure's position in the first 16 bytes of its block: longitude, then
// latitude, each a little-endian double in radians. False when they are not a position.
bool StructurePosition(const OffshoreStructureDef& structure, tagXY& position);

// "Turbines" and "Wind Farm Boundaries", in the order their lists read them.
[[nodiscard]] bool SaveTurbineSettings(const CTurbineList& turbines);
[[nodiscard]] bool SaveWindFarmBoundarySettings(const CWindFarmBoundaryList& boundaries);
// "Offshore Structures": flags A and B, colour, flag C, then the three groups.
[[nodiscard]] bool SaveOffshoreStructureSettings(const COffshoreStructures& structures);

}  // namespace overlaylists
