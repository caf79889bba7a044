#include "controls/DrawingHelpers.h"

#include "controls/BitmapResources.h"

#include <QHash>
#include <QPainter>

void DrawRectOutline(QPainter& painter, const QRect& rect)
{
    const int right = rect.left() + rect.width() - 1;
    const int bottom = rect.top() + rect.height() - 1;
    const QPoint corners[5] = {{rect.left(), rect.top()}, {right, rect.top()}, {right, bottom},
                               {rect.left(), bottom}, {rect.left(), rect.top()}};
    painter.drawPolyline(corners, 5);
}

QImage SymbolCellImage(const QImage& strip, int cellIndex, const SymbolStripGeometryDef& g)
{
    const int left = cellIndex * g.cellWidth;
    if (cellIndex < 0 || g.cellWidth <= 0 || g.cellHeight <= 0 || left + g.cellWidth > strip.width() ||
        2 * g.cellHeight > strip.height())
        return {};
    const QImage image = strip.copy(left, 0, g.cellWidth, g.cellHeight).convertToFormat(QImage::Format_RGB32);
    const QImage mask = strip.copy(left, g.cellHeight, g.cellWidth, g.cellHeight).convertToFormat(QImage::Format_RGB32);
    QImage symbol(g.cellWidth, g.cellHeight, QImage::Format_ARGB32);
    for (int y = 0; y < g.cellHeight; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(symbol.scanLine(y));
        for (int x = 0; x < g.cellWidth; ++x) {
            // Masks are black and white; a grey pixel counts as black when it is nearer to it.
            const bool opaque = qGray(m[x]) < 128;
            out[x] = opaque ? (in[x] | 0xFF000000u) : 0u;
        }
    }
    return symbol;
}

void DrawSymbolBitmap(QPainter& painter, int x, int y, int cellIndex, const QImage& strip)
{
    const SymbolStripGeometryDef& g = SymbolStripGeometry;
    const int divisor = g.divisor > 0 ? g.divisor : 1;
    const QImage symbol = SymbolCellImage(strip, cellIndex, g);
    if (symbol.isNull())
        return;
    const QRect target(x - g.hotSpotX / divisor, y - g.hotSpotY / divisor, g.cellWidth / divisor,
                       g.cellHeight / divisor);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, symbol);
    painter.restore();
}

void DrawSymbolBitmap(QPainter& painter, int x, int y, int cellIndex, int bitmapResourceId)
{
    static QHash<int, QImage> strips;  // user-interface thread only
    auto found = strips.find(bitmapResourceId);
    if (found == strips.end())
        found = strips.insert(bitmapResourceId, LoadBitmapResourceImage(bitmapResourceId));
    DrawSymbolBitmap(painter, x, y, cellIndex, *found);
}
