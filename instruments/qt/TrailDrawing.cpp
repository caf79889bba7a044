/*
 * Draws a trail dot as an ellipse with equal radii; a negative radius draws nothing, zero passes
 * through.
 */
#include "instruments/qt/TrailDrawing.h"

#include "instruments/Trail.h"

#include <QPainter>

void DrawDot(QPainter& painter, int x, int y, int radius)
{
    if (radius < 0)
        return;
    painter.drawEllipse(QPoint(x, y), radius, radius);
}

void DrawTrailDot(QPainter& painter, const CSingleTrail& trail, int x, int y)
{
    DrawDot(painter, x, y, trail.settings.dotSize);
}
