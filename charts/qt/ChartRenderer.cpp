#include "charts/qt/ChartRenderer.h"
#include "charts/ChartImageFiles.h"
#include "charts/qt/PrintScale.h"

#include "charts/ChartDib.h"
#include "charts/ChartZoom.h"
#include "foundation/DisplayMode.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cstring>

#include <xtiffio.h>

namespace {

// The colour of view areas the image does not cover: white by day, black at dusk and night (a
// white margin at night would blind the watch).
QRgb MarginColour(int paletteMode)
{
    return paletteMode == kDisplayModeDay ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
}

// A shallow image over the chart's pixels with its current colours; nothing is copied.
QImage WrapChartImage(const ChartDib& dib)
{
    if (dib.bitCount == 8) {
        QImage image(dib.Row(0), dib.width, dib.height, static_cast<qsizetype>(dib.stride), QImage::Format_Indexed8);
        image.setColorTable(QList<QRgb>(dib.colours.begin(), dib.colours.end()));
        return image;
    }
    return QImage(dib.Row(0), dib.width, dib.height, static_cast<qsizetype>(dib.stride), QImage::Format_RGB888);
}

}  // namespace

QImage ReadTiffPicture(const std::string& path)
{
    TIFF* tif = OpenTiffWithin(path, kMaxPictureFileBytes, kPictureFile);
    if (!tif) return {};
    const std::unique_ptr<ChartDib> dib = ReadTiffToDib(tif);
    XTIFFClose(tif);
    return dib ? WrapChartImage(*dib).copy() : QImage();
}

ChartRenderGeometry ComputeRenderGeometry(const CGeoTiffChart& chart)
{
    ChartRenderGeometry g;
    const auto& table = ChartZoomTable();
    const int64_t zoom = table[chart.m_zoomLevel], unit = table[kUnitZoomLevel];
    const int64_t width = chart.m_viewRect.right - chart.m_viewRect.left;
    const int64_t height = chart.m_viewRect.bottom - chart.m_viewRect.top;
    int64_t sourceWidth = width * unit / zoom, sourceHeight = height * unit / zoom;
    const int64_t left = (int64_t{chart.m_scrollX} - chart.m_halfViewWidth) * unit / zoom;
    // The image is held top-down; the source's lower edge follows from the view's lower edge
    // and its top from the source height.
    const int64_t bottom = (int64_t{chart.m_scrollY} + height - chart.m_halfViewHeight) * unit / zoom;
    const int64_t top = bottom - sourceHeight;
    int64_t destinationWidth = width, destinationHeight = height;
    const int64_t imageWidth = chart.m_imageWidth, imageHeight = chart.m_imageHeight;
    if (imageWidth < left + sourceWidth) {
        sourceWidth = std::max<int64_t>(0, imageWidth - left);
        destinationWidth = zoom * sourceWidth / unit;
    }
    if (bottom > imageHeight) {
        sourceHeight = std::max<int64_t>(0, sourceHeight - (bottom - imageHeight));
        destinationHeight = zoom * sourceHeight / unit;
    }
    g.sourceLeft = SaturateToInt(left);
    g.sourceTop = SaturateToInt(top);
    g.sourceWidth = SaturateToInt(sourceWidth);
    g.sourceHeight = SaturateToInt(sourceHeight);
    g.destinationWidth = SaturateToInt(std::min(destinationWidth, width));
    g.destinationHeight = SaturateToInt(std::min(destinationHeight, height));
    return g;
}

int CChartRenderer::Draw(CGeoTiffChart& chart)
{
    const ChartDib& dib = *chart.m_image;
    const ChartRenderGeometry g = ComputeRenderGeometry(chart);
    const int width = bitmap_.width(), height = bitmap_.height();
    const QRgb margin = MarginColour(chart.m_paletteMode);

    // A source that does not lie on the image draws nothing: the view is all margin.
    const bool onImage = g.sourceLeft >= 0 && g.sourceTop >= 0 && g.sourceWidth > 0 && g.sourceHeight > 0 &&
                         g.destinationWidth > 0 && g.destinationHeight > 0 &&
                         g.sourceLeft + int64_t{g.sourceWidth} <= dib.width &&
                         g.sourceTop + int64_t{g.sourceHeight} <= dib.height;
    const int drawnWidth = onImage ? g.destinationWidth : 0;
    const int drawnHeight = onImage ? g.destinationHeight : 0;

    if (onImage) {
        // Each window pixel shows the image pixel the conversions put under it (the zoom ratio,
        // not the ratio of the clipped rectangles, which truncation makes differ at the edges).
        const auto& table = ChartZoomTable();
        const int64_t zoom = table[chart.m_zoomLevel], unit = table[kUnitZoomLevel];
        const int lastColumn = g.sourceLeft + g.sourceWidth - 1, lastRow = g.sourceTop + g.sourceHeight - 1;
        columns_.resize(static_cast<size_t>(drawnWidth));
        for (int x = 0; x < drawnWidth; ++x)
            columns_[x] = std::min(lastColumn, g.sourceLeft + static_cast<int>(int64_t{x} * unit / zoom));

        // RGB images have no colour table to dim; their channels pass through the mode's table.
        std::array<uint8_t, 256> channel{};
        const double factor = DisplayModeFactorOf(chart.m_paletteMode);
        for (int v = 0; v < 256; ++v) channel[v] = ScaleColourChannel(v, factor);

        const uint32_t* colours = dib.colours.data();
        int previousSourceRow = -1;
        for (int y = 0; y < drawnHeight; ++y) {
            auto* out = reinterpret_cast<QRgb*>(bitmap_.scanLine(y));
            const int sourceRow = std::min(lastRow, g.sourceTop + static_cast<int>(int64_t{y} * unit / zoom));
            if (sourceRow == previousSourceRow) {
                std::memcpy(out, bitmap_.constScanLine(y - 1), sizeof(QRgb) * drawnWidth);
                continue;
            }
            previousSourceRow = sourceRow;
            const uint8_t* in = dib.Row(sourceRow);
            const int* column = columns_.data();
            if (dib.bitCount == 8) {
                for (int x = 0; x < drawnWidth; ++x) out[x] = colours[in[column[x]]];
            } else {
                for (int x = 0; x < drawnWidth; ++x) {
                    const uint8_t* p = in + 3 * column[x];
                    out[x] = qRgb(channel[p[0]], channel[p[1]], channel[p[2]]);
                }
            }
        }
    }

    // The strip to the right of the image (full height), then the strip below it.
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(bitmap_.scanLine(y));
        const int from = y < drawnHeight ? drawnWidth : 0;
        std::fill(out + from, out + width, margin);
    }
    return kChartSuccess;
}

