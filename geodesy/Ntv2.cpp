#include "geodesy/Ntv2.h"

#include "geodesy/GeodesyConstants.h"

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"

#include <algorithm>
#include <cmath>

namespace {

using geodesy::kArcSecond;

// Limits are whole or fractional arc-seconds; a position converted from radians may come
// back a rounding off a limit it was given on.
constexpr double kEdge = 1e-5;  // arc-seconds, 0.3 mm

constexpr int kInverseRounds = 20;
constexpr double kInverseTolerance = 1e-12;  // radians

}  // namespace

int FindNtv2SubGrid(const std::vector<Ntv2ShiftGrid>& grids, double lat, double lon)
{
    std::string parent = "NONE";
    int result = -1;
    // Each round descends one generation, so a file whose parent names form a loop cannot
    // keep the search going.
    for (std::size_t depth = 0; depth <= grids.size(); ++depth) {
        int inside = -1, onEdge = -1;
        for (std::size_t i = 0; i < grids.size(); ++i) {
            const Ntv2ShiftGrid& g = grids[i];
            if (g.parent != parent)
                continue;
            const bool latIn = lat >= g.southLat - kEdge && lat < g.northLat;
            const bool lonIn = lon >= g.eastLon - kEdge && lon < g.westLon;
            const bool latOnNorth = std::fabs(lat - g.northLat) <= kEdge;
            const bool lonOnWest = std::fabs(lon - g.westLon) <= kEdge;
            if (latIn && lonIn) {
                inside = static_cast<int>(i);
                break;
            }
            if (onEdge < 0 && ((latOnNorth && (lonIn || lonOnWest)) || (lonOnWest && latIn)))
                onEdge = static_cast<int>(i);
        }
        const int found = inside >= 0 ? inside : onEdge;
        if (found < 0)
            break;
        result = found;
        parent = grids[static_cast<std::size_t>(found)].name;
    }
    return result;
}

CNTv2::CNTv2()
{
    // Looking the folder up creates the Global data folder when it is missing.
    (void)GetGlobalDataFolder();
}

CNTv2::~CNTv2()
{
    if (m_used)
        SaveSettings();
}

std::string CNTv2::DefaultFilePath()
{
    std::string folder;
    if (!GetRedirectedFolder(folder, kMyDataFolder, kFolder) && !FindDataFolder(folder, kMyDataFolder, kFolder))
        return {};
    return folder + kFileName;
}

bool CNTv2::Load(const std::string& path, std::string* error)
{
    auto file = Ntv2File::LoadShared(path, error);
    m_loaded = file != nullptr;
    SetFile(std::move(file));
    m_finished = true;
    return m_loaded;
}

void CNTv2::SetFile(std::shared_ptr<const Ntv2File> file)
{
    m_file = std::move(file);
}

int CNTv2::Shift(double latSec, double lonWestSec, double& outLatSec, double& outLonWestSec, int nearGrid) const
{
    if (IsEmpty())
        return -1;
    int i = FindNtv2SubGrid(m_file->subGrids, latSec, lonWestSec);
    // The same meridian a turn away, for grids that reach the 180th meridian; the result
    // keeps the longitude as given.
    double lookUpLon = lonWestSec;
    for (double turn : {360 * 3600.0, -360 * 3600.0})
        if (i < 0 && (i = FindNtv2SubGrid(m_file->subGrids, latSec, lonWestSec + turn)) >= 0)
            lookUpLon = lonWestSec + turn;
    if (i < 0)
        i = nearGrid;
    if (i < 0 || static_cast<std::size_t>(i) >= m_file->subGrids.size())
        return -1;
    double dLat = 0, dLon = 0;
    // Positions a rounding outside the chosen sub-grid are taken onto its limits.
    const Ntv2ShiftGrid& g = m_file->subGrids[static_cast<std::size_t>(i)];
    const double y = std::clamp(latSec, g.southLat, g.northLat), x = std::clamp(lookUpLon, g.eastLon, g.westLon);
    if (!g.ShiftAt(y, x, dLat, dLon))
        return -1;
    outLatSec = latSec + dLat;
    outLonWestSec = lonWestSec + dLon;
    return i;
}

int CNTv2::Forward(double& outLat, double& outLon, double lat, double lon)
{
    m_lastNad27Lat = lat;
    m_lastNad27Lon = lon;
    m_used = true;
    double latSec = 0, lonWestSec = 0;
    const int i = Shift(lat / kArcSecond, -lon / kArcSecond, latSec, lonWestSec);
    if (i < 0)
        return -1;
    outLat = latSec * kArcSecond;
    outLon = -lonWestSec * kArcSecond;
    m_lastNad83Lat = outLat;
    m_lastNad83Lon = outLon;
    return i;
}

int CNTv2::Inverse(double& outLat, double& outLon, double lat, double lon)
{
    m_lastNad83Lat = lat;
    m_lastNad83Lon = lon;
    m_used = true;
    double guessLat = lat, guessLon = lon;
    int grid = -1;
    for (int round = 0; round < kInverseRounds; ++round) {
        // A guess for a target on the limits of the grids may step just outside them; it
        // takes the shift of the nearest point of the sub-grid the previous round used.
        double latSec = 0, lonWestSec = 0;
        const int i = Shift(guessLat / kArcSecond, -guessLon / kArcSecond, latSec, lonWestSec, grid);
        if (i < 0)
            return -1;
        grid = i;
        const double dLat = latSec * kArcSecond - lat, dLon = -lonWestSec * kArcSecond - lon;
        guessLat -= dLat;
        guessLon -= dLon;
        if (std::fabs(dLat) <= kInverseTolerance && std::fabs(dLon) <= kInverseTolerance) {
            outLat = guessLat;
            outLon = guessLon;
            m_lastNad27Lat = guessLat;
            m_lastNad27Lon = guessLon;
            return i;
        }
    }
    return -1;
}

bool CNTv2::SaveSettings() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kSettingsName))
        return false;
    file.WriteDouble("NAD27 Latitude", m_lastNad27Lat, 16);
    file.WriteDouble("NAD27 Longitude", m_lastNad27Lon, 16);
    file.WriteDouble("NAD83 Latitude", m_lastNad83Lat, 16);
    file.WriteDouble("NAD83 Longitude", m_lastNad83Lon, 16);
    return file.Close();
}
