/*
 * Paints the bearing lines and hooks them, with the dividers, into the chart's layer table. For
 * each line DrawBearingLines first moves an anchored start, then renews stale great-circle points,
 * and only then walks the positions drawing circle, arrowhead, onward leg and label. Sizes come
 * from one shared set of pens, which the print-scale pair enlarges for a page and puts back
 * afterwards, so a print run that skips the reset would leave the screen's lines enlarged.
 */
#include "chartview/BearingLineDrawing.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <algorithm>

#include "charts/GeoTiffChart.h"
#include "chartview/BearingLines.h"
#include "charts/qt/ChartLayers.h"
#include "charts/qt/PrintScale.h"
#include "chartview/DividerDrawing.h"
#include "chartview/OverlayLines.h"
#include "platform/qt/Text1252.h"
#include "charts/ChartMapping.h"
#include "charts/qt/ChartMappingAdapter.h"

namespace {

// Widths are in device pixels, pointSize is in tenths of a point (80 is 8 points), and sx and sy
// are whole multiples for circles, arrowheads and the label gap.
struct EblPensDef {
    int lineWidth = 2;
    int circleWidth = 2;
    int frameWidth = 1;
    int pointSize = 80;
    int sx = 1;
    int sy = 1;
};
EblPensDef& Pens()
{
    static EblPensDef pens;
    return pens;
}

void DrawLabel(QPainter& painter, const POINT& p, const std::string& text, double bearing)
{
    const EblPensDef& pens = Pens();
    QFont font(QStringLiteral("Tahoma"));
    // The floor of 10 keeps the type at 1 point or more before any conversion for a page.
    SetScreenPointSize(font, std::max(pens.pointSize, 10) / 10.0, painter.device());
    const QFontMetrics metrics(font, painter.device());
    const QStringList lines = platform::qt::FromWindows1252(text).split('\n');
    int width = 0;
    for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
    const int height = metrics.lineSpacing() * static_cast<int>(lines.size());
    // Distance from the position to the label box: 13 pixels at sy 1, 76 at sy 6. It grows with sy
    // as the circle's radius of 7 * sy does, so the label stays clear of the circle.
    const int gap = (25 * pens.sy) / 2 + 1;
    const int boxWidth = width + 6, boxHeight = height + 3;
    const int top = IsEblLabelAbove(bearing) ? p.y - gap - boxHeight : p.y + gap;
    const QRect box(p.x - boxWidth / 2, top, boxWidth, boxHeight);
    painter.setPen(QPen(OverlayColour(0, 0, 255), pens.frameWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // Qt draws a rectangle's outline one pixel beyond its width and height, hence the -1; the fill
    // then starts one pixel further in, so a one-pixel frame is not painted over.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.fillRect(box.adjusted(1, 1, -1, -1), OverlayColour(0, 188, 233));
    painter.setFont(font);
    painter.setPen(OverlayColour(0, 0, 0));
    int y = box.top() + 2;
    for (const QString& line : lines) {
        painter.drawText(QRect(box.left() + 2, y, width + 4, metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignTop,
                         line);
        y += metrics.lineSpacing();
    }
}

}  // namespace

void CreateEblPens(int lineWidth, int circleWidth, int frameWidth, int pointSize)
{
    EblPensDef& pens = Pens();
    pens.lineWidth = lineWidth;
    pens.circleWidth = circleWidth;
    pens.frameWidth = frameWidth;
    pens.pointSize = pointSize;
}

void SetEblPrintScale(double scaleX, double scaleY)
{
    // Fractions are dropped: 6.25 both ways gives sx, sy and a of 6, so pens of 12, 12 and 6 and a
    // pointSize of 480. SetScreenPointSize then converts those 48 points at the screen's
    // resolution.
    Pens().sx = static_cast<int>(scaleX);
    Pens().sy = static_cast<int>(scaleY);
    const int a = static_cast<int>((scaleX + scaleY) / 2);
    CreateEblPens(2 * a, 2 * a, a, 80 * a);
    SetSymbolPrintScale(scaleX, scaleY);
}

void ResetEblPrintScale()
{
    Pens().sx = Pens().sy = 1;
    CreateEblPens(2, 2, 1, 80);
    ResetSymbolPrintScale();
}

int DrawBearingLines(QPainter& painter, CEblList& list, const tagXY* vessel, const tagXY* baseStation,
                     IChartMapping& chart, CMagVar* magVar, const CMagHdgDevnGraph* deviation)
{
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    int result = 1;
    for (int line = 1; line <= list.GetCount() && result == 1; ++line) {
        // This must precede the stale test below, since moving the anchored position is what marks
        // the great-circle points stale.
        list.FollowAnchor(line, vessel, baseStation);
        EblDef& l = *list.GetAt(line);
        if (l.sailingMethod == 0 && l.pointsStale && list.ComputeGreatCirclePoints(line) != 1) {
            result = -1;
            // Leaves by break rather than return so that the painter's state is still restored.
            break;
        }
        const EblPensDef& pens = Pens();
        double run = 0;
        for (int b = 0; b < l.PointCount(); ++b) {
            const EblPointDef& P = l.points[b];
            POINT p;
            const bool inside = chart.GeoToScreen(P.position, p, true);
            if (inside) {
                painter.setPen(QPen(OverlayColour(0, 0, 0), pens.circleWidth));
                painter.setBrush(Qt::NoBrush);
                painter.drawEllipse(QPoint(p.x, p.y), 7 * pens.sx, 7 * pens.sy);
                if (b > 0) {
                    POINT corners[3];
                    // The arrow belongs to the leg that ends here, whose bearing is kept on the
                    // position before it; its tip is at p.
                    EblArrowHead(l.points[b - 1].bearing, p.x, p.y, pens.sx, pens.sy, corners);
                    const QPoint polygon[3] = {{corners[0].x, corners[0].y}, {corners[1].x, corners[1].y},
                                               {corners[2].x, corners[2].y}};
                    // This pen is given in screen pixels and needs the line factor. The circle and
                    // leg pens do not, as SetEblPrintScale has already enlarged their widths.
                    painter.setPen(PrintLinePen(QPen(OverlayColour(0, 0, 0), 1)));
                    painter.setBrush(OverlayColour(0, 0, 0));
                    painter.drawPolygon(polygon, 3, Qt::WindingFill);
                }
            }
            // The leg is drawn even when this position is off the chart, since part of it may
            // still cross the view. It goes before the label, so the label's box lies on top of
            // it.
            if (b + 1 < l.PointCount()) {
                painter.setPen(QPen(OverlayColour(0, 0, 0), pens.lineWidth));
                DrawClippedChain(painter, list.LegPoints(line, b), chart);
            }
            if (b > 0) {
                // The run adds up even where no label is drawn: after legs of 3 and 4 the third
                // position shows 7 whether or not the second was visible.
                run += l.points[b - 1].length;
                if (inside) DrawLabel(painter, p, EblLabelText(run, l.points[b - 1], magVar, deviation),
                                      l.points[b - 1].bearing);
            }
        }
    }
    painter.restore();
    return result;
}

void ConnectMeasuringLayers(CChartLayerTable& table, CDividerList& dividers, CEblList& lines,
                            std::function<MeasuringSourcesDef()> sources)
{
    // Captured by value in both layers, so the sources are asked afresh at each pass; an empty
    // function yields no vessel, base station, variation or deviation.
    auto read = [sources] { return sources ? sources() : MeasuringSourcesDef{}; };
    table.Connect(ChartLayer::Dividers, [&dividers, read](ChartLayerPass& pass) {
        if (!pass.chart || !pass.painter) return 1;
        CGeoTiffChartMapping chart(*pass.chart);
        const MeasuringSourcesDef s = read();
        return DrawDividerList(*pass.painter, dividers, chart, pass.datum, s.magVar, s.deviation);
    });
    table.Connect(ChartLayer::BearingLines, [&lines, read](ChartLayerPass& pass) {
        if (!pass.chart || !pass.painter) return 1;
        CGeoTiffChartMapping chart(*pass.chart);
        const MeasuringSourcesDef s = read();
        // A position that is not valid goes in as null, which makes FollowAnchor leave the line
        // where it was.
        DrawBearingLines(*pass.painter, lines, s.vesselValid ? &s.vessel : nullptr,
                         s.baseStationValid ? &s.baseStation : nullptr, chart, s.magVar, s.deviation);
        return 1;
    });
}
