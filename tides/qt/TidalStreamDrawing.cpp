/*
 * Paints tidal diamonds on a chart view as symbols, arrows or small text boxes. The connected hook
 * checks the display switch and mode, derives a scale from the chart's zoom level, takes the
 * stream lock, turns each diamond's position into a window point and passes it to one of three
 * drawing functions. Those functions work in window pixels and put back the pen and brush they
 * change. They take no lock themselves, so a caller that draws a diamond shared with the
 * tidal-stream thread must already hold StreamMutex().
 */
#include "tides/qt/TidalStreamDrawing.h"

#include "charts/ChartZoom.h"
#include "charts/GeoTiffChart.h"
#include "charts/qt/ChartLayers.h"
#include "controls/MyFont.h"
#include "platform/qt/Text1252.h"
#include "tides/TidalDiamond.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QString>

#include <mutex>

namespace {

using platform::qt::ToQColor;

constexpr double kKnotsPerMetreSecond = 1.9438444924406046;

// Zoomed pixels per image pixel: 10 at the closest level, 1 at 1:1, 0.1 at the farthest.
double ZoomRatio(const CGeoTiffChart& chart)
{
    // The level is checked before it indexes the table; an invalid one draws at unit size.
    const auto& table = ChartZoomTable();
    const int level = chart.GetZoomLevel();
    if (!IsZoomLevel(level))
        return 1.0;
    // The cast forces a floating-point division, so levels farther out than 1:1 keep their
    // fraction.
    return static_cast<double>(table[level]) / table[kUnitZoomLevel];
}

void DrawLabel(QPainter& painter, int x, int y, double scale, const TidalDiamondDef& diamond)
{
    // At scale 1 the corners lie 16 and 8 pixels from the centre, which gives a text area 32 wide
    // and 16 high.
    const QRect box(QPoint(x - static_cast<int>(16 * scale), y - static_cast<int>(8 * scale)),
                    QPoint(x + static_cast<int>(16 * scale), y + static_cast<int>(8 * scale)));
    const int height = box.height() - 1;  // QRect's corners are inclusive
    const int width = box.width() - 1;
    // A fifth of the width is the character width asked of the font, 6 pixels at scale 1. Below a
    // scale of 0.3125 it falls under 2 and the label is left out.
    if (height < 2 || width / 5 < 2)
        return;
    // Only the GUI thread paints chart views, so one font serves every diamond.
    static CMyFont font(QFont(QStringLiteral("Verdana"), 8, QFont::Bold));
    const std::optional<QFont> previous = font.Resize(painter, height, width / 5);
    painter.setPen(ToQColor(kDiamondMagenta));
    // Without clipping, a label wider than the area runs past it instead of being cut.
    painter.drawText(QRect(box.left(), box.top(), width, height), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip,
                     platform::qt::FromWindows1252(diamond.label));
    if (previous)
        painter.setFont(*previous);
}

}  // namespace

void DrawDiamondSymbol(QPainter& painter, const CTidalDiamond& diamonds, int x, int y, double scale,
                       const TidalDiamondDef& diamond)
{
    const bool withIndex = diamonds.displayMode == CTidalDiamond::ModeDiamondsWithIndex;
    // Half-sizes are truncated to whole pixels: 15 and 20 at scale 0.1 become 1 and 2.
    const int w = static_cast<int>((withIndex ? 25 : 15) * scale);
    const int h = static_cast<int>((withIndex ? 35 : 20) * scale);
    painter.save();
    painter.setPen(QPen(ToQColor(kDiamondMagenta), 2));
    painter.setBrush(ToQColor(kDiamondFill));
    const QPolygon outline({QPoint(x + w, y), QPoint(x, y - h), QPoint(x - w, y), QPoint(x, y + h), QPoint(x + w, y)});
    painter.drawPolygon(outline);
    if (withIndex)
        DrawLabel(painter, x, y, scale, diamond);
    painter.restore();
}

