/*
 * Turns the overlay lists into the rows a finder offers, and writes the lists' display switches to
 * their settings sections. The three place builders walk a list in its own order, drop entries
 * that have no usable position, and match the rest through one shared case-blind test. Structures
 * take an extra step, because their position must first be decoded from raw bytes. The save
 * functions share nothing with the finders: each opens one section, writes its values in a fixed
 * order and reports whether closing succeeded.
 */
#include "outside/overlays/OverlayFinders.h"

#include "foundation/ConfigFile.h"
#include "overlays/WindFarms.h"
#include "overlays/Wrecks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace overlaylists {

namespace {

std::string Lower(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // accented characters give where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Both sides are lowered, so "RAMP" finds "Rampion"; an empty part matches everything.
bool Contains(const std::string& text, const std::string& part)
{
    return part.empty() || Lower(text).find(Lower(part)) != std::string::npos;
}

}  // namespace

std::vector<Place> WindFarmPlaces(const CTurbineList& turbines, const std::string& text)
{
    std::vector<Place> places;
    // A farm without a first turbine has no position to offer, so it is skipped even when the
    // filter is empty.
    for (const auto& farm : turbines)
        if (farm && !farm->empty() && farm->front() && Contains(farm->name, text))
            places.push_back({farm->name, farm->front()->position});
    return places;
}

std::vector<Place> WreckPlaces(const CWreckList& wrecks, const std::string& text)
{
    std::vector<Place> places;
    for (const WreckDef* record : wrecks) {
        if (!record) continue;
        std::string shown = GetWreckName(*record);
        // The year joins the text before the filter runs, so typing "1782" finds "Royal George
        // (1782)". A year of zero or less is not shown.
        if (record->year > 0) shown += " (" + std::to_string(record->year) + ")";
        if (!Contains(shown, text)) continue;
        places.push_back({shown, {record->data.Longitude(), record->data.Latitude()}});
    }
    return places;
}

// On false, `position` is left as the caller had it.
bool StructurePosition(const OffshoreStructureDef& structure, tagXY& position)
{
    double values[2];
    for (int i = 0; i < 2; ++i) {
        std::uint64_t bits = 0;
        // Byte 7 goes in first and ends up highest, so the result is the same on any host byte
        // order. For i = 1 this reads bytes 15 down to 8.
        for (int b = 7; b >= 0; --b) bits = (bits << 8) | structure.block[static_cast<std::size_t>(8 * i + b)];
        std::memcpy(&values[i], &bits, sizeof bits);
    }
    constexpr double kPi = 3.14159265358979323846;
    // Finiteness is tested first because a NaN would pass both range comparisons. Zero for both
    // values counts as no position.
    if (!std::isfinite(values[0]) || !std::isfinite(values[1]) || std::fabs(values[0]) > kPi ||
        std::fabs(values[1]) > kPi / 2 || (values[0] == 0.0 && values[1] == 0.0))
        return false;
    position = {values[0], values[1]};
    return true;
}

std::vector<Place> StructurePlaces(const COffshoreStructures& structures, const std::string& text)
{
    std::vector<Place> places;
    for (const OffshoreStructureDef& structure : structures) {
        tagXY position;
        if (Contains(structure.texts[0], text) && StructurePosition(structure, position))
            places.push_back({structure.texts[0], position});
    }
    return places;
}

bool SaveTurbineSettings(const CTurbineList& turbines)
{
    CConfigFile config;
    if (!config.OpenForWrite("Turbines")) return false;
    config.WriteBool("Show Turbines", turbines.showTurbines);
    config.WriteBool("Show Labels", turbines.showLabels);
    config.WriteUInt("Colour", turbines.colour);
    config.WriteInt("Selected Wind Farm", turbines.selectedWindFarm);
    return config.Close();
}

bool SaveWindFarmBoundarySettings(const CWindFarmBoundaryList& boundaries)
{
    CConfigFile config;
    if (!config.OpenForWrite("Wind Farm Boundaries")) return false;
    config.WriteBool("Show Boundaries", boundaries.showBoundaries);
    config.WriteBool("Show Labels", boundaries.showLabels);
    config.WriteUInt("Colour", boundaries.colour);
    config.WriteInt("Selected Boundary", boundaries.selectedBoundary);
    return config.Close();
}

bool SaveOffshoreStructureSettings(const COffshoreStructures& structures)
{
    CConfigFile config;
    if (!config.OpenForWrite("Offshore Structures")) return false;
    config.WriteBool("Flag A", structures.flagA);
    config.WriteBool("Flag B", structures.flagB);
    config.WriteUInt("Colour", structures.colour);
    config.WriteBool("Flag C", structures.flagC);
    // Every element goes out under the same key without its index, so only the order of writing
    // tells them apart.
    for (bool f : structures.group1) config.WriteInt("Group 1", f ? 1 : 0);
    for (bool f : structures.group2) config.WriteInt("Group 2", f ? 1 : 0);
    for (bool f : structures.group3) config.WriteInt("Group 3", f ? 1 : 0);
    return config.Close();
}

}  // namespace overlaylists
