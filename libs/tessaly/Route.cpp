/*
 * Edits the points of a route, copies whole routes, resets their properties, names points that
 * have no name of their own and turns degrees into stored positions. Every copy of a CRoute passes
 * through its assignment operator, which the copy constructor calls too. RenameDefaultPoints
 * changes the points in memory only, while RenameDefaultPointsAndSave also writes the route.
 * Positions are kept in radians.
 */
#include "libs/tessaly/Route.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

#include "libs/tessaly/LibraryImport.h"
#include "libs/tessaly/TextTrim.h"

namespace tessaly {

// ---- CRouteArray ----------------------------------------------------------------------------

CRouteArray::CRouteArray() = default;
CRouteArray::~CRouteArray() = default;
CRouteArray::CRouteArray(const CRouteArray&) = default;
CRouteArray& CRouteArray::operator=(const CRouteArray&) = default;

void CRouteArray::SetAt(int index, const RouteDef& point)
{
    ElementAt(index) = point;
}

int CRouteArray::Add(const RouteDef& point)
{
    m_points.push_back(point);
    return GetSize() - 1;
}

void CRouteArray::InsertAt(int index, const RouteDef& point)
{
    // The bound is one more than the size, so an index equal to the size appends: with 3 points, 0
    // to 3 are valid here but only 0 to 2 in RemoveAt. The check comes first because an iterator
    // outside the vector is undefined.
    CheckIndex(index, m_points.size() + 1);
    m_points.insert(m_points.begin() + index, point);
}

void CRouteArray::RemoveAt(int index)
{
    CheckIndex(index, m_points.size());
    m_points.erase(m_points.begin() + index);
}

void CRouteArray::RemoveAll()
{
    // Swapping with an empty vector gives the memory back as well; clear() would keep the
    // capacity.
    std::vector<RouteDef>().swap(m_points);
}

// ---- CRoute ---------------------------------------------------------------------------------

CRoute::CRoute()
{
    m_ellipsoid.SetSpheroid(CSpheroid::kDefaultEntry);
    m_ellipsoid.m_geodesicMethod = CSpheroid::NormalSection;
}

CRoute::~CRoute() = default;

// The bases start out default-constructed and the assignment then fills everything, which keeps
// the list of copied fields in one place.
CRoute::CRoute(const CRoute& other) : CRouteArray(), CSymbol(), CCorridor()
{
    *this = other;
}

// Copies member by member, so a field added to CRoute must be added here too, or copies lose it
// without any error.
CRoute& CRoute::operator=(const CRoute& other)
{
    if (this == &other)
        return *this;
    CRouteArray::operator=(other);
    CSymbol::operator=(other);
    CCorridor::operator=(other);
    m_filePath = other.m_filePath;
    m_folder = other.m_folder;
    m_fileTitle = other.m_fileTitle;
    m_extension = other.m_extension;
    m_ellipsoid = other.m_ellipsoid;
    // Works on the ellipsoid just copied, so it has to follow that assignment.
    m_ellipsoid.ComputeConstants();
    m_name = other.m_name;
    m_description = other.m_description;
    m_flags = other.m_flags;
    m_computeMode = other.m_computeMode;
    for (int i = 0; i < 3; ++i)
        m_hostState[i] = other.m_hostState[i];
    m_displayStatus = other.m_displayStatus;
    m_displayLegDistanceAndBearing = other.m_displayLegDistanceAndBearing;
    m_autoAdvanceWaypoint = other.m_autoAdvanceWaypoint;
    m_normalColour = other.m_normalColour;
    m_activeColour = other.m_activeColour;
    m_lineWidth = other.m_lineWidth;
    m_useRadius = other.m_useRadius;
    m_defaultRadius = other.m_defaultRadius;
    m_deviationTolerance = other.m_deviationTolerance;
    m_startEndSymbolType = other.m_startEndSymbolType;
    m_startKP = other.m_startKP;
    m_totalLength = other.m_totalLength;
    m_activeWaypoint = other.m_activeWaypoint;
    m_flagBytes[0] = other.m_flagBytes[0];
    m_flagBytes[1] = other.m_flagBytes[1];
    return *this;
}

// Resets how the route is named, shown and computed, but leaves its points, file names, ellipsoid
// and active waypoint alone. Name and description are cleared, so a caller sets them afterwards.
void CRoute::SetDefaultProperties()
{
    m_name.clear();
    m_normalColour = 0xFF0000;
    m_lineWidth = 2;
    m_activeColour = 0x0000FF;
    // Assigning through the base reference resets that part of the object only; the corridor part
    // below is handled the same way.
    static_cast<CSymbol&>(*this) = CSymbol();
    m_displayStatus = true;
    m_displayLegDistanceAndBearing = false;
    m_autoAdvanceWaypoint = true;
    m_computeMode = 1;
    m_startEndSymbolType = 3;
    m_useRadius = false;
    m_defaultRadius = 0.0;
    m_deviationTolerance = 0.0;
    m_startKP = 0.0;
    static_cast<CCorridor&>(*this) = CCorridor();
    m_flags = 0;
    m_description.clear();
}

void CRoute::ClearActiveWaypoint()
{
    m_activeWaypoint = -1;
    m_flagBytes[1] = 0;
}

namespace {
// True for an empty name and for any name beginning with "wpt" in upper or lower case: "WPT", "Wpt
// 7" and "wptA" match, "Wp" is too short. The casts matter because tolower is undefined for
// negative char values.
bool IsDefaultPointName(std::string_view name)
{
    if (name.empty())
        return true;
    if (name.size() < 3)
        return false;
    return std::tolower(static_cast<unsigned char>(name[0])) == 'w' &&
           std::tolower(static_cast<unsigned char>(name[1])) == 'p' &&
           std::tolower(static_cast<unsigned char>(name[2])) == 't';
}
}  // namespace

// Numbers follow the position in the route, counted from 1: a point called "Wpt 3" that now stands
// fourth becomes "Wpt 4". Other names stay as they are.
void CRoute::RenameDefaultPoints()
{
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        if (IsDefaultPointName(m_points[i].Name))
            m_points[i].Name = "Wpt " + std::to_string(i + 1);
    }
}

void CRoute::RenameDefaultPointsAndSave()
{
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        // Trimming first makes a name of blanks count as a default one. The trimmed text serves
        // the test only, so names that are kept retain their blanks; new names here have no space,
        // as in "Wpt4".
        const std::string trimmed = TrimCopy(m_points[i].Name);
        if (IsDefaultPointName(trimmed))
            m_points[i].Name = "Wpt" + std::to_string(i + 1);
    }
    WriteSaying(*this);
}

// Mind the order: the results are longitude first, the inputs latitude first. Refused input leaves
// both results at 0.
bool SetPositionFromDegrees(double& longitude, double& latitude, double latitudeDegrees, double longitudeDegrees)
{
    longitude = 0.0;
    latitude = 0.0;
    // NaN fails every comparison, so the range test is written to refuse it too.
    if (!(std::fabs(latitudeDegrees) <= 90.0) || !(std::fabs(longitudeDegrees) <= 180.0))
        return false;
    // Exactly 0, 0 is refused although it is in range; one zero alone passes, so latitude 0 with
    // longitude 10 gives 0 and about 0.1745 radians.
    if (latitudeDegrees == 0.0 && longitudeDegrees == 0.0)
        return false;
    longitude = longitudeDegrees * kDegreesToRadians;
    latitude = latitudeDegrees * kDegreesToRadians;
    return true;
}

}  // namespace tessaly