// The rate test is a negated comparison, so a NaN rate returns early too.
void DrawStreamArrow(QPainter& painter, int x, int y, double scale, const TidalDiamondDef& diamond,
                     platform::qt::ColorRef colour)
{
    // A stream that does not run has an arrow of zero size: nothing to show.
    if (!(diamond.currentRate > 0.0))
        return;
    // The arrow grows more slowly than the chart: scale 5 gives a factor of 2, scale 10 gives
    // 3.25, and scale 0.1 shrinks it only to 0.775.
    const double f = (scale - 1.0) * 0.25 + 1.0;
    QPolygon arrow;
    // The eighth point closes the outline the arrow is computed with; the fill closes itself.
    for (int i = 0; i < 7; ++i)
        arrow << QPoint(x + static_cast<int>(diamond.arrow[i].x * f), y + static_cast<int>(diamond.arrow[i].y * f));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToQColor(colour));
    painter.drawPolygon(arrow, Qt::WindingFill);
    painter.restore();
}

QString SetAndDriftText(const TidalDiamondDef& diamond)
{
    // The rate is held in metres per second and converted only for display: 0.926 is shown as 1.8.
    return QString::asprintf("%.0f\u00B0\n%0.1f%s", diamond.currentSet, diamond.currentRate * kKnotsPerMetreSecond, "knts");
}

void DrawSetAndDrift(QPainter& painter, int x, int y, const TidalDiamondDef& diamond)
{
    // Negative sets down to -360 are accepted, but 360 itself and a rate of 20 are not. NaN fails
    // the comparisons, so it draws nothing either.
    const double set = diamond.currentSet;
    const double rate = diamond.currentRate;
    if (!(set >= -360.0 && set < 360.0 && rate >= 0.0 && rate < 20.0))
        return;
    const QString text = SetAndDriftText(diamond);
    // Measured in the painter's current font, so the caller must select the font before the call.
    // The 4 added pixels leave a margin round the text.
    const QRect measured = painter.fontMetrics().boundingRect(QRect(), Qt::AlignHCenter, text);
    const int width = measured.width() + 4;
    const int height = measured.height() + 4;
    const QRect box(x - width / 2, y - height / 2, width, height);
    painter.save();
    painter.fillRect(box, Qt::white);
    painter.setPen(ToQColor(kDiamondMagenta));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle; the
    // adjustment keeps the frame on the white area.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    // Restored before the text is drawn, so the text takes the caller's pen and not the magenta of
    // the frame.
    painter.restore();
    painter.drawText(box.adjusted(0, 2, 0, -2), Qt::AlignHCenter | Qt::AlignTop, text);
}

void ConnectTidalDiamondLayer(CChartLayerTable& table, CTidalDiamond& diamonds)
{
    table.AddSwitchReader([&diamonds](ChartLayerSwitches& s) { s.showTidalDiamonds = diamonds.displayOn; });
    table.Connect(ChartLayer::TidalDiamonds, [&diamonds](ChartLayerPass& pass) {
        const int mode = diamonds.displayMode;
        if (!pass.chart || !diamonds.displayOn || mode < CTidalDiamond::ModeDiamonds || mode > CTidalDiamond::ModeSetAndDrift)
            return 1;
        const double scale = ZoomRatio(*pass.chart);
        QPainter& painter = *pass.painter;
        // The tidal-stream thread rewrites set, rate and arrow under this lock.
        std::lock_guard lock(diamonds.StreamMutex());
        for (const auto& d : diamonds.diamonds) {
            const double position[2] = {d->position.x, d->position.y};
            POINT p;
            if (pass.chart->GeoToScreen(position, &p, 1) != 1)
                continue;
            // QRect::right() and bottom() are the last pixels inside, hence the + 1. In a 400 by
            // 300 view at the origin, x from 1 to 399 and y from 1 to 299 pass. Only the centre
            // point counts, so a symbol centred on the border is dropped whole.
            if (p.x <= pass.client.left() || p.x >= pass.client.right() + 1 || p.y <= pass.client.top() ||
                p.y >= pass.client.bottom() + 1)
                continue;
            switch (mode) {
            case CTidalDiamond::ModeRealTimeStreams: DrawStreamArrow(painter, p.x, p.y, scale, *d, kStreamArrowRed); break;
            case CTidalDiamond::ModeSetAndDrift: DrawSetAndDrift(painter, p.x, p.y, *d); break;
            default: DrawDiamondSymbol(painter, diamonds, p.x, p.y, scale, *d); break;
            }
        }
        return 1;
    });
}
