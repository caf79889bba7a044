#include "geodesy/Grid.h"

void CGrid::InitStatePlane1927Constants() {}
void CGrid::SetLambert1927Constants(double, double, double, double, double, double, double, double, double, double,
                                    double)
{
}
void CGrid::SetTransverseMercator1927Constants(double, double, double, double, double, double) {}
void CGrid::Lambert1927FromGeog(const GeogPoint&, GridResult& r) const { r.ok = false; }
void CGrid::Lambert1927ToGeog(double, double, GeogResult& r) const { r.ok = false; }
void CGrid::TransverseMercator1927FromGeog(const GeogPoint&, GridResult& r) const { r.ok = false; }
void CGrid::TransverseMercator1927ToGeog(double, double, GeogResult& r) const { r.ok = false; }
