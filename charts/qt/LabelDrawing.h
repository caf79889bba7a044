#pragma once
// The label box every object on the chart uses for its name, position or values; the
// multi-line object label built from a label mode; the small arrow head of predictor and
// bearing lines; a line clipped to a rectangle; the font height for a point size. Each helper
// leaves the painter's font, pen, brush and text settings as it found them.

#include "foundation/WindowPoint.h"

#include <array>
#include <cstdint>
#include <string>

class CDatum;
class QPaintDevice;
class QColor;
class QPainter;
class QRect;

// Where a label box stands against its point.
enum LabelPlacement : int {
    kLabelNone = 0,     // nothing is drawn
    kLabelAbove = 1,
    kLabelBelow = 2,
    kLabelLeft = 3,
    kLabelRight = 4,
    kLabelCentred = 5,  // and any other value
};

// A latitude (type 5) or longitude (type 6) in the user's geographical style and decimals.
std::string FormatUserAngle(double radians, int type);

// The text a label shows: every "&" as " and ", then every double blank as one blank.
std::string LabelDisplayText(std::string_view text);
// The filled box of a label whose text measures `width` by `height` pixels, for the point (x, y)
// at `offset` pixels by placement (right and bottom outside the box). Placement 0 gives an
// empty rectangle.
RECT LabelBoxRect(int x, int y, int width, int height, int offset, int placement);

// A text (Windows-1252) in a box beside the point: Tahoma of `tenthsOfPoint` / 10 points as
// the screen shows them (PrintScale.h), on a printer's page with the size and the offset
// multiplied by the symbols' print scale; the box filled with the background in the display
// mode's colour unless `transparent`; with `frame` a one-pixel frame in the text colour one
// pixel outside the box; the text, each line centred, in the display mode's text colour.
// Returns the filled box (right and bottom outside it), empty when nothing was drawn.
RECT DrawTextLabel(QPainter& painter, int x, int y, std::string_view text, int offset, int placement,
                   int tenthsOfPoint, std::uint32_t background, std::uint32_t textColour, bool frame,
                   bool transparent);

// A one-pixel frame on the outermost pixels of `rect` in `colour`: the pixels of
// drawRect(rect less one pixel right and below) with a one-pixel pen and no brush. The filled
// one also fills the inside, as that call with a brush in `fill` does. On a plain raster
// painter both are filled rectangles, which leave the pen and brush as they were; otherwise
// the rectangle is outlined and the pen and brush are left changed, the pen widened by the
// print line factor (PrintScale.h), so a printed frame is as wide as the screen's.
void DrawPixelFrame(QPainter& painter, const QRect& rect, const QColor& colour);
void DrawFilledPixelFrame(QPainter& painter, const QRect& rect, const QColor& fill, const QColor& frame);

// The lines of an object's label for a label mode (bits 1 name, 2 geographical position,
// 4 grid position), joined by line feeds: latitude and longitude in the user's style for the
// positions, easting and northing as "%.3lfE" and "%.3lfN" of the datum's grid. Empty (nothing
// is drawn) for mode 0, values above 7, and the grid modes when the datum has no grid.
std::string ObjectLabelText(int mode, std::string_view name, double longitude, double latitude, CDatum* datum);
// An object's label below its point: the caller's offset, 8 points, on (255, 255, 231), black
// text, framed.
void DrawObjectLabel(QPainter& painter, POINT point, int offset, int mode, std::string_view name, double longitude,
                     double latitude, CDatum* datum);
// Waypoint labels are object labels as they are; boundary marks take the offset 7.
void DrawWaypointLabel(QPainter& painter, POINT point, int offset, int mode, std::string_view name, double longitude,
                       double latitude, CDatum* datum);
void DrawBoundaryMarkLabel(QPainter& painter, POINT point, int mode, std::string_view name, double longitude,
                           double latitude, CDatum* datum);

// The logical font height of a size in points on a device: -(points x vertical dots per inch /
// 72), rounded to the nearest (halves away from zero).
int GetFontHeightForPoints(const QPaintDevice& device, int points);
int FontHeightForPoints(int points, int dotsPerInchY);

// The symbol scale factors: whole printer pixels per screen pixel while a chart is printed,
// 1 and 1 otherwise. Set and reset around printing by the print-scale pair of each object
// family (SetSymbolPrintScale, PrintScale.h).
struct SymbolScaleDef {
    int x = 1;
    int y = 1;
};
inline SymbolScaleDef SymbolScale;

// The three corners of an arrow head at (x, y) pointing along the bearing `angle` (radians, 0
// up, clockwise): the apex 3 pixels from the point, the other two 3 pixels behind it to either
// side; scaled by the symbol scale factors while both differ from 1.
std::array<POINT, 3> ArrowHeadCorners(double angle, int x, int y);
// The arrow head filled (winding rule) with the painter's pen and brush.
void DrawArrowHead(QPainter& painter, double angle, int x, int y);

// The segment clipped to the rectangle and drawn with the painter's pen; nothing when it lies
// wholly outside; a segment of zero length is still drawn.
void DrawClippedLine(QPainter& painter, int x1, int y1, int x2, int y2, const RECT& clip);
