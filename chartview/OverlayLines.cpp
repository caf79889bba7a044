/*
 * Draws a chain by having ForEachWindowPiece cut it into window pieces and passing each to the
 * painter, and passes overlay colours through the display mode before they become a QColor.
 */
#include "chartview/OverlayLines.h"

#include <QPainter>

#include "chartview/ChainGeometry.h"
#include "foundation/DisplayMode.h"
#include "platform/qt/Gdi.h"

int DrawClippedChain(QPainter& painter, const CXYArray& chain, IChartMapping& chart)
{
    const ChainWalkDef walk = ForEachWindowPiece(chain, chart, [&](const POINT& a, const POINT& b) {
        painter.drawLine(a.x, a.y, b.x, b.y);
        return false;
    });
    return walk.clipFailed ? 0 : 1;
}

QColor OverlayColour(int red, int green, int blue)
{
    return platform::qt::ToQColor(GetDisplayModeColour(platform::qt::MakeColorRef(red, green, blue)));
}
