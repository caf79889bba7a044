#pragma once
// The Geodex library's WGS 84 to OSGB computation: a WGS 84 (taken as ETRS89) latitude and
// longitude the user types turned into a National Grid easting and northing through the
// OSTN15 grids of the data folder.
class QWidget;

void OSGBCompute(QWidget* parent = nullptr);
