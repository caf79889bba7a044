#pragma once
// Small drawing helpers the chart view and the panes share: a rectangle outline and masked
// symbols from strip bitmaps.
#include <QImage>
#include <QRect>

class QPainter;

// Draws the outline of a rectangle with the painter's pen, along its inside edge: from
// (left, top) to (right - 1, top) to (right - 1, bottom - 1) to (left, bottom - 1) and back.
void DrawRectOutline(QPainter& painter, const QRect& rect);

// How the symbol strips are cut and drawn. A strip holds its cells side by side: the top row of
// cells is the image, the row below it (the same height) the mask, black where the symbol is
// opaque and white where it is transparent. The chart view sets this before each group of
// symbols (cells of 32 or 24 pixels, hot spot 16 or 12, divisor 1 or 2).
struct SymbolStripGeometryDef {
    int cellWidth = 32;
    int cellHeight = 32;
    int hotSpotX = 16;
    int hotSpotY = 16;
    int divisor = 2;  // drawn at 1 / divisor of the cell's size
};
inline SymbolStripGeometryDef SymbolStripGeometry;

// The symbol of one cell as an image with transparency from its mask; a null image when the
// cell lies outside the strip.
QImage SymbolCellImage(const QImage& strip, int cellIndex, const SymbolStripGeometryDef& geometry);

// Draws the cell of a strip centred on its hot spot at (x, y), at 1 / divisor of its size:
// where the mask is white the picture below is left as it was, where it is black the symbol
// shows. The strip of a resource number is loaded once and kept.
void DrawSymbolBitmap(QPainter& painter, int x, int y, int cellIndex, int bitmapResourceId);
void DrawSymbolBitmap(QPainter& painter, int x, int y, int cellIndex, const QImage& strip);
