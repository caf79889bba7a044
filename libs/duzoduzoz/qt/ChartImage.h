#pragma once
// Drawing pieces of a chart's panel image: a rectangle fitted into an area (plans, a single
// note) and the four pieces of a tidal note at their own size.
//
// The panel image is 8-bit, bottom-up, with its own colour table; it is drawn with that
// table. Before drawing, the chart's palette of its current palette index is "realised": an
// index outside the chart's palettes, or a palette without colours, draws nothing, and the
// index drawn with is recorded in the chart's SelectedPalette.

#include "libs/duzoduzoz/ArcsChart.h"
#include "libs/duzoduzoz/ChartNotes.h"
#include "libs/duzoduzoz/Export.h"

#include <QImage>
#include <QRect>

class QPainter;

namespace duzoduzoz {

// True, with SelectedPalette set, when the chart's current palette can be used.
bool SelectChartPalette(CArcsChart& chart);

// The image's pixels from (left, top) to (right, bottom), counted from its top-left corner and
// cut to the image; a null image when nothing of it lies on the image.
QImage ChartImagePiece(const CArcsChart& chart, int left, int top, int right, int bottom);

// Draws the rectangle fitted into `client` from its top-left corner (smoothed when scaled);
// false when the palette cannot be used.
bool DrawChartRectangle(CArcsChart& chart, QPainter& painter, const QRect& client, int left, int top, int right,
                        int bottom);

// Draws the four pieces of a tidal note at their own size from (x, y): A on top, B under it
// with C to its right, D under the taller of B and C. False when the palette cannot be used.
DUZODUZOZ_EXPORT bool DrawPanelPieces(CArcsChart* chart, QPainter& painter, int x, int y, const NotePieces& pieces);

}  // namespace duzoduzoz
