#pragma once
// The United States State Plane zones of the grid catalogue.

#include "geodesy/Grid.h"

namespace geodesy {

// Family 4: NAD 83 transverse Mercator zones, rows 0-53.
bool SelectStatePlane83TM(CGrid& grid, unsigned number);
// Family 6 rows 8-75: NAD 83 Lambert zones.
bool SelectStatePlane83Lambert(CGrid& grid, unsigned number);
// Family 12: NAD 27 zones, rows 0-129.
bool SelectStatePlane27(CGrid& grid, unsigned number);

// Sets the ellipsoid of a catalogue row on the grid's spheroid, if one is attached.
void SelectCatalogueEllipsoid(CGrid& grid, unsigned ellipsoid);

}  // namespace geodesy
