#include "charts/qt/HatchFill.h"

#include <QBrush>
#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

#include "charts/qt/PrintScale.h"

namespace {

bool IsHatch(Qt::BrushStyle style) { return style >= Qt::HorPattern && style <= Qt::DiagCrossPattern; }

}  // namespace

void DrawHatchLines(QPainter& painter, const QPainterPath& area, int qtBrushStyle, double spacingX, double spacingY)
{
    const auto style = static_cast<Qt::BrushStyle>(qtBrushStyle);
    if (!IsHatch(style) || !(spacingX > 0) || !(spacingY > 0)) return;
    const bool horizontal = style == Qt::HorPattern || style == Qt::CrossPattern;
    const bool vertical = style == Qt::VerPattern || style == Qt::CrossPattern;
    const bool falling = style == Qt::FDiagPattern || style == Qt::DiagCrossPattern;  // "\\\"
    const bool rising = style == Qt::BDiagPattern || style == Qt::DiagCrossPattern;   // "///"
    // The lines are laid out in cells (u, v) of one spacing, counted from the device's origin as
    // the screen's pattern is, and widened by a cell each way so the clip alone cuts them.
    // Only what the page can show: an area may reach far beyond it (a boundary's marks off the
    // chart), and its lines there would only cost time.
    QRectF box = area.boundingRect();
    if (const QPaintDevice* device = painter.device()) box &= QRectF(0, 0, device->width(), device->height());
    if (box.isEmpty()) return;
    const double left = std::floor(box.left() / spacingX) - 1, right = std::ceil(box.right() / spacingX) + 1;
    const double top = std::floor(box.top() / spacingY) - 1, bottom = std::ceil(box.bottom() / spacingY) + 1;
    const auto at = [&](double u, double v) { return QPointF(u * spacingX, v * spacingY); };
    painter.save();
    painter.setClipPath(area, Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    if (horizontal)
        for (double v = top; v <= bottom; ++v) painter.drawLine(QLineF(at(left, v), at(right, v)));
    if (vertical)
        for (double u = left; u <= right; ++u) painter.drawLine(QLineF(at(u, top), at(u, bottom)));
    // u - v = c falls to the right, u + v = c rises to it.
    if (falling)
        for (double c = left - bottom; c <= right - top; ++c) painter.drawLine(QLineF(at(c + top, top), at(c + bottom, bottom)));
    if (rising)
        for (double c = left + top; c <= right + bottom; ++c) painter.drawLine(QLineF(at(c - top, top), at(c - bottom, bottom)));
    painter.restore();
}

void DrawWithFill(QPainter& painter, const QBrush& fill, const QPainterPath& area, const std::function<void()>& draw)
{
    DrawWithFill(painter, fill, [&area] { return area; }, draw);
}

void DrawWithFill(QPainter& painter, const QBrush& fill, const std::function<QPainterPath()>& area,
                  const std::function<void()>& draw)
{
    const QPaintDevice* device = painter.device();
    if (!IsHatch(fill.style()) || !IsPrinterDevice(device)) {
        painter.setBrush(fill);
        draw();
        return;
    }
    // The screen's cell and its one-pixel lines, in printer pixels.
    const double scaleX = PrintScaleX(*device), scaleY = PrintScaleY(*device);
    painter.save();
    painter.setPen(QPen(fill.color(), std::max((scaleX + scaleY) / 2, 1.0), Qt::SolidLine, Qt::FlatCap));
    DrawHatchLines(painter, area(), fill.style(), kHatchCellPixels * scaleX, kHatchCellPixels * scaleY);
    painter.restore();
    painter.setBrush(Qt::NoBrush);
    draw();
}
