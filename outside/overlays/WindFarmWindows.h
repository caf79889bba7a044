#pragma once
// The wind-farm windows of the outside overlays layer: the turbines of the turbine list's
// current farm and the corner points of the boundary list's current boundary, each a
// read-only table with positions (and grid positions when the datum has a grid).

#include "controls/PropertyTable.h"

class CDatum;
class CTurbine;
class CTurbineList;
class CWindFarmBoundary;
class CWindFarmBoundaryList;
class QWidget;

// Number, name, latitude, longitude (easting, northing) of every turbine of the farm.
std::vector<PropertyRow> TurbineRows(const CTurbine& farm, CDatum* datum);
// Number (1-based), latitude, longitude (easting, northing) of every point of the boundary.
std::vector<PropertyRow> BoundaryCoordinateRows(const CWindFarmBoundary& boundary, CDatum* datum);

// Show the current farm's turbines / the current boundary's points; false (nothing shown)
// without a list or with a current index outside it.
bool TurbineProperties(CTurbineList* turbines, CDatum* datum, QWidget* parent = nullptr);
bool WindFarmBoundaryCoordinates(CWindFarmBoundaryList* boundaries, CDatum* datum, QWidget* parent = nullptr);
