#pragma once
// What the position fields of the waypoint, mark and position dialogs show of the program's
// datum: whether it has a grid (easting and northing fields shown), and the two information
// lines beside them.

#include <string>

class CDatum;

// True for every datum type but "Geographicals Only" (-1); false without a datum.
bool DatumShowsGrid(const CDatum* datum);
// The name of the datum's target ellipsoid; empty without a grid or ellipsoid.
std::string DatumEllipsoidName(const CDatum* datum);
// The target grid's name (types 0 and 1) or its region text (type 2); `fallback` for the
// other types, which leave the line as it was.
std::string DatumGridName(const CDatum* datum, const std::string& fallback = {});
// The name of the transformation in use: the first datum name (types 0 and 1) or the second
// (type 2); `fallback` for the other types.
std::string DatumTransformationName(const CDatum* datum, const std::string& fallback = {});
