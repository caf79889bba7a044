/*
 * Draws numbered mark symbols, crosses and rings about a window point in whole pixels.
 * DrawPointSymbol derives a few fractions of the size and builds each type in one switch from
 * small helpers for lines, circles and polygons, while SymbolInk saves the painter's state, hands
 * out pens and brushes and restores the state at the end. DrawCross serves callers directly and
 * also draws the centre cross inside other symbols. Colours are Windows values, red in the low
 * byte, and the top byte is masked off before they are compared.
 */
#include "charts/qt/PointSymbols.h"

#include "foundation/ConfigFile.h"
#include "platform/qt/Gdi.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using platform::qt::ToQColor;

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kSilver = 0xC0C0C0;

// The colour of the detail that outline symbols draw in: the colour itself, except that black,
// white and silver take their contrast so the detail never vanishes into the symbol's own ink.
std::uint32_t DetailColour(std::uint32_t colour)
{
    // Without the mask, 0xFF000000 would not be recognised as black.
    const std::uint32_t c = colour & 0xFFFFFF;
    return (c == kBlack || c == kWhite || c == kSilver) ? ContrastColour(c) : c;
}

// Sets a solid pen and no brush (or a solid brush) and keeps the painter's state between the
// calls of one symbol.
class SymbolInk {
public:
    SymbolInk(QPainter& painter, int width) : painter_(painter), width_(width)
    {
        painter_.save();
        painter_.setBackgroundMode(Qt::TransparentMode);
        painter_.setRenderHint(QPainter::Antialiasing, false);
    }
    ~SymbolInk() { painter_.restore(); }
    // A copy would call restore() a second time for a single save().
    SymbolInk(const SymbolInk&) = delete;
    SymbolInk& operator=(const SymbolInk&) = delete;

    // Starts from no brush on each call, so an outline drawn after a filled shape is not filled by
    // the earlier colour. A negative width means the symbol's own. Flat caps keep wide lines from
    // running past their end points, and the painter is returned so that the drawing call can
    // follow directly.
    QPainter& Pen(std::uint32_t colour, int width = -1)
    {
        QPen pen(ToQColor(colour), width < 0 ? width_ : width);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter_.setPen(pen);
        painter_.setBrush(Qt::NoBrush);
        return painter_;
    }
    // A filled shape: solid brush in the fill colour, outline in the line colour.
    QPainter& Fill(std::uint32_t fill, std::uint32_t line)
    {
        // Pen clears the brush, so the fill has to be set after it.
        Pen(line);
        painter_.setBrush(ToQColor(fill));
        return painter_;
    }

private:
    QPainter& painter_;
    int width_;
};

void Line(QPainter& p, int x1, int y1, int x2, int y2) { p.drawLine(x1, y1, x2, y2); }

// The rectangle a drawing call gets from its corners (left, top) and (right, bottom): right and
// bottom are outside it, as the ends of lines are.
QRect Corners(int left, int top, int right, int bottom)
{
    // QRect counts both of its corner points as inside, hence the -1: corners 14 and 26 give a
    // rectangle 12 pixels wide. Equal corners give an empty one.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void Circle(QPainter& p, int x, int y, int r) { p.drawEllipse(Corners(x - r, y - r, x + r, y + r)); }

// The centre cross of the marker symbols: always 5 pixels, one pixel wide.
void CentreCross(QPainter& painter, std::uint32_t colour, int x, int y) { DrawCross(painter, colour, 5, 1, x, y); }

// Window y grows downwards, so y - h is the apex. About (20, 20) with h = 6 the apex is (20, 14)
// and the base runs from (14, 26) to (26, 26).
QPolygon Triangle(int x, int y, int h) { return QPolygon({QPoint(x, y - h), QPoint(x + h, y + h), QPoint(x - h, y + h)}); }
QPolygon Diamond(int x, int y, int h)
{
    return QPolygon({QPoint(x, y - h), QPoint(x + h, y), QPoint(x, y + h), QPoint(x - h, y)});
}

// A quarter of type 15: the centre and ten rim points at 10 degree steps from `from` degrees.
QPolygon Quarter(int x, int y, int h, int from)
{
    QPolygon polygon;
    polygon << QPoint(x, y);
    for (int i = 0; i < 10; ++i) {
        // Sine for x and cosine for y measure the angle from straight down, turning to the right.
        // From 315 the ten points run to 405 degrees, the lower quarter; from 135 they run to 225,
        // the upper one. The casts cut towards the centre: with h = 6 the first point of the lower
        // quarter is 4 left and 4 down.
        const double a = (from + 10 * i) * std::numbers::pi / 180.0;
        polygon << QPoint(x + static_cast<int>(h * std::sin(a)), y + static_cast<int>(h * std::cos(a)));
    }
    return polygon;
}

}  // namespace

std::uint32_t ComplementColour(std::uint32_t colour) { return ~colour & 0xFFFFFF; }

