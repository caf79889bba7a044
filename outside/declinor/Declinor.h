#pragma once
// The magnetic variation at a chart position: the declination of the program's magnetic model
// for today, east or west, with its yearly change, shown in a message box.

#include <string>

#include "foundation/XY.h"

class CMagVar;
class QWidget;

// The text shown: the position, then "Magnetic Variation: 1.23° W" and
// "Annual Change: 0.12° E" (degrees with two decimals); "not available" where the model has no
// value (no model loaded, or at a pole).
std::string MagVarAtLocationText(CMagVar& magVar, const tagXY& position, int dayOfYear, int year,
                                 const std::string& positionText);

// Computes and shows the variation at the position for today.
void ShowMagVarAtLocation(CMagVar& magVar, const tagXY& position, const std::string& positionText,
                          QWidget* parent = nullptr);
