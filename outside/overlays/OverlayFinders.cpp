#include "outside/overlays/OverlayFinders.h"

#include "foundation/ConfigFile.h"
#include "overlays/WindFarms.h"
#include "overlays/Wrecks.h"

#include <algorithm>
#include <cctype>

namespace overlaylists {

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool Contains(const std::string& text, const std::string& part)
{
    return part.empty() || Lower(text).find(Lower(part)) != std::string::npos;
}

}  // namespace

std::vector<Place> WindFarmPlaces(const CTurbineList& turbines, const std::string& text)
{
    std::vector<Place> places;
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
        if (record->year > 0) shown += " (" + std::to_string(record->year) + ")";
        if (!Contains(shown, text)) continue;
        places.push_back({shown, {record->data.Longitude(), record->data.Latitude()}});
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

}  // namespace overlaylists
