#pragma once
// Filled shapes over the chart whose fill may be hatched, drawn alike on the screen and on a
// printer's page. Qt's hatch patterns are bitmaps of 8 by 8 device pixels: on the screen a cell
// of some 2 mm, as the skipper knows it, but on a printer's page a cell of 8 printer pixels
// (0.17 mm at 1200 dpi), which prints as a tint; the PDF writer and the printers ignore a brush
// transform and the painter's scale for these patterns. On a printer's page a hatch is
// therefore drawn as lines, spaced and as wide as the screen's pattern by the print scale.

#include <QPainterPath>

#include <functional>

class QBrush;
class QPainter;

// The screen's hatch cell, in screen pixels.
inline constexpr int kHatchCellPixels = 8;

// Fills `area` with `fill` and then runs `draw`, which draws the shape with the painter's pen
// (and the brush it finds set: the fill itself on the screen, none on a printer's page when the
// fill is a hatch, which is drawn beforehand as lines clipped to `area`). Solid fills, no fill
// and every other device take the brush as it is.
void DrawWithFill(QPainter& painter, const QBrush& fill, const QPainterPath& area,
                  const std::function<void()>& draw);
// The same with the area made only where it is needed (a hatch on a printer's page): a shape of
// tens of thousands of points is not made a path again on every drawing of the screen.
void DrawWithFill(QPainter& painter, const QBrush& fill, const std::function<QPainterPath()>& area,
                  const std::function<void()>& draw);

// The lines of a hatch style (Qt::HorPattern to Qt::DiagCrossPattern) over `area`, `spacingX`
// and `spacingY` device pixels apart across and down (the screen's cell by the print scale),
// with the painter's pen, clipped to `area`. Other styles draw nothing.
void DrawHatchLines(QPainter& painter, const QPainterPath& area, int qtBrushStyle, double spacingX, double spacingY);
