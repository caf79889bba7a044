/*
 * Paints tracked radar targets on the chart and hooks that drawing into the chart's layer table. A
 * layer pass wraps its chart in a mapping, then draws the trails of the targets within the range
 * filter, and after them the symbols, so that no trail covers a symbol. Each symbol is a circle
 * with an optional label and either a direction vector or, for a lost target, a cross. The trail
 * and symbol routines save and restore the painter, so neither leaks its pens into the next.
 */
#include "instruments/qt/ArpaDrawing.h"

#include <cmath>
#include <numbers>

#include "charts/qt/ChartLayers.h"
#include "instruments/Arpa.h"
#include "instruments/qt/AisTargetDrawing.h"
#include "instruments/qt/TrailDrawing.h"
#include "platform/qt/Gdi.h"
#include "platform/qt/Text1252.h"
#include "charts/qt/ChartMappingAdapter.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

struct StatusColours {
    std::uint32_t line, box;
};

// Any status other than 'L' or 'Q' takes the tracking colours.
StatusColours ColoursOf(const ArpaColoursDef& c, char status)
{
    switch (status) {
    case 'L': return {c.lost, c.lostBox};
    case 'Q': return {c.query, c.queryBox};
    default: return {c.tracking, c.trackingBox};
    }
}

void DrawLabel(QPainter& painter, int x, int y, const QString& text, std::uint32_t box)
{
    painter.setFont(AisLabelFont());
    const QFontMetrics metrics(painter.font());
    const QRect size = metrics.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignHCenter | Qt::AlignTop, text);
    // Centres the box on x with a margin of 2 pixels at the sides and 1 above and below: text of
    // 40 by 12 gives a box 44 by 14 starting at x - 22.
    const QRect rect(x - size.width() / 2 - 2, y + kArpaLabelGap, size.width() + 4, size.height() + 2);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(platform::qt::ToQColor(box));
    painter.drawRect(rect);
    painter.setPen(Qt::black);
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter, text);
}

}  // namespace

void DrawArpaTarget(QPainter& painter, const CArpa& arpa, int x, int y, const ArpaTargetRecord& t, double angle)
{
    painter.save();
    const StatusColours colours = ColoursOf(arpa.GetColours(), t.status);
    const QColor line = platform::qt::ToQColor(colours.line);
    painter.setPen(QPen(line, 2, Qt::SolidLine));
    // Keeps the circle hollow, so the chart shows through it.
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPoint(x, y), kArpaCircleRadius, kArpaCircleRadius);

    const std::string label = arpa.GetTargetLabel(t);
    if (!label.empty())
        DrawLabel(painter, x, y, platform::qt::FromWindows1252(label), colours.box);

    double direction = 0.0;
    // Without a direction neither cross nor vector is drawn, even for a lost target. The pen is
    // set again in both branches because the label leaves a black one.
    if (arpa.GetVectorDirection(t, direction)) {
        if (t.status == 'L') {
            painter.setPen(QPen(line, 2, Qt::SolidLine));
            painter.drawLine(x - kArpaCrossHalf, y - kArpaCrossHalf, x + kArpaCrossHalf, y + kArpaCrossHalf);
            painter.drawLine(x - kArpaCrossHalf, y + kArpaCrossHalf, x + kArpaCrossHalf, y - kArpaCrossHalf);
        } else {
            // Degrees clockwise from straight up: 90 gives sine 1 and cosine 0, a line to the
            // right. The cosine is subtracted because screen y grows downwards.
            const double a = (direction + angle) * std::numbers::pi / 180.0;
            painter.setPen(QPen(line, 1, Qt::DotLine));
            painter.drawLine(QPointF(x, y),
                             QPointF(x + kArpaVectorLength * std::sin(a), y - kArpaVectorLength * std::cos(a)));
        }
    }
    painter.restore();
}

void DrawArpaTrail(QPainter& painter, const CArpa& arpa, const ArpaTargetRecord& target, IChartMapping& chart)
{
    painter.save();
    const QColor colour = platform::qt::ToQColor(arpa.GetColours().trail);
    painter.setPen(QPen(colour, 1));
    painter.setBrush(colour);
    for (int i = 0; i < static_cast<int>(target.trail.size()); ++i) {
        POINT p;
        // A point without a screen position is passed over and the rest of the trail still drawn.
        if (chart.GeoToScreen(target.trail.GetPoint(i), p, true))
            DrawDot(painter, p.x, p.y, arpa.settings.trail.dotSize);
    }
    painter.restore();
}

int DrawArpaTargets(QPainter& painter, const CArpa& arpa, IChartMapping& chart)
{
    // Both settings must be on. Trails do not depend on the target's present position, so one can
    // show where its symbol does not.
    const bool trails = arpa.settings.trail.enable && arpa.settings.trail.show;
    if (trails)
        for (int i = 0; i < arpa.GetCount(); ++i)
            if (!arpa.IsBeyondRangeFilter(*arpa.GetTarget(i)))
                DrawArpaTrail(painter, arpa, *arpa.GetTarget(i), chart);
    int drawn = 0;
    for (int i = 0; i < arpa.GetCount(); ++i) {
        const ArpaTargetRecord& t = *arpa.GetTarget(i);
        if (arpa.IsBeyondRangeFilter(t))
            continue;
        POINT at;
        if (!t.HasPosition() || !chart.GeoToScreen(t.position, at, true))
            continue;
        DrawArpaTarget(painter, arpa, at.x, at.y, t, 0.0);
        ++drawn;
    }
    // Counts the symbols drawn, not the trails.
    return drawn;
}

void ConnectArpaLayers(CChartLayerTable& table, CArpa& arpa)
{
    // The callbacks keep this pointer and read the settings at each call, so the list must outlive
    // them.
    CArpa* list = &arpa;
    table.AddSwitchReader([list](ChartLayerSwitches& s) { s.arpaEnabled = list->settings.enableZadov; });
    table.Connect(ChartLayer::ArpaTargets, [list](ChartLayerPass& pass) {
        // A pass without a chart draws nothing but returns the same 1 as one that drew.
        if (!pass.chart)
            return 1;
        CGeoTiffChartMapping chart(*pass.chart);
        DrawArpaTargets(*pass.painter, *list, chart);
        return 1;
    });
}
