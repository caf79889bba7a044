/*
 * Cuts rectangles out of a chart's bottom-up 8-bit panel image and paints them. Both drawing
 * functions first call SelectChartPalette, which decides whether anything may be drawn and records
 * the index, then get their pixels from ChartImagePiece. The colours come from the image header's
 * own table, not from the selected palette. A false result means the palette could not be used;
 * having nothing to paint still counts as success.
 */
#include "libs/duzoduzoz/qt/ChartImage.h"

#include "libs/duzoduzoz/ChartPlans.h"

#include <QPainter>

#include <algorithm>

namespace duzoduzoz {

bool SelectChartPalette(CArcsChart& chart)
{
    // The index is checked before it is used on the array; on either failure SelectedPalette keeps
    // its former value.
    if (chart.PaletteIndex < 0 || chart.PaletteIndex >= kArcsPaletteCount) return false;
    if (chart.Palettes[chart.PaletteIndex].Count <= 0) return false;
    chart.SelectedPalette = chart.PaletteIndex;
    return true;
}

QImage ChartImagePiece(const CArcsChart& chart, int left, int top, int right, int bottom)
{
    const ArcsImageHeader& header = chart.ImageHeader;
    if (!chart.ImageBits || header.Width <= 0 || header.Height <= 0) return {};
    // Rectangles reaching off the image are cut to it: never a read outside the bits.
    left = std::clamp(left, 0, header.Width);
    // After the cut a rectangle wholly off the image, or one given the wrong way round, has no
    // width or height and yields a null image.
    right = std::clamp(right, 0, header.Width);
    top = std::clamp(top, 0, header.Height);
    bottom = std::clamp(bottom, 0, header.Height);
    if (right <= left || bottom <= top) return {};
    QImage piece(right - left, bottom - top, QImage::Format_Indexed8);
    QList<QRgb> colours(256);
    for (int i = 0; i < 256; ++i) {
        // The lowest byte is red, so 0x0000FFFF has red and green at 255 and comes out yellow.
        const std::uint32_t c = header.Colours[i];  // 0x00BBGGRR
        colours[i] = qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
    }
    piece.setColorTable(colours);
    const int stride = ArcsImageStride(header);
    for (int y = top; y < bottom; ++y) {
        // Row 0 of the piece's coordinates is the last row stored: with a height of 100, y = 0
        // reads row 99 and y = 99 reads row 0. The cast comes before the multiplication so that a
        // large image's offset is not worked out in int.
        const std::uint8_t* row = chart.ImageBits + static_cast<std::size_t>(header.Height - 1 - y) * stride;
        // The bytes are colour indexes and are copied as they are. Each target row is asked for by
        // scanLine because QImage pads its rows to four bytes.
        std::copy(row + left, row + right, piece.scanLine(y - top));
    }
    return piece;
}

bool DrawChartRectangle(CArcsChart& chart, QPainter& painter, const QRect& client, int left, int top, int right,
                        int bottom)
{
    if (!SelectChartPalette(chart)) return false;
    // What is drawn is the part on the image, so that part is fitted (a plan record of a damaged
    // chart may reach far off the image, beyond what its size in an int can hold).
    const ArcsImageHeader& header = chart.ImageHeader;
    // A right edge of 500 on an image 400 wide becomes 400, and it is that width which is fitted.
    // The max keeps the upper bound from falling below the lower one, which std::clamp does not
    // allow.
    left = std::clamp(left, 0, std::max(header.Width, 0));
    right = std::clamp(right, 0, std::max(header.Width, 0));
    top = std::clamp(top, 0, std::max(header.Height, 0));
    bottom = std::clamp(bottom, 0, std::max(header.Height, 0));
    const FittedSize size = FitPlanRectangle(right - left, bottom - top, client.width(), client.height());
    if (size.width <= 0 || size.height <= 0) return true;
    const QImage piece = ChartImagePiece(chart, left, top, right, bottom);
    if (piece.isNull()) return true;
    // A piece already at the fitted size is drawn as it is, so its pixels are not smoothed.
    const QImage shown = piece.size() == QSize(size.width, size.height)
                             ? piece
                             : piece.scaled(size.width, size.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(client.topLeft(), shown);
    return true;
}

bool DrawPanelPieces(CArcsChart* chart, QPainter& painter, int x, int y, const NotePieces& pieces)
{
    if (!chart || !SelectChartPalette(*chart)) return false;
    // All four places are worked out before anything is drawn, so a piece skipped below does not
    // move the others.
    const PiecePositions at = LayOutPieces(pieces, x, y);
    auto draw = [&](const NotePiece& piece, int px, int py) {
        if (!piece.IsDrawable()) return;
        const QImage image = ChartImagePiece(*chart, piece.Left, piece.Top, piece.Right, piece.Bottom);
        if (!image.isNull()) painter.drawImage(QPoint(px, py), image);
    };
    draw(pieces.a, at.ax, at.ay);
    draw(pieces.b, at.bx, at.by);
    draw(pieces.c, at.cx, at.cy);
    draw(pieces.d, at.dx, at.dy);
    return true;
}

}  // namespace duzoduzoz
