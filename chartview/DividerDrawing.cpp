/*
 * Draws dividers on a chart through QPainter: the line between the ends, optional range rings, a
 * boxed label at the middle and a numbered marker at each placed end. Positions are geographical
 * and go through IChartMapping to screen points, and a label or marker whose point cannot be
 * mapped is skipped. Text and line sizes come from one shared pen record and the shared marker
 * size. Printing scales both with SetDividerPrintScale before drawing, and ResetDividerPrintScale
 * must follow, or later screen drawing keeps the printer's sizes.
 */
#include "chartview/DividerDrawing.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "chartview/Dividers.h"
#include "charts/qt/LabelDrawing.h"
#include "charts/qt/PrintScale.h"
#include "chartview/OverlayLines.h"
#include "geodesy/Spheroid.h"
#include "platform/qt/Text1252.h"
#include "charts/ChartMapping.h"

namespace {

// Sizes shared by all dividers. pointSize is in tenths of a point, so 80 is 8 point; digitHeight
// and width are in device pixels.
struct DividerPensDef {
    int pointSize = 80;
    int digitHeight = 20;
    int width = 1;
};
// Returns a reference to the single static record, which CreateDividerPens overwrites in place.
DividerPensDef& Pens()
{
    static DividerPensDef pens;
    return pens;
}

// Red is in the lowest byte and blue in the highest of the three, the reverse of the usual web
// order.
constexpr std::uint32_t kRingLabelFill = 0xE7FFFF;  // (255, 255, 231)
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// End 0 is the centre and end 1 sets the distance. PlanDividerRings chooses the intermediate radii
// and the bearing along which their labels are placed.
void DrawRings(QPainter& painter, CDivider& divider, IChartMapping& chart)
{
    const DividerPensDef& pens = Pens();
    const tagXY& centre = divider.GetEnd(0);
    const DividerRingPlanDef plan = PlanDividerRings(centre, divider.GetEnd(1));
    painter.setPen(QPen(OverlayColour(0, 0, 255), pens.width));
    for (double radius : plan.radii) {
        DrawClippedChain(painter, RingPositions(centre, radius), chart);
        tagXY labelAt;
        POINT p;
        // The spheroid takes y before x and the bearing in radians, hence kDegree. The && order
        // ensures labelAt is mapped only after it was computed; if either step fails, the ring is
        // still drawn, just without its label.
        if (GlobalSpheroid().GetRhumbLinePosition(centre.y, centre.x, radius, plan.labelBearing * kDegree, &labelAt.y,
                                                  &labelAt.x) &&
            chart.GeoToScreen(labelAt, p, true))
            DrawTextLabel(painter, p.x, p.y, FormatRingLabel(radius), 0, kLabelBelow, 80, kRingLabelFill, kBlack, true,
                          false);
    }
    // The ring through the full distance gets a pen of double width to stand out from the
    // intermediate ones, and no label.
    painter.setPen(QPen(OverlayColour(0, 0, 255), 2 * pens.width));
    DrawClippedChain(painter, RingPositions(centre, plan.distance), chart);
}

void DrawMiddleLabel(QPainter& painter, CDivider& divider, IChartMapping& chart, CMagVar* magVar,
                     const CMagHdgDevnGraph* deviation)
{
    const tagXY mean{(divider.GetEnd(0).x + divider.GetEnd(1).x) / 2, (divider.GetEnd(0).y + divider.GetEnd(1).y) / 2};
    POINT p;
    if (!chart.GeoToScreen(mean, p, true)) return;
    const QString text = platform::qt::FromWindows1252(DividerMiddleLabel(divider, magVar, deviation));
    QFont font(QStringLiteral("Tahoma"));
    // Tenths of a point become points, with a floor of 1 point for very small settings.
    SetScreenPointSize(font, std::max(Pens().pointSize, 10) / 10.0, painter.device());
    // Measured for the painter's own device, so that the box also fits the text at a printer's
    // resolution.
    const QFontMetrics metrics(font, painter.device());
    // Two extra pixels each way leave about one pixel around the text once it is centred.
    const QSize size(metrics.horizontalAdvance(text) + 2, metrics.height() + 2);
    const QRect box(p.x - size.width() / 2, p.y - size.height() / 2, size.width(), size.height());
    painter.setFont(font);
    painter.setPen(QPen(OverlayColour(0, 0, 0), Pens().width));
    painter.setBrush(OverlayColour(255, 255, 255));
    painter.drawRect(box);
    painter.setPen(OverlayColour(0, 0, 0));
    painter.drawText(box, Qt::AlignCenter, text);
}

void DrawEndMarker(QPainter& painter, const CDivider& divider, int end, IChartMapping& chart, CDatum* datum)
{
    POINT p;
    if (!chart.GeoToScreen(divider.GetEnd(end), p, true)) return;
    const int L = DividerMarkerSize().width;
    const int M = DividerMarkerSize().height;
    if (divider.GetShowPosition(end) || divider.GetShowGrid(end)) {
        const std::string label = DividerEndLabel(divider, end, datum);
        if (!label.empty()) {
            // The offset in screen pixels, from the screen's marker height: on a printer's page
            // the label box scales it with its type.
            const int m = IsPrinterDevice(painter.device()) ? DividerMarkerSizeDef{}.height : M;
            const bool fourLines = std::count(label.begin(), label.end(), '\n') == 3;
            // The label goes to the opposite side of the point from the numbered circle. With m =
            // 20, end 1 gets 20 and end 0 gets -40, or -70 for a four-line label, which needs more
            // room above the point.
            const int offset = end == 1 ? m : fourLines ? -(3 * m + m / 2) : -2 * m;
            DrawTextLabel(painter, p.x, p.y, label, offset, kLabelBelow, 80, kWhite, kBlack, true, false);
        }
    }
    painter.setPen(PrintLinePen(QPen(OverlayColour(0, 0, 0), 3)));
    painter.drawLine(p.x - L / 2, p.y, p.x + L / 2, p.y);
    painter.drawLine(p.x, p.y - L / 2, p.x, p.y + L / 2);
    // End 0 has its circle below the point, from M to 2M, and end 1 above it, from -2M to -M,
    // which leaves a gap of M for the cross.
    const QRect circle = end == 0 ? QRect(p.x - L / 2, p.y + M, L, M) : QRect(p.x - L / 2, p.y - 2 * M, L, M);
    painter.setPen(QPen(OverlayColour(0, 0, 0), Pens().width));
    painter.setBrush(OverlayColour(255, 255, 255));
    painter.drawEllipse(circle);
    QFont digits(QStringLiteral("MS Sans Serif"));
    // Qt needs a pixel size above zero.
    digits.setPixelSize(std::max(1, Pens().digitHeight));
    digits.setBold(true);
    painter.setFont(digits);
    painter.setPen(OverlayColour(0, 0, 0));
    // The digit shown is the 0-based end number plus one.
    painter.drawText(QRect(circle.left(), circle.top(), circle.width(), Pens().digitHeight),
                     Qt::AlignHCenter | Qt::AlignTop, end == 0 ? QStringLiteral("1") : QStringLiteral("2"));
}

}  // namespace

