#pragma once
// Draws an open chart: the visible part of its image, at the zoom level, into the chart bitmap
// (an off-screen image of the view's size) that is then copied to the window; and the chart on
// a printed page, recording where it went so that overlays drawn afterwards land on it too.
//
// The chart bitmap is the ready-to-blit form of the chart for the current display mode, zoom
// level and scroll position: only the pixels in view are converted (palette index to colour,
// nearest-neighbour as the platform's colour-on-colour stretch does), never the whole image, so
// a full redraw costs the same for a small chart and a 10,000 x 8,000 one. While nothing that
// shapes it has changed, a render copies it as it is.

#include "charts/GeoTiffChart.h"

#include <QImage>
#include <QRect>

#include <array>
#include <cstdint>
#include <vector>

class QPainter;

class CChartRenderer {
public:
    // Draws the visible part of the chart into the chart bitmap and copies that to the
    // painter's device at the view rectangle's top-left corner: 1 success, -1 a drawing step
    // failed, -3 no image. Parts of the view the image does not cover are white by day and
    // black at dusk and night; nothing is copied that has not been drawn.
    int Render(CGeoTiffChart& chart, QPainter& target);

    // Prints the whole chart (`whole`) or the part in view into `page` (device pixels of the
    // painter's device), keeping its aspect on paper and centring it, and records the print
    // mapping in the chart: 1 success, 0 no chart open, -1 failure.
    int Print(CGeoTiffChart& chart, QPainter& printer, const QRect& page, bool whole);

    // The last render, the view's size.
    const QImage& ChartBitmap() const { return bitmap_; }

private:
    // What the chart bitmap shows; a render with the same key and no re-render request reuses it.
    struct Key {
        const void* image = nullptr;
        int zoomLevel = -1, scrollX = 0, scrollY = 0, width = 0, height = 0, paletteMode = -1;
        bool operator==(const Key&) const = default;
    };
    int Draw(CGeoTiffChart& chart);

    QImage bitmap_;
    Key key_;
    std::vector<int> columns_;
};

// Image pixels of the zoomed view: the source rectangle of a render (left and top in image
// pixels, top-down), with the destination size it fills. Exposed for the tests of the edges.
struct ChartRenderGeometry {
    int sourceLeft = 0, sourceTop = 0, sourceWidth = 0, sourceHeight = 0;
    int destinationWidth = 0, destinationHeight = 0;
};
// Computes the rectangles of a render from the chart's fixed scroll position; the source is cut
// at the image's right and bottom edges.
ChartRenderGeometry ComputeRenderGeometry(const CGeoTiffChart& chart);

// The image of a TIFF file (a chart, plan or photograph: 8-bit palette or 24-bit RGB strips),
// copied; a null image when the file cannot be read so.
QImage ReadTiffPicture(const std::string& path);
