#pragma once
// The program's datum seen through the GPS's grid-position interface: the fix goes from
// WGS 84 through the datum's transformation into the local datum, then onto the datum's
// display grid.

#include "instruments/GridPosition.h"

class CDatum;

class CDatumGridPosition : public IGridPosition {
public:
    // The datum stays owned by its lender and must outlive this object.
    explicit CDatumGridPosition(CDatum* datum) : m_datum(datum) {}

    // Where the transformation has no result (outside a grid-shift file), the local position
    // is 0, 0: "no position" to the grid conversions.
    void TransformGeog(double latitude, double longitude, double height, double& localLatitude,
                       double& localLongitude, double& localHeight, int direction) const override;
    bool HasGrid() const override;
    // Without a result the grid values are 0 and the scale factor 0.
    void GeogToGrid(double latitude, double longitude, double& easting, double& northing,
                    double& convergence, double& scaleFactor) const override;

private:
    CDatum* m_datum;
};
