#pragma once
// For tests: a datum with a grid (UTM zone 31 north on WGS 84), as the host's frame holds one.

#include "geodesy/Datum.h"
#include "geodesy/Grid.h"
#include "geodesy/Spheroid.h"

struct GridDatum {
    CSpheroid spheroid;
    CGrid grid;
    CDatum datum;
    GridDatum()
    {
        grid.SetSpheroid(&spheroid);
        datum.SetGrid(&grid);
        datum.SelectDatum(GridToGrid, 0, 1);
    }
};
