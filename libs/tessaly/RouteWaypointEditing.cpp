/*
 * Keeps the dialog's fields in step with one route point. A position edit goes through the grid
 * editor, which changes the point itself, and ShowPosition then copies point and grid back into
 * the fields; Ok stores the remaining fields. The point is borrowed, so it must outlive this
 * object.
 */
#include "libs/tessaly/RouteWaypointEditing.h"

namespace tessaly {

RouteWaypointEditing::RouteWaypointEditing(RouteDef* point, CDatum* datum)
    : m_point(point), m_grid(point->Latitude, point->Longitude, datum)
{
    name = point->Name;
    latitude = point->Latitude;
    longitude = point->Longitude;
    radiusNm = point->TurnRadius / kMetresPerNauticalMile;
    portXtdNm = point->PortXTD / kMetresPerNauticalMile;
    starboardXtdNm = point->StarboardXTD / kMetresPerNauticalMile;
    ShowPosition();
}

void RouteWaypointEditing::ShowPosition()
{
    latitude = m_point->Latitude;
    longitude = m_point->Longitude;
    easting = m_grid.easting;
    northing = m_grid.northing;
}

void RouteWaypointEditing::LatitudeChanged(double radians)
{
    m_grid.LatitudeChanged(radians);
    ShowPosition();
}

void RouteWaypointEditing::LongitudeChanged(double radians)
{
    m_grid.LongitudeChanged(radians);
    ShowPosition();
}

bool RouteWaypointEditing::GridChanged(double newEasting, double newNorthing)
{
    // The fields are refreshed even when the conversion is refused, which puts the former position
    // back in place of the entry.
    const bool moved = m_grid.GridChanged(newEasting, newNorthing);
    ShowPosition();
    return moved;
}

void RouteWaypointEditing::Ok()
{
    m_point->Name = name;
    m_point->Latitude = latitude;
    m_point->Longitude = longitude;
    // An untouched distance is skipped because dividing metres into miles and multiplying back can
    // alter the last digits.
    if (radiusChanged)
        m_point->TurnRadius = radiusNm * kMetresPerNauticalMile;
    if (portXtdChanged)
        m_point->PortXTD = portXtdNm * kMetresPerNauticalMile;
    if (starboardXtdChanged)
        m_point->StarboardXTD = starboardXtdNm * kMetresPerNauticalMile;
}

}  // namespace tessaly
