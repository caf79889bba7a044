#include "geodesy/Ntv2.h"

#include "geodesy/GeodesyConstants.h"

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"

#include <algorithm>
#include <cmath>

namespace {

using geodesy::kArcSecond;

// How far outside its limits a sub-grid still serves a position (taken onto the limit): a
// hundred-thousandth of its two spacings, as PROJ allows, so that positions a rounding off a
// limit they were given on, and PROJ's answers there, are kept.
double EdgeOf(const Ntv2ShiftGrid& g) { return (g.latInc + g.lonInc) * 1e-5; }

// The inverse stops when a step moves the estimate by less than this in both coordinates
// (6 micrometres), and gives up after this many steps.
constexpr int kInverseRounds = 20;
constexpr double kInverseTolerance = 1e-12;  // radians

bool WithinEdge(const Ntv2ShiftGrid& g, double lat, double lon)
{
    const double e = EdgeOf(g);
    return lat >= g.southLat - e && lat <= g.northLat + e && lon >= g.eastLon - e && lon <= g.westLon + e;
}

// Within a sub-grid already chosen, the shift is taken onto the limits for positions up to a
// ten-thousandth of a cell beyond them, as PROJ's interpolation does: an estimate of the
// inverse for a target on the outer limit lies that little outside.
bool WithinCellAllowance(const Ntv2ShiftGrid& g, double lat, double lon)
{
    const double y = 1e-4 * g.latInc, x = 1e-4 * g.lonInc;
    return lat >= g.southLat - y && lat <= g.northLat + y && lon >= g.eastLon - x && lon <= g.westLon + x;
}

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
            if (!WithinEdge(g, lat, lon))
                continue;
            if (lat < g.northLat && lon < g.westLon) {
                inside = static_cast<int>(i);
                break;
            }
            if (onEdge < 0)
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
        static_cast<void>(SaveSettings());  // a failure is noted for the shut-down; a destructor says nothing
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

int CNTv2::FindSubGrid(double latSec, double lonWestSec, double& lookUpLon) const
{
    if (IsEmpty())
        return -1;
    int i = FindNtv2SubGrid(m_file->subGrids, latSec, lonWestSec);
    // The same meridian a turn away, for grids that reach the 180th meridian; the result
    // keeps the longitude as given.
    lookUpLon = lonWestSec;
    for (double turn : {360 * 3600.0, -360 * 3600.0})
        if (i < 0 && (i = FindNtv2SubGrid(m_file->subGrids, latSec, lonWestSec + turn)) >= 0)
            lookUpLon = lonWestSec + turn;
    return i;
}

bool CNTv2::ShiftIn(int grid, double latSec, double lonWestSec, double& dLat, double& dLon) const
{
    if (IsEmpty() || grid < 0 || static_cast<std::size_t>(grid) >= m_file->subGrids.size())
        return false;
    const Ntv2ShiftGrid& g = m_file->subGrids[static_cast<std::size_t>(grid)];
    // The same meridian a turn away when that lies within the sub-grid.
    for (double turn : {0.0, 360 * 3600.0, -360 * 3600.0}) {
        if (!WithinCellAllowance(g, latSec, lonWestSec + turn))
            continue;
        // Positions within the allowance are taken onto the limits.
        const double y = std::clamp(latSec, g.southLat, g.northLat);
        const double x = std::clamp(lonWestSec + turn, g.eastLon, g.westLon);
        return g.ShiftAt(y, x, dLat, dLon);
    }
    return false;
}

int CNTv2::Shift(double latSec, double lonWestSec, double& outLatSec, double& outLonWestSec) const
{
    double lookUpLon = lonWestSec;
    const int i = FindSubGrid(latSec, lonWestSec, lookUpLon);
    double dLat = 0, dLon = 0;
    if (i < 0 || !ShiftIn(i, latSec, lookUpLon, dLat, dLon))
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
    // In arc-seconds, longitude positive west. The first estimate is the target less the
    // shift at the target, in the sub-grid that holds the target.
    const double targetLat = lat / kArcSecond, targetLon = -lon / kArcSecond;
    double lookUpLon = targetLon;
    int grid = FindSubGrid(targetLat, targetLon, lookUpLon);
    double dLat = 0, dLon = 0;
    if (grid < 0 || !ShiftIn(grid, targetLat, lookUpLon, dLat, dLon))
        return -1;
    double guessLat = targetLat - dLat, guessLon = targetLon - dLon;
    const double tolerance = kInverseTolerance / kArcSecond;
    bool settled = false;
    for (int round = 0; round < kInverseRounds && !settled; ++round) {
        // The estimate keeps the sub-grid it is in. One that has left it takes the sub-grid
        // that holds it now; one that has left every sub-grid (a target at the outer edge)
        // stays where it is, as it would have no shift under the forward rule.
        if (!ShiftIn(grid, guessLat, guessLon, dLat, dLon)) {
            const int next = FindSubGrid(guessLat, guessLon, lookUpLon);
            if (next < 0 || next == grid || !ShiftIn(next, guessLat, lookUpLon, dLat, dLon))
                break;
            grid = next;
        }
        const double stepLat = guessLat + dLat - targetLat, stepLon = guessLon + dLon - targetLon;
        guessLat -= stepLat;
        guessLon -= stepLon;
        settled = std::fabs(stepLat) <= tolerance && std::fabs(stepLon) <= tolerance;
        if (!settled && round == kInverseRounds - 1)
            return -1;  // no answer rather than a wrong one
    }
    outLat = guessLat * kArcSecond;
    outLon = -guessLon * kArcSecond;
    m_lastNad27Lat = outLat;
    m_lastNad27Lon = outLon;
    return grid;
}

bool CNTv2::SaveIfUsed()
{
    if (!m_used)
        return true;
    // Once: a failure is the caller's to say, not the destructor's to try again unseen.
    m_used = false;
    return SaveSettings();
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
