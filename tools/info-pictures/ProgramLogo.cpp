/*
 * Paints the logo from back to front: waves, ring, star and hub, each covering part of what was
 * painted before, so the order of the steps matters. Positions are pixels chosen for the fixed
 * canvas size.
 */
#include "tools/info-pictures/ProgramLogo.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace {

const QColor kNavy(0, 51, 102);
const QColor kSea(0, 140, 170);

// A point of the rose, `length` from the centre at `degrees` (0 up, clockwise).
QPointF RosePoint(const QPointF& centre, double degrees, double length)
{
    // The cosine is negated because y grows downwards: 0 degrees points up, and 90 degrees with
    // length 60 gives (60, 0), to the right.
    const double a = degrees * std::numbers::pi / 180.0;
    return centre + QPointF(std::sin(a) * length, -std::cos(a) * length);
}

}  // namespace

QImage DrawProgramLogo()
{
    QImage image(kProgramLogoWidth, kProgramLogoHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // The sea: two waves across the lower part.
    for (int wave = 0; wave < 2; ++wave) {
        QPainterPath path;
        const double y = 118 + wave * 18;
        path.moveTo(0, y);
        for (int x = 0; x <= kProgramLogoWidth; x += 4)
            path.lineTo(x, y + 7 * std::sin(x * 2 * std::numbers::pi / 80.0 + wave));
        // Running down to the bottom corners makes the wave line a closed area that fills to the
        // lower edge.
        path.lineTo(kProgramLogoWidth, kProgramLogoHeight);
        path.lineTo(0, kProgramLogoHeight);
        path.closeSubpath();
        painter.fillPath(path, wave == 0 ? kSea : kNavy);
    }

    // The rose: a ring and an eight-pointed star, the north point filled in navy.
    const QPointF centre(kProgramLogoWidth / 2.0, 66);
    painter.setPen(QPen(kNavy, 5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 46, 46);
    for (int point = 0; point < 8; ++point) {
        const double bearing = point * 45.0;
        const double length = point % 2 == 0 ? 60 : 34;
        for (int side : {-1, 1}) {
            // Half a point: centre, tip, and a notch 22.5 degrees to one side, which the
            // neighbouring point shares.
            const QPolygonF half({centre, RosePoint(centre, bearing, length), RosePoint(centre, bearing + side * 22.5, 12)});
            painter.setPen(QPen(kNavy, 1.5));
            painter.setBrush(side < 0 || point == 0 ? kNavy : QColor(Qt::white));
            painter.drawPolygon(half);
        }
    }
    painter.setBrush(kSea);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(centre, 6, 6);
    return image;
}
