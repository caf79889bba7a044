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

namespace {

// The cut-out cell of a strip, made once: a layer of hundreds of notices draws the same few
// cells on every repaint, and cutting a cell out of its strip again cost more than drawing
// it. Kept by the strip's identity (a changed strip is a new one), the cell and the strip's
// geometry; the table is emptied when it fills, as strips come and go with the resources.
struct CellKey {
    qint64 strip;
    int cell, width, height;
    bool operator==(const CellKey&) const = default;
};

size_t qHash(const CellKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.strip, key.cell, key.width, key.height);
}

const QImage& CachedSymbolCell(const QImage& strip, int cellIndex, const SymbolStripGeometryDef& g)
{
    static QHash<CellKey, QImage> cells;  // user-interface thread only
    const CellKey key{strip.cacheKey(), cellIndex, g.cellWidth, g.cellHeight};
    auto found = cells.constFind(key);
    if (found != cells.constEnd())
        return *found;
    if (cells.size() >= 512)
        cells.clear();
    // Every pixel is wholly opaque or wholly clear, so the premultiplied form the painter
    // blends from is the same picture.
    QImage cell = SymbolCellImage(strip, cellIndex, g).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return *cells.insert(key, std::move(cell));
}

}  // namespace

void DrawSymbolBitmap(QPainter& painter, int x, int y, int cellIndex, const QImage& strip)
{
    const SymbolStripGeometryDef& g = SymbolStripGeometry;
    const int divisor = g.divisor > 0 ? g.divisor : 1;
    const QImage& symbol = CachedSymbolCell(strip, cellIndex, g);
    if (symbol.isNull())
        return;
    const QRect target(x - g.hotSpotX / divisor, y - g.hotSpotY / divisor, g.cellWidth / divisor,
                       g.cellHeight / divisor);
    if (target.size() == symbol.size()) {
        painter.drawImage(target.topLeft(), symbol);  // unscaled: no smoothing to choose
        return;
    }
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