// For black and white these tests give the same as the complement would; silver is the one that
// differs, black instead of 0x3F3F3F.
std::uint32_t ContrastColour(std::uint32_t colour)
{
    const std::uint32_t c = colour & 0xFFFFFF;
    if (c == kBlack) return kWhite;
    if (c == kWhite || c == kSilver) return kBlack;
    return ComplementColour(c);
}

// The result is even, so halving it in DrawPointSymbol loses nothing: index 3 gives 8 pixels and a
// half size of 4.
int PointSymbolSizeOfIndex(int index) { return 2 * (std::clamp(index, 0, 6) + 1); }

int PointSymbolPenWidth(int type)
{
    switch (type) {
    case 2: case 3: case 15: case 16: return 2;
    case 13: case 14: return 4;
    // Type 1 comes here as well; a wider pen for it would make its empty dot visible.
    default: return 1;
    }
}

void DrawCross(QPainter& painter, std::uint32_t colour, int size, int penWidth, int x, int y)
{
    // Odd sizes round down: size 5 gives arms of 2 pixels, size 1 gives arms of none.
    const int h = size / 2;
    // This saves and restores on its own, so a symbol that calls DrawCross halfway gets its own
    // pen and brush back.
    SymbolInk ink(painter, penWidth);
    QPainter& p = ink.Pen(colour & 0xFFFFFF);
    Line(p, x - h, y, x + h, y);
    Line(p, x, y - h, x, y + h);
}

void DrawSizedPointSymbol(QPainter& painter, int type, int x, int y, std::uint32_t colour, int sizeIndex)
{
    // The two functions take colour, size and position in different orders, and since all are
    // integers a mix-up would still compile.
    DrawPointSymbol(painter, type, colour, PointSymbolSizeOfIndex(sizeIndex), x, y);
}

