/*
 * Paints the start pictures entirely in code. DrawStartPicture maps a number to one painting
 * function, which fills a new image of fixed size, paints on it back to front and returns it. The
 * coast and the rose are shared helpers that scale to the area or radius given and restore the
 * painter's state. Nothing is kept between calls.
 */
#include "tools/start-pictures/StartPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

const QColor kNavy(16, 42, 84);
const QColor kSea(58, 120, 176);
const QColor kShallows(168, 208, 232);
const QColor kLand(236, 214, 150);
const QColor kRed(200, 30, 30);

QImage Blank(int width, int height, const QColor& colour)
{
    // A new QImage holds uninitialised pixels, so the fill must come before any painting.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A compass rose of `radius` at `centre`: four long and four short points, north in red.
void DrawRose(QPainter& painter, QPointF centre, double radius, const QColor& colour)
{
    painter.save();
    painter.translate(centre);
    painter.setPen(QPen(colour, 1.5));
    painter.setBrush(Qt::NoBrush);
    // At radius 48 the ring lies 34.56 out: the long points cross it and the short ones, 26.4
    // long, stay inside.
    painter.drawEllipse(QPointF(0, 0), radius * 0.72, radius * 0.72);
    for (int k = 0; k < 8; ++k) {
        const double length = k % 2 == 0 ? radius : radius * 0.55;
        const double angle = k * std::numbers::pi / 4;
        const double side = angle + std::numbers::pi / 2;
        const double half = radius * 0.12;
        // Angles run clockwise from north, with y negated because it grows downwards: k = 2 gives
        // (radius, 0), due east.
        const QPointF tip(length * std::sin(angle), -length * std::cos(angle));
        // The base runs through the centre at right angles to the point, so later points overlap
        // the red one there.
        const QPointF left(half * std::sin(side), -half * std::cos(side));
        QPainterPath point;
        point.moveTo(left);
        point.lineTo(tip);
        point.lineTo(-left);
        point.closeSubpath();
        painter.fillPath(point, k == 0 ? kRed : colour);
    }
    painter.restore();
}

// A coast running across the picture, sea below and to the right of it.
void DrawCoast(QPainter& painter, const QRectF& area)
{
    QPainterPath land;
    land.moveTo(area.topLeft());
    land.lineTo(area.left(), area.top() + area.height() * 0.55);
    land.cubicTo(area.left() + area.width() * 0.2, area.top() + area.height() * 0.35,
                 area.left() + area.width() * 0.35, area.top() + area.height() * 0.6,
                 area.left() + area.width() * 0.55, area.top() + area.height() * 0.3);
    land.cubicTo(area.left() + area.width() * 0.7, area.top() + area.height() * 0.1,
                 area.left() + area.width() * 0.85, area.top() + area.height() * 0.25, area.right(), area.top());
    land.closeSubpath();
    QPainterPath shallows = land;
    painter.save();
    // Half of this wide pen falls inside the outline, where the land fill covers it. At height 150
    // the pen is 12 wide and a band of 6 shows along the coast.
    painter.setPen(QPen(kShallows, area.height() * 0.08));
    painter.drawPath(shallows);
    painter.fillPath(land, kLand);
    painter.setPen(QPen(kNavy, 1));
    // drawPath also fills with the current brush, so callers must come here with no brush set or
    // the land colour is lost.
    painter.drawPath(land);
    painter.restore();
}

QImage Splash()
{
    QImage image = Blank(480, 300, kSea);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sea(0, 0, 0, 300);
    sea.setColorAt(0, kSea);
    sea.setColorAt(1, kNavy);
    painter.fillRect(image.rect(), sea);
    DrawCoast(painter, QRectF(0, 0, 480, 150));
    // A passage with its waypoints.
    painter.setPen(QPen(kRed, 2, Qt::DashLine));
    const QPointF legs[] = {{40, 250}, {150, 190}, {280, 215}, {420, 150}};
    painter.drawPolyline(legs, 4);
    painter.setBrush(Qt::white);
    painter.setPen(QPen(kRed, 2));
    for (const QPointF& point : legs) painter.drawEllipse(point, 5, 5);
    // The white brush is still set here; DrawRose clears it for itself, which keeps the ring
    // hollow.
    DrawRose(painter, QPointF(400, 235), 48, Qt::white);
    painter.setPen(Qt::white);
    QFont title(QStringLiteral("Sans"), 40, QFont::Bold);
    painter.setFont(title);
    painter.drawText(QRectF(24, 150, 300, 64), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quorl"));
    QFont subtitle(QStringLiteral("Sans"), 14);
    painter.setFont(subtitle);
    painter.drawText(QRectF(26, 208, 320, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Digital Charts"));
    return image;
}

QImage SettingUp()
{
    QImage image = Blank(96, 96, kSea);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawCoast(painter, QRectF(0, 0, 96, 40));
    DrawRose(painter, QPointF(48, 58), 32, Qt::white);
    return image;
}

QImage Tides()
{
    QImage image = Blank(96, 96, Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Two tides of a day: the curve over its height scale, high water marked.
    painter.setPen(QPen(QColor(200, 200, 200), 1));
    for (int y = 16; y <= 80; y += 16) painter.drawLine(8, y, 88, y);
    QPainterPath curve;
    for (int x = 8; x <= 88; ++x) {
        // Two full periods over 80 pixels, subtracted so that high water is up: x = 8 gives y =
        // 20, x = 28 gives 76, and x = 48 is high again, where the red line goes.
        const double y = 48 - 28 * std::cos((x - 8) / 80.0 * 4 * std::numbers::pi);
        if (x == 8)
            curve.moveTo(x, y);
        else
            curve.lineTo(x, y);
    }
    // Closing a copy leaves the curve itself open, so its stroke has no sides or bottom.
    QPainterPath water = curve;
    water.lineTo(88, 88);
    water.lineTo(8, 88);
    water.closeSubpath();
    painter.fillPath(water, kShallows);
    painter.setPen(QPen(kNavy, 2.5));
    painter.drawPath(curve);
    painter.setPen(QPen(kRed, 2));
    painter.drawLine(48, 12, 48, 84);
    return image;
}

QImage Routes()
{
    QImage image = Blank(96, 96, kShallows);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF legs[] = {{12, 80}, {36, 40}, {64, 56}, {84, 16}};
    painter.setPen(QPen(kRed, 2.5));
    painter.drawPolyline(legs, 4);
    painter.setBrush(Qt::white);
    for (const QPointF& point : legs) painter.drawEllipse(point, 5, 5);
    // A boundary around the last leg.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kNavy, 1.5, Qt::DashLine));
    // Needs the empty brush, or the box would paint over the leg. It spans x 52 to 92 and y 8 to
    // 64, enough for both end discs.
    painter.drawRect(QRectF(52, 8, 40, 56));
    return image;
}

}  // namespace

QImage DrawStartPicture(int number)
{
    switch (number) {
    case 476: return Splash();
    case 1029: return SettingUp();
    case 22106: return Tides();
    case 22103: return Routes();
    default: return {};
    }
}
