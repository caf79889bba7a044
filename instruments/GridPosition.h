#pragma once
// What the GPS needs of the program's datum: the WGS 84 fix carried into the local datum,
// and from there onto the chosen grid. The program's datum object provides it; tests give
// a plain transverse Mercator.

class IGridPosition {
public:
    virtual ~IGridPosition() = default;

    // WGS 84 to the local datum (direction +1) or back (-1); radians and metres.
    virtual void TransformGeog(double latitude, double longitude, double height,
                               double& localLatitude, double& localLongitude,
                               double& localHeight, int direction) const = 0;
    // False for geographical positions only (no grid chosen).
    virtual bool HasGrid() const = 0;
    // Local latitude and longitude (radians) to easting and northing (metres), grid
    // convergence (radians) and point scale factor.
    virtual void GeogToGrid(double latitude, double longitude, double& easting,
                            double& northing, double& convergence, double& scaleFactor) const = 0;
};
