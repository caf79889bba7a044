#include "chartview/NoticeSymbols.h"

#include <QPainter>
#include <QPolygon>
#include <QRect>

#include <initializer_list>

namespace {

const QColor kRed(255, 0, 0);
const QColor kInk(0, 0, 0);
const QColor kMagenta(200, 0, 140);  // the chart's light flare
const QColor kBlue(0, 70, 200);
const QColor kGreen(0, 128, 0);
const QColor kBuff(200, 160, 60);    // the chart's land tint, darkened to show on white

// Draws in coordinates about the cell's centre.
struct Sign {
    QPainter& p;
    QPoint c;

    QPoint At(int x, int y) const { return c + QPoint(x, y); }
    void Pen(const QColor& colour, int width = 2)
    {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
    }
    void Fill(const QColor& colour)
    {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
    }
    void Line(int x1, int y1, int x2, int y2) { p.drawLine(At(x1, y1), At(x2, y2)); }
    void Polygon(std::initializer_list<QPoint> points)
    {
        QPolygon shape;
        for (const QPoint& point : points) shape << At(point.x(), point.y());
        p.drawPolygon(shape);
    }
    void Polyline(std::initializer_list<QPoint> points)
    {
        QPolygon shape;
        for (const QPoint& point : points) shape << At(point.x(), point.y());
        p.drawPolyline(shape);
    }
    void Dot(int x, int y, int r) { p.drawEllipse(At(x, y), r, r); }
    void Rect(int x, int y, int w, int h) { p.drawRect(QRect(At(x, y), QSize(w, h))); }
};

// The kind's sign, drawn inside the white disc (about 7 pixels each way from the centre).
void DrawSign(Sign& s, int kind)
{
    switch (kind) {
    case 1:  // buoy: a pillar buoy on its waterline
        s.Fill(kRed);
        s.Polygon({{-4, 5}, {4, 5}, {2, -3}, {-2, -3}});
        s.Pen(kInk);
        s.Line(0, -3, 0, -7);
        s.Line(-6, 6, 6, 6);
        break;
    case 2:  // wreck: a hull line with its masts
        s.Pen(kInk);
        s.Line(-7, 1, 7, 1);
        for (int x : {-4, 0, 4}) s.Line(x, -4, x, 5);
        break;
    case 3:  // explosives, firing practice: a burst
        s.Pen(kRed);
        s.Line(-6, 0, 6, 0);
        s.Line(0, -6, 0, 6);
        s.Line(-4, -4, 4, 4);
        s.Line(-4, 4, 4, -4);
        break;
    case 4:  // instruments, measuring, data: a gauge with its needle
        s.Pen(kInk, 1);
        s.Dot(0, 0, 6);
        s.Pen(kInk);
        s.Line(0, 0, 4, -4);
        s.Line(-5, 3, 5, 3);
        break;
    case 5:  // jetty, pier: a deck on its piles
        s.Pen(kInk);
        s.Line(-7, -3, 7, -3);
        for (int x : {-5, 0, 5}) s.Line(x, -3, x, 6);
        break;
    case 6:  // beacon: a pole with a cone topmark
        s.Pen(kInk);
        s.Line(0, -2, 0, 7);
        s.Line(-4, 7, 4, 7);
        s.Fill(kInk);
        s.Polygon({{0, -7}, {4, -2}, {-4, -2}});
        break;
    case 7:  // light: the flare
        s.Fill(kMagenta);
        s.Polygon({{-5, 6}, {6, -6}, {0, 7}});
        s.Fill(kInk);
        s.Dot(-5, 5, 2);
        break;
    case 8:  // radio reporting, pilots: a mast sending
        s.Pen(kInk);
        s.Line(0, -2, 0, 7);
        s.Pen(kBlue, 1);
        s.p.drawArc(QRect(s.At(-4, -6), QSize(8, 8)), 30 * 16, 120 * 16);
        s.p.drawArc(QRect(s.At(-7, -9), QSize(14, 14)), 30 * 16, 120 * 16);
        break;
    case 9:  // spoil ground: a field of dots
        s.Fill(kInk);
        for (int y : {-5, 0, 5})
            for (int x : {-5, 0, 5}) s.Dot(x, y, 1);
        break;
    case 10:  // restricted area, danger: an exclamation mark
        s.Fill(kRed);
        s.Rect(-1, -7, 3, 10);
        s.Rect(-1, 5, 3, 3);
        break;
    case 11:  // reclamation: a hatched block
        s.Pen(kInk, 1);
        s.Rect(-6, -6, 12, 12);
        for (int k : {-3, 0, 3}) s.Line(k - 3, 6, k + 3, -6);
        break;
    case 12:  // obstruction, foul ground: the foul sign
        s.Pen(kInk);
        s.Line(-3, -7, -3, 7);
        s.Line(3, -7, 3, 7);
        s.Line(-7, -3, 7, -3);
        s.Line(-7, 3, 7, 3);
        break;
    case 13:  // fish, marine farm: a fish
        s.Fill(kBlue);
        s.p.drawEllipse(QRect(s.At(-6, -3), QSize(9, 7)));
        s.Polygon({{2, 0}, {7, -4}, {7, 4}});
        break;
    case 14:  // cable: a wavy line
        s.Pen(kInk);
        s.Polyline({{-7, 0}, {-5, -4}, {-2, 4}, {1, -4}, {4, 4}, {7, 0}});
        break;
    case 15:  // pipeline, outfall: a pipe with its ends
        s.Pen(kInk);
        s.Line(-5, 0, 5, 0);
        s.Fill(kInk);
        s.Dot(-5, 0, 2);
        s.Dot(5, 0, 2);
        break;
    case 16:  // route: an arrow along the way
        s.Pen(kInk);
        s.Line(-7, 0, 4, 0);
        s.Fill(kInk);
        s.Polygon({{7, 0}, {2, -4}, {2, 4}});
        break;
    case 17:  // bridge: an arch over the water
        s.Pen(kInk);
        s.p.drawArc(QRect(s.At(-6, -4), QSize(12, 12)), 0, 180 * 16);
        s.Line(-7, -4, 7, -4);
        break;
    case 18:  // platform: the square of an offshore installation
        s.Pen(kInk);
        s.Rect(-5, -5, 10, 10);
        s.Fill(kInk);
        s.Dot(0, 0, 1);
        break;
    case 19:  // wind turbine: three blades on a tower
        s.Pen(kInk);
        s.Line(0, -1, 0, 7);
        s.Line(0, -1, 0, -7);
        s.Line(0, -1, -5, 2);
        s.Line(0, -1, 5, 2);
        break;
    case 20:  // channel: its two limits
        s.Pen(kInk);
        for (int y : {-7, -2, 3}) {
            s.Line(-4, y, -4, y + 3);
            s.Line(4, y, 4, y + 3);
        }
        break;
    case 21:  // virtual aid, leading line: two marks in line
        s.Pen(kInk, 1);
        s.Line(-6, 6, 6, -6);
        s.Fill(kMagenta);
        s.Dot(-4, 4, 2);
        s.Dot(4, -4, 2);
        break;
    case 22:  // AIS: the target triangle
        s.Pen(kBlue);
        s.Polygon({{0, -7}, {5, 6}, {-5, 6}});
        break;
    case 23:  // general information: an "i"
        s.Fill(kBlue);
        s.Dot(0, -5, 2);
        s.Rect(-1, -1, 3, 8);
        break;
    case 24:  // nature reserve: a tree
        s.Fill(kGreen);
        s.Polygon({{0, -7}, {6, 3}, {-6, 3}});
        s.Pen(kInk);
        s.Line(0, 3, 0, 7);
        break;
    case 25:  // coastline, islet: a patch of land
        s.Fill(kBuff);
        s.p.drawEllipse(QRect(s.At(-7, -4), QSize(14, 9)));
        s.Pen(kInk, 1);
        s.p.drawEllipse(QRect(s.At(-7, -4), QSize(14, 9)));
        break;
    case 26:  // development, marina, berths: a boat on a pontoon
        s.Pen(kInk);
        s.Line(-7, 6, 7, 6);
        s.Fill(kInk);
        s.Polygon({{-6, 1}, {6, 1}, {4, 4}, {-4, 4}});
        s.Polygon({{0, -7}, {0, 0}, {5, 0}});
        break;
    case 27:  // maritime limit: a dashed limit with its end marks
        s.Pen(kInk);
        s.Line(-7, -3, -7, 3);
        s.Line(7, -3, 7, 3);
        s.Line(-5, 0, -2, 0);
        s.Line(1, 0, 4, 0);
        break;
    case 28:  // vessel traffic service: a radar sweep
        s.Pen(kBlue, 1);
        s.Dot(0, 0, 6);
        s.Pen(kBlue);
        s.Line(0, 0, 0, -6);
        s.Line(-6, 0, 6, 0);
        break;
    case 29:  // dredging: a grab
        s.Pen(kInk);
        s.Polyline({{-5, -2}, {-5, 5}, {5, 5}, {5, -2}});
        s.Line(0, -7, 0, 1);
        break;
    case 30:  // anchorage, mooring: an anchor
        s.Pen(kInk);
        s.Line(0, -6, 0, 6);
        s.Line(-3, -3, 3, -3);
        s.p.drawArc(QRect(s.At(-6, -1), QSize(12, 8)), 180 * 16, 180 * 16);
        break;
    case 31:  // works: the works triangle
        s.Pen(kRed);
        s.Polygon({{0, -6}, {7, 6}, {-7, 6}});
        s.Fill(kInk);
        s.Rect(-1, -1, 2, 4);
        break;
    case 32:  // depth, clearance: a sounding down to the bottom
        s.Pen(kInk);
        s.Line(0, -7, 0, 2);
        s.Line(-6, 7, 6, 7);
        s.Fill(kInk);
        s.Polygon({{0, 6}, {-4, 1}, {4, 1}});
        break;
    case 33:  // rock: the rock awash, a cross with its dots
        s.Pen(kInk);
        s.Line(-6, 0, 6, 0);
        s.Line(0, -6, 0, 6);
        s.Fill(kInk);
        for (const QPoint& d : {QPoint(-4, -4), QPoint(4, -4), QPoint(-4, 4), QPoint(4, 4)}) s.Dot(d.x(), d.y(), 1);
        break;
    default: break;
    }
}

}  // namespace

void DrawNoticeSymbol(QPainter& painter, int kind, const QRect& cell)
{
    painter.save();
    Sign s{painter, cell.center()};
    if (kind < 1 || kind >= kNoticeSymbolKinds) {
        // The plain notice mark: a red diamond with a white centre.
        s.Pen(kRed);
        painter.setBrush(Qt::white);
        s.Polygon({{0, -8}, {8, 0}, {0, 8}, {-8, 0}});
    } else {
        s.Pen(kRed);
        painter.setBrush(Qt::white);
        s.Dot(0, 0, 10);
        DrawSign(s, kind);
    }
    painter.restore();
}