void DrawPointSymbol(QPainter& painter, int type, std::uint32_t colour, int size, int x, int y)
{
    // Returns before the painter is touched.
    if (type < kFirstPointSymbol || type > kLastPointSymbol) return;
    // The tests for white in types 15 and 16 compare the whole value, so the top byte must be gone
    // by then.
    colour &= 0xFFFFFF;
    const int width = PointSymbolPenWidth(type);
    // Integer fractions of the size: 12 gives h = 6, q = 3, t = 4, and 14 gives h = 7, q = 3, t =
    // 5.
    const int h = size / 2, q = size / 4, t = 3 * size / 8;
    const std::uint32_t contrast = ContrastColour(colour);
    SymbolInk ink(painter, width);

    switch (type) {
    case 1: {  // a dot of the pen's width: empty at width 1
        const int half = width / 2;
        painter.fillRect(Corners(x - half, y - half, x + half, y + half), ToQColor(colour));
        break;
    }
    case 2:
        DrawCross(painter, colour, size, width, x, y);
        break;
    case 3: {
        QPainter& p = ink.Pen(colour);
        Line(p, x - h, y + h, x + h, y - h);
        Line(p, x - h, y - h, x + h, y + h);
        break;
    }
    case 4: {
        QPainter& p = ink.Pen(colour);
        Line(p, x - h, y, x + h, y);
        Line(p, x, y - h, x, y + h);
        Line(p, x - h, y + h, x + h, y - h);
        Line(p, x - h, y - h, x + h, y + h);
        break;
    }
    case 5:
        // In the filled types the shape comes first, as its filling would cover a cross drawn
        // before it.
        ink.Fill(colour, contrast).drawRect(Corners(x - h, y - h, x + h, y + h));
        CentreCross(painter, contrast, x, y);
        break;
    case 6:
        ink.Pen(colour).drawPolyline(QPolygon({QPoint(x - h, y - h), QPoint(x + h, y - h), QPoint(x + h, y + h),
                                               QPoint(x - h, y + h), QPoint(x - h, y - h)}));
        CentreCross(painter, DetailColour(colour), x, y);
        break;
    case 7:
        Circle(ink.Fill(colour, contrast), x, y, h);
        CentreCross(painter, contrast, x, y);
        break;
    case 8:
        // The rim takes the detail colour here, unlike types 6, 10 and 12, whose outlines keep the
        // symbol's colour: a black type 8 is drawn wholly in white.
        Circle(ink.Pen(DetailColour(colour)), x, y, h);
        CentreCross(painter, DetailColour(colour), x, y);
        break;
    case 9:
        ink.Fill(colour, contrast).drawPolygon(Triangle(x, y, h));
        CentreCross(painter, contrast, x, y);
        break;
    case 10:
        ink.Pen(colour).drawPolygon(Triangle(x, y, h));
        CentreCross(painter, DetailColour(colour), x, y);
        break;
    case 11:
        ink.Fill(colour, contrast).drawPolygon(Diamond(x, y, h));
        CentreCross(painter, contrast, x, y);
        break;
    case 12:
        ink.Pen(colour).drawPolygon(Diamond(x, y, h));
        CentreCross(painter, DetailColour(colour), x, y);
        break;
    case 13:
    case 14: {
        QPainter& p = ink.Pen(colour);
        if (type == 13)
            Line(p, x, y - h, x, y + h);
        else
            Line(p, x - h, y, x + h, y);
        // Set after the bar, which would cover it. The plain complement is used, so a silver bar
        // gets 0x3F3F3F and not black.
        p.fillRect(x, y, 1, 1, ToQColor(ComplementColour(colour)));
        break;
    }
    case 15: {
        // The ground is white, except under a white symbol, whose quarters would not show on it.
        const std::uint32_t ground = colour == kWhite ? kBlack : kWhite;
        Circle(ink.Fill(ground, colour), x, y, h);
        QPainter& p = ink.Fill(colour, colour);
        p.drawPolygon(Quarter(x, y, h, 315));
        p.drawPolygon(Quarter(x, y, h, 135));
        break;
    }
    case 16: {
        const std::uint32_t ground = colour == kWhite ? kBlack : kWhite;
        ink.Fill(ground, colour).drawPolygon(Diamond(x, y, h));
        QPainter& p = ink.Fill(colour, colour);
        // The upper left and lower right quarters of the diamond are filled over the ground; the
        // other two keep it.
        p.drawPolygon(QPolygon({QPoint(x, y), QPoint(x - h, y), QPoint(x, y - h)}));
        p.drawPolygon(QPolygon({QPoint(x, y), QPoint(x + h, y), QPoint(x, y + h)}));
        break;
    }
    case 17:
        DrawCross(painter, colour, size, 1, x, y);
        ink.Pen(contrast).drawRect(Corners(x - q, y - q, x + q, y + q));
        break;
    case 18:
        DrawCross(painter, colour, size, 1, x, y);
        Circle(ink.Pen(contrast), x, y, q);
        break;
    case 19: {
        QPainter& p = ink.Pen(colour);
        Line(p, x - h, y, x + h, y);
        // At size 12 the outer uprights stand 3 pixels either side of the point and reach 3 up and
        // down; the middle one reaches 4.
        Line(p, x - q, y - q, x - q, y + q);
        Line(p, x + q, y - q, x + q, y + q);
        Line(p, x, y - t, x, y + t);
        break;
    }
    case 20: {
        QPainter& p = ink.Pen(colour);
        Line(p, x - h, y, x + h, y);
        // The shank goes a full size below the point, twice as far as above it, and the two arms
        // rise from its foot to y + h.
        Line(p, x, y - h, x, y + size);
        p.drawPolyline(QPolygon({QPoint(x - h, y + h), QPoint(x, y + size), QPoint(x + h, y + h)}));
        break;
    }
    case 21: {
        QPainter& p = ink.Pen(colour);
        p.drawRect(Corners(x - h, y - h, x + h, y + h));
        Line(p, x - h, y - h, x + h, y + h);
        Line(p, x - h, y + h, x + h, y - h);
        break;
    }
    case 22:
        // The box stands on the point instead of around it: at size 12 it rises 12 pixels above,
        // with a short line of 3 below.
        ink.Fill(colour, contrast).drawRect(Corners(x - q, y - size, x + q, y));
        Line(ink.Pen(contrast), x, y, x, y + q);
        break;
    case 23:
        Circle(ink.Pen(colour), x, y, h);
        // Three sides of a box, open to the right, reaching a full size to the left of the point.
        ink.Pen(contrast).drawPolyline(
            QPolygon({QPoint(x, y - h), QPoint(x - size, y - h), QPoint(x - size, y + h), QPoint(x, y + h)}));
        CentreCross(painter, colour, x, y);
        break;
    case 24: {
        QPainter& p = ink.Pen(colour);
        // At size 12 the tip is 8 pixels above the point; the side lines start 4 above it, 6 to
        // each side, and the contrast line comes down from 12 above, 1 to the left.
        const QPoint tip(x, y - 2 * size / 3);
        Line(p, x, y, tip.x(), tip.y());
        Line(p, x - h, y - size / 3, tip.x(), tip.y());
        Line(p, x + h, y - size / 3, tip.x(), tip.y());
        Line(ink.Pen(contrast), x - (size / 3) / 4, y - size, tip.x(), tip.y());
        break;
    }
    case 25: {
        // At size 12 the two blocks are 3 pixels wide and 6 high, with a gap between them; the
        // lines above form a roof with its ridge a full size over the point.
        painter.fillRect(Corners(x - h, y - h, x - q, y), ToQColor(colour));
        painter.fillRect(Corners(x + q, y - h, x + h, y), ToQColor(colour));
        QPainter& p = ink.Pen(contrast);
        Line(p, x - h, y - h, x + h, y - h);
        Line(p, x - h, y - h, x, y - size);
        Line(p, x + h, y - h, x, y - size);
        break;
    }
    default:
        break;
    }
}

void DrawRing(QPainter& painter, int x, int y, int radius, const tagPen& pen)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBackgroundMode(Qt::TransparentMode);
    const std::uint32_t colour = pen.colour & 0xFFFFFF;
    // A width of 0 or less is drawn as 1.
    painter.setPen(QPen(ToQColor(colour), std::max<int>(pen.width, 1)));
    painter.setBrush(platform::qt::ToFillBrush(pen.fill, colour));
    Circle(painter, x, y, radius);
    painter.restore();
}
