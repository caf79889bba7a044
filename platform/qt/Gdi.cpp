/*
 * Translates Windows colour, pen and hatch numbers into Qt's drawing types. The pen and brush
 * builders rest on the colour and style conversions; nothing is stored between calls.
 */
#include "platform/qt/Gdi.h"

namespace platform::qt {

QColor ToQColor(ColorRef colour)
{
    // For 0x00123456 this gives red 0x56, green 0x34 and blue 0x12.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

ColorRef ToColorRef(const QColor& colour)
{
    // Alpha has no place in the result; the top byte comes out as zero.
    const QColor rgb = colour.toRgb();
    return MakeColorRef(rgb.red(), rgb.green(), rgb.blue());
}

Qt::PenStyle ToQtPenStyle(int windowsPenStyle)
{
    switch (windowsPenStyle) {
    case kPenDash: return Qt::DashLine;
    case kPenDot: return Qt::DotLine;
    case kPenDashDot: return Qt::DashDotLine;
    case kPenDashDotDot: return Qt::DashDotDotLine;
    case kPenNull: return Qt::NoPen;
    case kPenSolid:
    case kPenInsideFrame:
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle ToQtHatchStyle(int windowsHatchStyle)
{
    // Qt names its diagonals by the direction the lines lean when drawn from the top:
    // FDiagPattern is "\\\" and BDiagPattern "///", the same pictures as Windows' names.
    switch (windowsHatchStyle) {
    case kHatchHorizontal: return Qt::HorPattern;
    case kHatchVertical: return Qt::VerPattern;
    case kHatchFDiagonal: return Qt::FDiagPattern;
    case kHatchBDiagonal: return Qt::BDiagPattern;
    case kHatchCross: return Qt::CrossPattern;
    case kHatchDiagCross: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

QPen ToQPen(int windowsPenStyle, int width, ColorRef colour)
{
    const int pixels = width < 1 ? 1 : width;
    Qt::PenStyle style = ToQtPenStyle(windowsPenStyle);
    // The null style is exempt, or a wide invisible pen would become a visible solid line.
    if (pixels > 1 && style != Qt::NoPen)
        style = Qt::SolidLine;
    // Qt's defaults are a square cap, which runs past the end point, and a bevel join.
    QPen pen(ToQColor(colour), pixels, style, Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

QBrush ToHatchBrush(int windowsHatchStyle, ColorRef colour)
{
    return QBrush(ToQColor(colour), ToQtHatchStyle(windowsHatchStyle));
}

QBrush ToFillBrush(int fill, ColorRef colour)
{
    // Both negative codes must be caught before the hatch lookup, which would turn -2 into a solid
    // fill.
    if (fill == -2)
        return Qt::NoBrush;
    if (fill == -1)
        return QBrush(ToQColor(colour));
    return ToHatchBrush(fill, colour);
}

}  // namespace platform::qt
