/*
 * Paints one small symbol about a centre point, its shape chosen by the type number and its colour
 * converted once from a 0x00BBGGRR value. Pen and brush change only between save and restore, so
 * the caller's painter comes back as it was. The cross takes a thick pen, the other shapes a
 * one-pixel one.
 */
#include "libs/tessaly/qt/FillSample.h"

#include <QPainter>
#include <QPolygon>
#include <cmath>
#include <numbers>

#include "platform/qt/Gdi.h"

namespace tessaly {

namespace {
constexpr int kHalfSize = 6;
}

void DrawFillSample(QPainter& painter, const QPoint& centre, std::uint32_t colour, int symbolType)
{
    const QColor qcolour = platform::qt::ToQColor(colour);
    const int x = centre.x(), y = centre.y(), h = kHalfSize;
    painter.save();
    if (symbolType == 1) {
        QPen pen(qcolour, 4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        painter.setPen(pen);
        painter.drawLine(x - h, y - h, x + h, y + h);
        painter.drawLine(x - h, y + h, x + h, y - h);
    } else {
        // A one-pixel outline drawn inside the symbol's square, as a frame is.
        painter.setPen(QPen(qcolour, 1));
        switch (symbolType) {
        case 2:
            painter.setBrush(qcolour);
            // A one-pixel pen covers one pixel more than the width given, so 11 paints 12: centre
            // 16 fills 10 to 21.
            painter.drawRect(x - h, y - h, 2 * h - 1, 2 * h - 1);
            break;
        case 3:
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(x - h, y - h, 2 * h - 1, 2 * h - 1);
            break;
        case 4:
        case 5: {
            // The type doubles as the corner count. Corners run clockwise from the top at radius
            // 5: type 4 about (16, 16) gives (16, 11), (21, 16), (16, 21), (11, 16).
            const int corners = symbolType;
            QPolygon polygon;
            for (int i = 0; i < corners; ++i) {
                const double angle = 2.0 * std::numbers::pi * i / corners;
                polygon << QPoint(x + static_cast<int>(std::lround((h - 1) * std::sin(angle))),
                                  y - static_cast<int>(std::lround((h - 1) * std::cos(angle))));
            }
            painter.setBrush(Qt::NoBrush);
            painter.drawPolygon(polygon);
            break;
        }
        default:
            break;
        }
    }
    painter.restore();
}

}  // namespace tessaly
