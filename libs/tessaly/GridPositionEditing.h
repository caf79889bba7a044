#pragma once
// A position edited both as latitude and longitude and as easting and northing of the datum's
// grid, when the datum has one. The position lives in the caller's record (two doubles in
// radians) and changes there at once; the grid values follow every change.

#include <string>

class CDatum;

namespace tessaly {

class GridPositionEditing {
public:
    GridPositionEditing(double& latitude, double& longitude, CDatum* datum);

    // The grid fields and their texts show only for a datum with a grid.
    bool GridShown() const;
    // The name of the datum's ellipsoid, for the text beside the grid fields.
    std::string SpheroidName() const;
    // The label of the datum's grid shown beside the fields: its grid label for datum types 0
    // and 1, its zone label for type 2, nothing otherwise.
    std::string GridLabel() const;

    double Latitude() const { return m_latitude; }
    double Longitude() const { return m_longitude; }
    double easting = 0.0;
    double northing = 0.0;

    // A changed latitude or longitude: the record takes it, the grid follows.
    void LatitudeChanged(double radians);
    void LongitudeChanged(double radians);
    // A changed easting or northing: the record takes the grid position. A position the datum
    // cannot convert changes nothing and gives false.
    bool GridChanged(double newEasting, double newNorthing);

private:
    void UpdateGrid();

    double& m_latitude;
    double& m_longitude;
    CDatum* m_datum;
};

}  // namespace tessaly
