// The geographic view's drawing of dividers, bearing lines and digitised lines.

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <cmath>
#include <cstdlib>

#include "charts/qt/PointSymbols.h"
#include "libs/corvane/Measures.h"
#include "libs/corvane/qt/GeogView.h"
#include "platform/qt/Gdi.h"

namespace corvane {

namespace {

// Draws measurements over the map with a painter the caller supplies, turning grid positions into
// window pixels through the view's Pxy and ClipPxy. Dividers and bearing lines share one scheme: a
// line too short to read becomes a single mark at its start, and a longer one gets a clipped line,
// arrowheads and a label at whichever points lie in view. Digitised lines are replayed as a chain
// of pen moves and strokes. The scale and centre must already be set, since they decide where
// everything falls.
constexpr double kPi = 3.14159265358979323846;
constexpr std::uint32_t kLabelFill = 0xE7FFFF;  // pale yellow
constexpr int kShortestLine = 20;                // pixels, either way

// The axes are tested apart, not the true length: 19 pixels across and 19 down counts as short
// although the diagonal is about 27, while 20 across and 0 down is long enough.
bool LongEnough(const POINT& a, const POINT& b)
{
    return std::abs(a.x - b.x) >= kShortestLine || std::abs(a.y - b.y) >= kShortestLine;
}

// The palette needs a running application object; without one a fixed light grey stands in.
std::uint32_t ButtonFace()
{
    const QColor face = qApp ? QApplication::palette().color(QPalette::Button) : QColor(240, 240, 240);
    return platform::qt::ToColorRef(face);
}

}  // namespace

// The tip sits on (x, y), with the two back corners 24 pixels behind it and 8 to either side. With
// sn = 0, cs = 1 and bearing 0 they fall at (x + 8, y + 24) and (x - 8, y + 24), so the arrow
// points up. Only the brush is set here: the outline takes the pen the caller left in the painter.
// The bearing is in radians.
void DrawEndArrow(int x, int y, double sn, double cs, QPainter& painter, std::uint32_t fill, double bearing)
{
    const double ux = std::sin(bearing), uy = std::cos(bearing);  // along the bearing (east, north)
    const double rx = std::cos(bearing), ry = -std::sin(bearing);  // to its right
    const auto place = [&](double east, double north) {
        const double sx = east * cs - north * sn;
        const double sy = east * sn + north * cs;
        // Window y grows downwards while north grows upwards, hence the minus.
        return QPoint(x + static_cast<int>(std::trunc(sx)), y - static_cast<int>(std::trunc(sy)));
    };
    const QPoint points[4] = {QPoint(x, y), place(-24 * ux + 8 * rx, -24 * uy + 8 * ry),
                              place(-24 * ux - 8 * rx, -24 * uy - 8 * ry), QPoint(x, y)};
    painter.save();
    painter.setBrush(platform::qt::ToQColor(fill));
    painter.drawPolygon(points, 4);
    painter.restore();
}

void DrawMarkSymbol(QPainter& painter, int type, int x, int y, std::uint32_t colour)
{
    DrawPointSymbol(painter, type, colour, 4, x, y);
}

void CGeogView::DrawDivider(QPainter& painter, const CDivider* divider)
{
    if (!divider || divider->active != 1)
        return;
    const POINT a = Pxy(divider->start);
    const POINT b = Pxy(divider->end);
    painter.save();
    // ClipPxy answers true for a point outside the view, so the mark appears only when the start
    // is visible. This early way out has to restore the painter itself.
    if (!LongEnough(a, b)) {
        if (!ClipPxy(divider->start.x, divider->start.y, nullptr, nullptr))
            DrawMarkSymbol(painter, 3, a.x, a.y, 0xFFFFFF);
        painter.restore();
        return;
    }
    // A white line would vanish on a white background, so black is used there and in monochrome.
    // The arrows keep their white fill and take this pen as outline.
    const bool black = m_monochrome || m_background == 0xFFFFFF;
    painter.setPen(QPen(platform::qt::ToQColor(black ? 0x000000 : 0xFFFFFF), 1));
    painter.setBackgroundMode(Qt::TransparentMode);
    DrawLine(painter, divider->start, divider->end);
    const std::string label = RangeText(divider->range) + "\n" + BearingText(divider->bearing);
    const bool endVisible = !ClipPxy(divider->end.x, divider->end.y, nullptr, nullptr);
    if (divider->singleEnded == 1) {
        if (endVisible) {
            DrawEndArrow(b.x, b.y, m_sin, m_cos, painter, 0xFFFFFF, divider->bearing);
            DrawLabelBox(painter, label, b.x, b.y, 0, LabelSideForBearing(divider->bearing), kLabelFill, 0x000000);
        }
    } else {
        // Adding half a turn makes the start arrow point outwards, away from the end.
        if (!ClipPxy(divider->start.x, divider->start.y, nullptr, nullptr))
            DrawEndArrow(a.x, a.y, m_sin, m_cos, painter, 0xFFFFFF, divider->bearing + kPi);
        if (endVisible)
            DrawEndArrow(b.x, b.y, m_sin, m_cos, painter, 0xFFFFFF, divider->bearing);
        // The mid-point is tested on its own, so the label can show while both ends are outside
        // the view.
        const tagXY mid = divider->GetMidPoint();
        long mx = 0, my = 0;
        if (!ClipPxy(mid.x, mid.y, &mx, &my))
            DrawLabelBox(painter, label, static_cast<int>(mx), static_cast<int>(my), 0, 2, kLabelFill, 0x000000);
    }
    painter.restore();
}

void CGeogView::DrawEBL(QPainter& painter, const CEBLList* list, bool singleEndedOnly)
{
    if (!list)
        return;
    for (const EBLDef* ebl : *list) {
        if (!ebl)
            continue;
        painter.save();
        const POINT a = Pxy(ebl->start);
        const POINT b = Pxy(ebl->end);
        if (!LongEnough(a, b)) {
            if (!ClipPxy(ebl->start.x, ebl->start.y, nullptr, nullptr))
                DrawMarkSymbol(painter, 3, a.x, a.y, ebl->colour);
            painter.restore();
            continue;
        }
        // The line and arrow outlines use this adjusted colour; arrow fills and symbols keep the
        // colour stored in the entry.
        const std::uint32_t colour = GetPenColour(ebl->colour);
        // Kind 1 is the single-ended line and is drawn in either mode; other kinds appear only
        // when singleEndedOnly is false.
        if (ebl->kind == 1 || !singleEndedOnly) {
            painter.setPen(platform::qt::ToQPen(ebl->penStyle, ebl->penWidth, colour));
            painter.setBackgroundMode(Qt::TransparentMode);
            DrawLine(painter, ebl->start, ebl->end);
        }
        const bool endVisible = !ClipPxy(ebl->end.x, ebl->end.y, nullptr, nullptr);
        if (ebl->kind == 1) {
            if (endVisible) {
                if (ebl->endMarker == 1)
                    DrawEndArrow(b.x, b.y, m_sin, m_cos, painter, ebl->colour, ebl->bearing);
                else
                    DrawMarkSymbol(painter, ebl->symbolType, b.x, b.y, ebl->colour);
                if (ebl->label == 1)
                    DrawLabelBox(painter, ebl->LabelText(), b.x, b.y, 0, LabelSideForBearing(ebl->bearing),
                                 kLabelFill, 0x000000);
            }
        } else if (!singleEndedOnly) {
            if (!ClipPxy(ebl->start.x, ebl->start.y, nullptr, nullptr))
                DrawEndArrow(a.x, a.y, m_sin, m_cos, painter, ebl->colour, ebl->bearing + kPi);
            if (endVisible)
                DrawEndArrow(b.x, b.y, m_sin, m_cos, painter, ebl->colour, ebl->bearing);
            const tagXY mid = ebl->GetMidPoint();
            long mx = 0, my = 0;
            if (!ClipPxy(mid.x, mid.y, &mx, &my) && ebl->label == 1)
                DrawLabelBox(painter, ebl->LabelText(), static_cast<int>(mx), static_cast<int>(my), 0, 2,
                             kLabelFill, 0x000000);
        }
        painter.restore();
    }
}

void CGeogView::DrawDig(QPainter& painter, const CDig* dig)
{
    if (!dig || dig->valid != 1 || dig->busy != 0)
        return;
    painter.save();
    const std::uint32_t face = ButtonFace();
    // The chain starts at the grid origin, so a set whose first record is not a move gets a stroke
    // from there.
    tagXY previous{0.0, 0.0};
    int lastColour = 0;
    for (const DigRecord& record : dig->records) {
        const tagXY point{record.easting, record.northing};
        // A negative colour moves without drawing. Records A(-1), B(2), C(2), D(-1), E(2) give the
        // strokes A-B, B-C and D-E, with the pen built once, because a move leaves lastColour
        // alone.
        if (record.colour < 0) {
            previous = point;
            continue;
        }
        if (record.colour != lastColour) {
            painter.setPen(QPen(platform::qt::ToQColor(GetPenColour(DigColour(record.colour, face))), 1));
            lastColour = record.colour;
        }
        DrawLine(painter, previous, point);
        previous = point;
    }
    painter.restore();
}

}  // namespace corvane
