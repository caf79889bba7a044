#pragma once
// Colours, pen styles and hatch styles keep their Windows values in data and files; these
// helpers turn them into Qt's at the moment of drawing.

#include <QBrush>
#include <QColor>
#include <QPen>
#include <cstdint>

namespace platform::qt {

// A Windows colour value: red in the low byte, then green, then blue; the top byte is ignored.
using ColorRef = std::uint32_t;

constexpr ColorRef MakeColorRef(int red, int green, int blue)
{
    return static_cast<ColorRef>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

QColor ToQColor(ColorRef colour);
ColorRef ToColorRef(const QColor& colour);

// Windows pen styles.
enum WindowsPenStyle : int {
    kPenSolid = 0,
    kPenDash = 1,
    kPenDot = 2,
    kPenDashDot = 3,
    kPenDashDotDot = 4,
    kPenNull = 5,
    kPenInsideFrame = 6,
};

// Windows hatch styles.
enum WindowsHatchStyle : int {
    kHatchHorizontal = 0,  // -----
    kHatchVertical = 1,    // |||||
    kHatchFDiagonal = 2,   // \\\\\ (downward, left to right)
    kHatchBDiagonal = 3,   // ///// (upward, left to right)
    kHatchCross = 4,       // +++++
    kHatchDiagCross = 5,   // xxxxx
};

// Pen style; an unknown value draws solid, so a damaged file never hides a line.
Qt::PenStyle ToQtPenStyle(int windowsPenStyle);
// Hatch style; an unknown value fills solid.
Qt::BrushStyle ToQtHatchStyle(int windowsHatchStyle);

// A cosmetic-free pen as Windows would draw it: the style, a width in pixels (0 and 1 both
// give a one-pixel line) and the colour. Windows draws styled lines only at width 1 and solid
// beyond; the same holds here.
QPen ToQPen(int windowsPenStyle, int width, ColorRef colour);
// A hatched brush of the colour.
QBrush ToHatchBrush(int windowsHatchStyle, ColorRef colour);
// The brush of a fill code as the overlay and symbol settings store it: -2 none, -1 solid in
// the colour, else a hatch style in the colour.
QBrush ToFillBrush(int fill, ColorRef colour);

}  // namespace platform::qt
