/*
 * Joins a datum shift to a map projection: towards the grid the forward shift comes first and the
 * projection second, and on the way back the projection is undone before the inverse shift. Both
 * directions need a successful ReadGridFiles, which the constructors attempt, and both leave zeros
 * when they fail.
 */
#include "geodesy/Ostn15.h"

#include "foundation/DataFolders.h"

namespace {

std::string OstnFolder()
{
    std::string folder;
    if (!GetRedirectedFolder(folder, kMyDataFolder, "OSTN"))
        FindDataFolder(folder, kMyDataFolder, "OSTN");
    return folder;
}

}  // namespace

COSTN15::COSTN15()
{
    ReadGridFiles();
}

COSTN15::COSTN15(const std::string& folder)
{
    ReadGridFiles(folder);
}

bool COSTN15::ReadGridFiles()
{
    const std::string folder = OstnFolder();
    if (folder.empty()) {
        m_forward.reset();
        m_inverse.reset();
        m_loadError = "no MyData folder";
        return false;
    }
    return ReadGridFiles(folder);
}

bool COSTN15::ReadGridFiles(const std::string& folder)
{
    // The old pair goes first, so a failed reload leaves nothing of it in use.
    m_forward.reset();
    m_inverse.reset();
    m_nationalGrid = {};
    std::string error;
    auto forward = Ntv2ShiftGrid::LoadShared(folder + kForwardFile, &error);
    // Skipped after a failed forward load, so the error keeps the first failure.
    auto inverse = forward ? Ntv2ShiftGrid::LoadShared(folder + kInverseFile, &error) : nullptr;
    if (!forward || !inverse) {
        m_loadError = error;
        return false;
    }
    m_forward = std::move(forward);
    m_inverse = std::move(inverse);
    // The inverse grid shifts from OSGB36, so its "from" axes are the ones to project on.
    InitOsgbTMConstants(m_nationalGrid, m_inverse->majorF, m_inverse->minorF);
    m_loadError.clear();
    return true;
}

bool COSTN15::Etrs89ToGrid(double lat, double lon, double& easting, double& northing) const
{
    easting = northing = 0;
    // Outside the grid (also on its northern row or western column, where a cell has no far
    // corners) is a failure: no position at (0, 0) is ever projected as if it were one.
    if (!IsLoaded() || !m_forward->InterpolateShift(lat, lon))
        return false;
    OsgbGeogToGrid(easting, northing, m_nationalGrid, lat, lon);
    return true;
}

bool COSTN15::GridToEtrs89(double easting, double northing, double& lat, double& lon) const
{
    lat = lon = 0;
    if (!IsLoaded())
        return false;
    // Locals keep a half-converted position out of the outputs if the shift fails.
    double osgbLat = 0, osgbLon = 0;
    OsgbGridToGeog(osgbLat, osgbLon, m_nationalGrid, easting, northing);
    if (!m_inverse->InterpolateShift(osgbLat, osgbLon))
        return false;
    lat = osgbLat;
    lon = osgbLon;
    return true;
}