int CChartRenderer::Render(CGeoTiffChart& chart, QPainter& target)
{
    const ChartRect& view = chart.m_viewRect;
    const int width = view.right - view.left, height = view.bottom - view.top;
    int result = kChartSuccess;
    if (width <= 0 || height <= 0) {
        chart.m_reRender = 0;  // a window with no area (minimised) has nothing to show
        return kChartSuccess;
    }
    if (bitmap_.width() != width || bitmap_.height() != height) {
        bitmap_ = QImage(width, height, QImage::Format_RGB32);
        key_ = Key{};
        if (bitmap_.isNull()) {
            chart.m_status = kChartImageFailure;
            return kChartImageFailure;
        }
    }

    bool drawn = false;
    if (chart.m_open) {
        if (!chart.m_image) {
            chart.m_status = kChartNullArgument;
            result = kChartNullArgument;
        } else {
            chart.FixScrollPosition();
            const Key key{chart.m_image.get(), chart.m_zoomLevel, chart.m_scrollX, chart.m_scrollY,
                          width, height, chart.m_paletteMode};
            drawn = key == key_ && !chart.m_reRender;
            if (!drawn) {
                result = Draw(chart);
                drawn = result == kChartSuccess;
                key_ = drawn ? key : Key{};
            }
        }
    }
    // Nothing undrawn is ever shown: without a chart, or after a failure, the whole view is the
    // margin colour.
    if (!drawn) {
        bitmap_.fill(MarginColour(chart.m_paletteMode));
        key_ = Key{};
    }
    chart.m_reRender = 0;
    target.drawImage(QPoint(view.left, view.top), bitmap_);
    return result;
}

int CChartRenderer::Print(CGeoTiffChart& chart, QPainter& printer, const QRect& page, bool whole)
{
    if (!chart.m_open) {
        chart.m_status = kChartNothingDone;
        return kChartNothingDone;
    }
    QPaintDevice* device = printer.device();
    if (!chart.m_image || !device || page.width() <= 0 || page.height() <= 0) {
        chart.m_status = kChartImageFailure;
        return kChartImageFailure;
    }
    const ChartDib& dib = *chart.m_image;

    QRect source(0, 0, dib.width, dib.height);
    if (!whole) {
        const ChartRect& view = chart.m_viewRect;
        POINT topLeft{view.left, view.top}, bottomRight{view.right, view.bottom}, a{}, b{};
        chart.ScreenToImage(topLeft, a, false);
        chart.ScreenToImage(bottomRight, b, false);
        const int left = std::clamp<int>(a.x, 0, dib.width), top = std::clamp<int>(a.y, 0, dib.height);
        const int right = std::clamp<int>(b.x, 0, dib.width), bottom = std::clamp<int>(b.y, 0, dib.height);
        source = QRect(left, top, right - left, bottom - top);
    }
    if (source.width() <= 0 || source.height() <= 0) {
        chart.m_status = kChartImageFailure;
        return kChartImageFailure;
    }

    // Keep the chart's aspect on paper, whatever the printer's resolution across and down.
    const int dpiX = device->logicalDpiX(), dpiY = device->logicalDpiY();
    const float ratio = static_cast<float>(source.height()) * dpiY / (static_cast<float>(source.width()) * dpiX);
    int width = page.width(), height = page.height();
    if (height >= width * ratio)
        height = static_cast<int>(width * ratio);
    else
        width = static_cast<int>(height / ratio);

    const int cx = (2 * page.x() + page.width()) / 2, cy = (2 * page.y() + page.height()) / 2;
    chart.m_printOffsetX = cx - width / 2;
    chart.m_printOffsetY = cy - height / 2;
    chart.m_printPageRect = {cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2};
    chart.m_printSourceRect = {source.left(), source.top(), source.left() + source.width(), source.top() + source.height()};
    chart.m_printScaleX = static_cast<double>(width) / source.width();
    chart.m_printScaleY = static_cast<double>(height) / source.height();
    // Printer pixels per screen pixel: what the families scale their symbols and labels by.
    chart.m_printScaleToScreenX = PrintScaleX(*device);
    chart.m_printScaleToScreenY = PrintScaleY(*device);

    printer.drawImage(QRect(chart.m_printOffsetX, chart.m_printOffsetY, width, height), WrapChartImage(dib), source);
    chart.m_status = kChartSuccess;
    return kChartSuccess;
}
