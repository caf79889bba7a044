#include "libs/tessaly/RouteWaypointEditing.h"

#include "foundation/XY.h"
#include "geodesy/Datum.h"
#include "geodesy/Grid.h"

namespace tessaly {

RouteWaypointEditing::RouteWaypointEditing(RouteDef* point, CDatum* datum) : m_point(point), m_datum(datum)
{
    name = point->Name;
    latitude = point->Latitude;
    longitude = point->Longitude;
    radiusNm = point->TurnRadius / kMetresPerNauticalMile;
    portXtdNm = point->PortXTD / kMetresPerNauticalMile;
    starboardXtdNm = point->StarboardXTD / kMetresPerNauticalMile;
    UpdateGrid();
}

bool RouteWaypointEditing::GridShown() const
{
    return m_datum && m_datum->m_DatumType != -1;
}

std::string RouteWaypointEditing::SpheroidName() const
{
    if (!GridShown())
        return {};
    return m_datum->m_pToSpheroid ? m_datum->m_pToSpheroid->GetName() : m_datum->m_FromSpheroid.GetName();
}

std::string RouteWaypointEditing::GridLabel() const
{
    if (!GridShown() || !m_datum->m_pToGrid)
        return {};
    switch (m_datum->m_DatumType) {
    case 0:
    case 1:
        return m_datum->m_pToGrid->m_GridLabel;
    case 2:
        return m_datum->m_pToGrid->m_ZoneLabel;
    default:
        return {};
    }
}

void RouteWaypointEditing::UpdateGrid()
{
    if (!GridShown())
        return;
    tagXY grid{};
    m_datum->GeogToGrid(grid, m_point->Latitude, m_point->Longitude);
    easting = grid.x;
    northing = grid.y;
}

void RouteWaypointEditing::LatitudeChanged(double radians)
{
    latitude = m_point->Latitude = radians;
    UpdateGrid();
}

void RouteWaypointEditing::LongitudeChanged(double radians)
{
    longitude = m_point->Longitude = radians;
    UpdateGrid();
}

bool RouteWaypointEditing::GridChanged(double newEasting, double newNorthing)
{
    easting = newEasting;
    northing = newNorthing;
    if (!GridShown())
        return false;
    tagXY geog{};
    if (!m_datum->GridToGeog(geog, newEasting, newNorthing))
        return false;
    longitude = m_point->Longitude = geog.x;
    latitude = m_point->Latitude = geog.y;
    return true;
}

void RouteWaypointEditing::Ok()
{
    m_point->Name = name;
    m_point->Latitude = latitude;
    m_point->Longitude = longitude;
    m_point->TurnRadius = radiusNm * kMetresPerNauticalMile;
    m_point->PortXTD = portXtdNm * kMetresPerNauticalMile;
    m_point->StarboardXTD = starboardXtdNm * kMetresPerNauticalMile;
}

}  // namespace tessaly