void CreateDividerPens(int pointSize, int digitHeight, int width)
{
    Pens() = {pointSize, digitHeight, width};
}

// Factors are cut to whole numbers: 4.7 both ways gives markers of 80 by 80, a = 4, and pens of
// 320 tenths of a point, digit height 80 and width 4.
void SetDividerPrintScale(double scaleX, double scaleY)
{
    DividerMarkerSize().width = 20 * static_cast<int>(scaleX);
    DividerMarkerSize().height = 20 * static_cast<int>(scaleY);
    const int a = static_cast<int>((scaleX + scaleY) / 2);
    CreateDividerPens(80 * a, 20 * a, a);
    SetSymbolPrintScale(scaleX, scaleY);
}

// Restores the marker type's defaults and the same pen values that DividerPensDef starts with.
void ResetDividerPrintScale()
{
    DividerMarkerSize() = {};
    CreateDividerPens(80, 20, 1);
    ResetSymbolPrintScale();
}

// Markers are drawn last so that they lie over the line and rings. They do not depend on HasLine,
// so a single placed end still shows. The save and restore keep the pens, brushes and fonts set by
// the helpers from reaching the caller's painter.
int DrawDivider(QPainter& painter, CDivider& divider, IChartMapping& chart, CDatum* datum, CMagVar* magVar,
                const CMagHdgDevnGraph* deviation)
{
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(QPen(OverlayColour(0, 0, 0), Pens().width));
    if (divider.HasLine()) {
        DrawClippedChain(painter, divider.LinePoints(), chart);
        if (divider.GetRangeRings()) DrawRings(painter, divider, chart);
        DrawMiddleLabel(painter, divider, chart, magVar, deviation);
    }
    for (int end = 0; end < 2; ++end)
        if (divider.IsEndPlaced(end)) DrawEndMarker(painter, divider, end, chart, datum);
    painter.restore();
    return 1;
}

int DrawDividerList(QPainter& painter, CDividerList& list, IChartMapping& chart, CDatum* datum, CMagVar* magVar,
                    const CMagHdgDevnGraph* deviation)
{
    // List items are numbered from 1. A result other than 1 stops the loop and is passed on; an
    // empty list returns 1.
    for (int i = 1; i <= list.GetCount(); ++i) {
        const int result = DrawDivider(painter, *list.Item(i), chart, datum, magVar, deviation);
        if (result != 1) return result;
    }
    return 1;
}
