/*
 * Draws a turbine, mast or box as a few strokes measured from the foot point and scaled by the
 * size, on a painter whose state is saved and restored around them.
 */
#include "overlays/qt/TurbineSymbol.h"

#include <QPainter>
#include <QPen>

#include "platform/qt/Gdi.h"

void DrawTurbineSymbol(QPainter& painter, int type, int x, int y, std::uint32_t colour, int size)
{
    if (type != 1 && type != 2 && type != 4 && type != 5)
        return;
    const int c = size;
    // With the foot at (50, 90) and size 40, left is 40, right is 60 and the hub is at y = 60.
    const int left = x - c / 4, right = x + c / 4, hub = y - (3 * c) / 4;
    const QColor qColour = platform::qt::ToQColor(colour);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    auto pen = [&](int width) { painter.setPen(QPen(qColour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin)); };
    auto line = [&](int x1, int y1, int x2, int y2) { painter.drawLine(x1, y1, x2, y2); };
    if (type == 1 || type == 2) {
        pen(3);
        line(x, y, x, hub);
        pen(2);
        const int g = c / 2;
        // Half of g across and 0.866 of g down is a 60 degree slope, which sets the three blades
        // 120 degrees apart. For size 40, g is 20 and the tips are (60, 77), (60, 43) and (30,
        // 60).
        const int dx = g / 2;
        const int dy = static_cast<int>(0.866 * g);  // truncated to whole pixels
        line(x, hub, x + dx, hub + dy);
        line(x, hub, x + dx, hub - dy);
        line(x, hub, x - g, hub);
    } else if (type == 4) {
        pen(2);
        // The last point is the middle of the right side; the extra line below mirrors it, so the
        // two braces cross.
        const QPoint outline[] = {{left, y}, {x, y - c}, {right, y}, {left, y}, {x + c / 8, y - c / 2}};
        painter.drawPolyline(outline, 5);
        line(right, y, x - c / 8, y - c / 2);
    } else {
        pen(2);
        const QPoint frame[] = {{left, y}, {left, y - c}, {right, y - c}, {right, y}};
        painter.drawPolyline(frame, 4);
        line(left, hub, right, hub);
        line(left, y, right, hub);
        line(right, y, left, hub);
        painter.fillRect(QRect(QPoint(left, y - c), QPoint(right, hub)), qColour);
    }
    painter.restore();
}
