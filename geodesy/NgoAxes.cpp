#include "geodesy/Grid.h"

void CGrid::NgoFromGeog(const GeogPoint&, GridResult& r) const { r.ok = false; }
void CGrid::NgoToGeog(double, double, GeogResult& r) const { r.ok = false; }
