/*
 * Passes a fix through the datum and then its grid, turning a missing datum, a missing grid or a
 * failed conversion into zeros. Callers get no error code, so they have to check HasGrid or
 * recognise the zeros.
 */
#include "instruments/DatumGridPosition.h"

#include "geodesy/Datum.h"

void CDatumGridPosition::TransformGeog(double latitude, double longitude, double height, double& localLatitude,
                                       double& localLongitude, double& localHeight, int direction) const
{
    localLatitude = localLongitude = 0;
    localHeight = height;
    if (!m_datum)
        return;
    // A separate variable, so a failed transformation leaves localHeight at the height passed in.
    double outHeight = height;
    if (!m_datum->TransformGeog(latitude, longitude, height, localLatitude, localLongitude, &outHeight, direction)) {
        localLatitude = localLongitude = 0;
        return;
    }
    localHeight = outHeight;
}

bool CDatumGridPosition::HasGrid() const
{
    return m_datum && m_datum->m_pToGrid && m_datum->GetDatumType() != GeographicalsOnly;
}

void CDatumGridPosition::GeogToGrid(double latitude, double longitude, double& easting, double& northing,
                                    double& convergence, double& scaleFactor) const
{
    easting = northing = convergence = scaleFactor = 0;
    if (!HasGrid())
        return;
    // Clears whatever a failed conversion may have written to some of the four outputs.
    if (!m_datum->m_pToGrid->GeogToGrid(latitude, longitude, &easting, &northing, &convergence, &scaleFactor))
        easting = northing = convergence = scaleFactor = 0;
}
