#pragma once
// Mark symbols drawn at a window point: base station, notices and notes, fishing-plotter
// objects, waypoint marks. Each symbol is drawn with pens and brushes at the painter's own
// scale (screen or printer pixels), centred on the point, in one colour with contrasting
// details computed from it. The painter is left as it was found.

#include <cstdint>

struct tagPen;
class QPainter;

// Symbol types 1-25; any other value draws nothing.
inline constexpr int kFirstPointSymbol = 1;
inline constexpr int kLastPointSymbol = 25;

// The colour that stands out against a Windows colour value: white for black, black for white
// and for silver (192, 192, 192), otherwise the complement of every component.
std::uint32_t ContrastColour(std::uint32_t colour);
// The plain complement (255 minus each component), without the two exceptions above.
std::uint32_t ComplementColour(std::uint32_t colour);

// The pixel size of a symbol size index 0-6 (2, 4, ... 14); an index outside that range is
// taken as the nearest end, so a damaged setting still draws a sensible symbol.
int PointSymbolSizeOfIndex(int index);
// The pen width a symbol type draws with: 2 for types 2, 3, 15 and 16, 4 for 13 and 14, else 1.
int PointSymbolPenWidth(int type);

// The symbol of `type` in `colour` (Windows colour value), `size` pixels across, centred on
// the window point (x, y).
void DrawPointSymbol(QPainter& painter, int type, std::uint32_t colour, int size, int x, int y);
// The same with the size of a size index 0-6.
void DrawSizedPointSymbol(QPainter& painter, int type, int x, int y, std::uint32_t colour, int sizeIndex);
// A solid "+": horizontal from x - size/2 to x + size/2, vertical likewise.
void DrawCross(QPainter& painter, std::uint32_t colour, int size, int penWidth, int x, int y);
// A circle of `radius` pixels about (x, y): a solid line of the pen's width and colour (its
// style is not used), filled by the pen's fill (-1 solid, -2 none, else that hatch style in
// the colour, the gaps left transparent).
void DrawRing(QPainter& painter, int x, int y, int radius, const tagPen& pen);
