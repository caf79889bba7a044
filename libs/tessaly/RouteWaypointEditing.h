#pragma once
// What the "Route Waypoint" dialog edits, without widgets: one route point's name, position
// (latitude and longitude, or easting and northing of the datum's grid when it has one), turn
// radius and cross-track limits, shown in nautical miles and held in metres. Position changes
// reach the lent record at once, as the fields are left; the rest on OK.

#include <string>

#include "libs/tessaly/GridPositionEditing.h"
#include "libs/tessaly/Route.h"

class CDatum;

namespace tessaly {

class RouteWaypointEditing {
public:
    static constexpr int kTemplateId = 130;

    RouteWaypointEditing(RouteDef* point, CDatum* datum);

    // The grid fields and their texts (see GridPositionEditing).
    bool GridShown() const { return m_grid.GridShown(); }
    std::string SpheroidName() const { return m_grid.SpheroidName(); }
    std::string GridLabel() const { return m_grid.GridLabel(); }

    // The fields as the dialog shows them.
    std::string name;
    double latitude = 0.0;   // radians
    double longitude = 0.0;  // radians
    double radiusNm = 0.0;
    double portXtdNm = 0.0;
    double starboardXtdNm = 0.0;
    double easting = 0.0;
    double northing = 0.0;
    // Which of the three distances OK stores; one the user left alone keeps its metres.
    bool radiusChanged = true;
    bool portXtdChanged = true;
    bool starboardXtdChanged = true;

    // Leaving a changed latitude or longitude field: the record takes it, the grid follows.
    void LatitudeChanged(double radians);
    void LongitudeChanged(double radians);
    // Leaving a changed easting or northing field: the record and the latitude and longitude
    // fields take the grid position. A position the datum cannot convert changes nothing.
    bool GridChanged(double newEasting, double newNorthing);
    // OK: name, position, radius and limits into the record (the grid fields are not read).
    void Ok();

private:
    void ShowPosition();

    RouteDef* m_point;
    GridPositionEditing m_grid;
};

}  // namespace tessaly
