#pragma once
// The Tide library's tidal-port properties: a port's name, number, area, position and its
// harmonic constants in a read-only table.

#include "controls/PropertyTable.h"

class CDatum;
class CTidalPort;
class QWidget;

std::vector<PropertyRow> TidalPortRows(const CTidalPort& port, CDatum* datum);
// Shows the table modally.
void ViewTidalPort(const CTidalPort& port, CDatum* datum, QWidget* parent = nullptr);
