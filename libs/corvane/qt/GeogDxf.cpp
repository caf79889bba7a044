// The geographic view's drawing of a host's DXF drawing.

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "libs/corvane/Dxf.h"
#include "libs/corvane/qt/GeogView.h"
#include "platform/qt/Gdi.h"
#include "platform/qt/Text1252.h"

namespace corvane {

namespace {
constexpr double kDegreesToRadians = 0.017453292519943;
constexpr double kTurn = 2.0 * 3.14159265358979323846;
}  // namespace

void CGeogView::DrawDxf(QPainter& painter, CDxf* dxf)
{
    DrawDxf(painter, tagXY{0.0, 0.0}, 0.0, dxf);
}

void CGeogView::DrawDxf(QPainter& painter, double rotation, CDxf* dxf)
{
    DrawDxf(painter, tagXY{0.0, 0.0}, rotation, dxf);
}

// Writes the placement into the host's drawing before painting, so offset, rotation, sine and
// cosine stay there after the call and the next call replaces them. The two shorter overloads end
// up here with a zero offset.
void CGeogView::DrawDxf(QPainter& painter, const tagXY& offset, double rotation, CDxf* dxf)
{
    if (!dxf)
        return;
    dxf->offset = offset;
    // Degrees; a negative rotation counts as 0, so -90 draws the sheet unturned.
    dxf->rotation = rotation > 0.0 ? rotation : 0.0;
    dxf->sine = std::sin(dxf->rotation * kDegreesToRadians);
    dxf->cosine = std::cos(dxf->rotation * kDegreesToRadians);
    BaseDrawDxf(painter, *dxf);
}

std::uint32_t CGeogView::DxfPenColour(std::uint32_t colour) const
{
    // Keeps lines visible: a colour equal to the background is inverted, so white 0xFFFFFF on
    // white becomes 0x000000.
    return colour == m_background ? 0xFFFFFF - colour : colour;
}

void CGeogView::BaseDrawDxf(QPainter& painter, const CDxf& dxf)
{
    if (dxf.valid != 1)
        return;
    painter.save();
    // Block entities go first, so the drawing's own entities lie on top of them.
    for (const CDxfBlock& block : dxf.blocks)
        for (const CDxfEntity& entity : block.entities)
            DrawEntity(painter, dxf, entity);
    for (const CDxfEntity& entity : dxf.entities)
        DrawEntity(painter, dxf, entity);
    painter.restore();
}

void CGeogView::DrawEntity(QPainter& painter, const CDxf& dxf, const CDxfEntity& entity)
{
    const std::uint32_t tableColour = DxfEntityColour(dxf, entity);
    // Lines take one colour in monochrome or single-colour mode; solids and texts keep theirs.
    std::uint32_t lineColour = DxfPenColour(tableColour);
    // Monochrome wins over the single colour, and its black skips the background test.
    if (m_monochrome)
        lineColour = 0x000000;
    else if (m_singleColourFlag)
        lineColour = DxfPenColour(m_singleColour);
    painter.save();
    painter.setPen(QPen(platform::qt::ToQColor(lineColour), 1));
    // The extents are compared with the drawing's own coordinates, before offset and rotation are
    // applied.
    const auto inside = [&dxf](double x, double y) { return IsInsideDxfExtents(dxf, x, y); };
    switch (entity.kind) {
    case DXF_LINE:
        // A line with one end outside is dropped whole, not cut at the edge.
        if (inside(entity.start.x, entity.start.y) && inside(entity.end.x, entity.end.y))
            DrawLine(painter, TransformDxfPoint(dxf, entity.start.x, entity.start.y),
                     TransformDxfPoint(dxf, entity.end.x, entity.end.y));
        break;
    case DXF_CIRCLE:
        // Only the centre is tested, so a circle may reach beyond the extents.
        if (inside(entity.centre.x, entity.centre.y)) {
            const tagXY c = TransformDxfPoint(dxf, entity.centre.x, entity.centre.y);
            DrawArc(painter, c.x, c.y, dxf.scale * entity.radius, 0.0, kTurn, CLOCKWISE);
        }
        break;
    case DXF_ARC:
        if (inside(entity.centre.x, entity.centre.y)) {
            const tagXY c = TransformDxfPoint(dxf, entity.centre.x, entity.centre.y);
            double start = 0.0, end = 0.0;
            DxfArcBearings(entity, dxf.rotation, start, end);
            DrawArc(painter, c.x, c.y, dxf.scale * entity.radius, start, end, ANTICLOCKWISE);
        }
        break;
    case DXF_POLYLINE:
    case DXF_LWPOLYLINE: {
        tagXY first, previous;
        int kept = 0;
        // The neighbours of a skipped vertex are joined directly: with A and C inside and B
        // outside, one line runs from A to C.
        for (const tagXYZ& v : entity.vertices) {
            if (!inside(v.x, v.y))
                continue;  // a vertex outside the extents is left out of the line
            const tagXY p = TransformDxfPoint(dxf, v.x, v.y);
            if (kept == 0)
                first = p;
            else
                DrawLine(painter, previous, p);
            previous = p;
            ++kept;
        }
        // Bit 1 is the DXF closed flag. The closing line needs two kept vertices and returns to
        // the first kept one, which need not be the first in the list.
        if (kept >= 2 && (entity.flags & 1))
            DrawLine(painter, previous, first);
        break;
    }
    case DXF_SOLID:
        // The first corner alone decides whether the solid is drawn.
        if (inside(entity.corners[0].x, entity.corners[0].y)) {
            tagXY ring[5];
            for (int i = 0; i < 4; ++i)
                ring[i] = TransformDxfPoint(dxf, entity.corners[i].x, entity.corners[i].y);
            // The ring is closed by repeating its first point, hence five points for four corners.
            ring[4] = ring[0];
            const tagPen pen{0, 1, DxfPenColour(tableColour), -1};
            DrawGridPolygon(painter, ring, 5, pen);
        }
        break;
    case DXF_TEXT:
        if (dxf.text == 1 && inside(entity.insertion.x, entity.insertion.y)) {
            const tagXY p = TransformDxfPoint(dxf, entity.insertion.x, entity.insertion.y);
            long x = 0, y = 0;
            // ClipPxy returns true for a point off the view, so a text is left out when its
            // insertion point is not visible, even if its letters would reach in.
            if (!ClipPxy(p.x, p.y, &x, &y)) {
                // Unlike solids, texts do follow the single colour when its flag is set;
                // monochrome has no effect on them.
                const std::uint32_t colour = DxfPenColour(m_singleColourFlag ? m_singleColour : tableColour);
                DrawDxfText(static_cast<int>(x), static_cast<int>(y), entity.text, colour,
                            static_cast<int>(entity.height), static_cast<int>(entity.width), entity.justification,
                            entity.rotation, painter);
            }
        }
        break;
    default:
        break;
    }
    painter.restore();
}

// Moves the painter's origin to the insertion pixel and turns it there, so the text rotates about
// its anchor. The justification code selects the horizontal alignment, whether y is the baseline
// or the top, and a shift of half the text height.
void DrawDxfText(int x, int y, const std::string& text, std::uint32_t colour, int height, int width,
                 int justification, double rotation, QPainter& painter)
{
    if (justification == 0xFFFF)
        return;
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(platform::qt::ToQColor(colour));
    QFont font(QStringLiteral("Verdana"));
    // Height 25 gives 2.5 points. Zero or less is raised to 1, because Qt rejects a point size
    // that is not positive.
    font.setPointSizeF(std::max(height, 1) / 10.0);  // tenths of a point
    if (width > 0)
        font.setStretch(std::clamp(width * 100 / std::max(height, 1), 1, 4000));
    painter.setFont(font);
    const QString shown = platform::qt::FromWindows1252(text);
    const QFontMetrics metrics(font, painter.device());
    const int textHeight = metrics.height();
    int flags = Qt::AlignLeft;
    bool baseLine = true;
    int dy = 0;
    switch (justification) {
    case 0: case 256: case 768: break;
    case 1: case 257: flags = Qt::AlignHCenter; break;
    case 2: case 258: flags = Qt::AlignRight; break;
    case 512: dy = -textHeight / 2; break;
    case 514: flags = Qt::AlignRight; baseLine = false; dy = -textHeight / 2; break;
    case 769: flags = Qt::AlignHCenter; baseLine = false; break;
    case 770: flags = Qt::AlignRight; baseLine = false; break;
    // A code not listed above is centred both ways.
    default: flags = Qt::AlignHCenter; baseLine = false; dy = -textHeight / 2; break;
    }
    // The shift comes before the rotation, so it runs along the screen's vertical whatever the
    // text's angle.
    painter.translate(x, y + dy);
    painter.rotate(-static_cast<int>(rotation));  // counter-clockwise, whole degrees
    const int w = metrics.horizontalAdvance(shown);
    // For a text 80 pixels wide, drawing starts at -40 when centred, -80 when right-aligned and 0
    // otherwise.
    const int left = (flags & Qt::AlignHCenter) ? -w / 2 : (flags & Qt::AlignRight) ? -w : 0;
    // Qt's drawText takes the baseline as y, so adding the ascent puts the top of the text at the
    // origin instead.
    painter.drawText(left, baseLine ? 0 : metrics.ascent(), shown);
    painter.restore();
}

}  // namespace corvane
