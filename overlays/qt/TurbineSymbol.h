#pragma once
// The wind-turbine symbols of the wind-farm overlay.

#include <cstdint>

class QPainter;

// Draws the symbol of a turbine record's type with its foot at (x, y), `size` pixels high, in
// the colour (Windows colour value): 1 or 2 a turbine (tower and three blades), 4 a mast, 5 a
// box; any other type draws nothing. The painter's pen and brush are restored.
void DrawTurbineSymbol(QPainter& painter, int type, int x, int y, std::uint32_t colour, int size);
