/*
 * Keeps a latitude and longitude in step with an easting and northing through the datum's two
 * conversions. The position is held by reference, so the caller's record must outlive this object.
 * A geographic change is stored and then converted by UpdateGrid; GridChanged converts the other
 * way.
 */
#include "libs/tessaly/GridPositionEditing.h"

#include "foundation/XY.h"
#include "geodesy/Datum.h"
#include "geodesy/Grid.h"

namespace tessaly {

GridPositionEditing::GridPositionEditing(double& latitude, double& longitude, CDatum* datum)
    : m_latitude(latitude), m_longitude(longitude), m_datum(datum)
{
    UpdateGrid();
}

bool GridPositionEditing::GridShown() const
{
    return m_datum && m_datum->m_DatumType != -1;
}

std::string GridPositionEditing::SpheroidName() const
{
    if (!GridShown())
        return {};
    return m_datum->m_pToSpheroid ? m_datum->m_pToSpheroid->GetName() : m_datum->m_FromSpheroid.GetName();
}

std::string GridPositionEditing::GridLabel() const
{
    // GridShown goes first, as it rules out a null datum before m_pToGrid is read.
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

void GridPositionEditing::UpdateGrid()
{
    // Without a grid, easting and northing keep their last values, 0 at the start.
    if (!GridShown())
        return;
    tagXY grid{};
    m_datum->GeogToGrid(grid, m_latitude, m_longitude);
    easting = grid.x;
    northing = grid.y;
}

void GridPositionEditing::LatitudeChanged(double radians)
{
    m_latitude = radians;
    UpdateGrid();
}

void GridPositionEditing::LongitudeChanged(double radians)
{
    m_longitude = radians;
    UpdateGrid();
}

bool GridPositionEditing::GridChanged(double newEasting, double newNorthing)
{
    easting = newEasting;
    northing = newNorthing;
    if (!GridShown())
        return false;
    tagXY geog{};
    if (!m_datum->GridToGeog(geog, newEasting, newNorthing))
        return false;
    // In geographic results x is the longitude and y the latitude. UpdateGrid is not called, so
    // the entered easting and northing stay exactly as given.
    m_longitude = geog.x;
    m_latitude = geog.y;
    return true;
}

}  // namespace tessaly
