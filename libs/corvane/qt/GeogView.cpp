/*
 * Paints the map view and turns keys, commands and mouse input into changes of its scale, centre
 * and modes. A paint first fixes the scale from the target device and then the visible limits,
 * because the layers place their grid positions with them; it draws the layers from bottom to top
 * into an off-screen image and copies that to the window in one step. Geographic positions go
 * through the datum to grid coordinates and from there to pixels. Input handlers change the shared
 * view state and then ask for a repaint instead of drawing themselves. The line, arc, polygon,
 * outline and label helpers also serve overlays drawn on a painter supplied from outside.
 */
#include "libs/corvane/qt/GeogView.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "charts/qt/LabelDrawing.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/RegisteredMessages.h"
#include "geodesy/Datum.h"
#include "libs/corvane/GeogClip.h"
#include "libs/corvane/qt/CorvaneStatusBar.h"
#include "libs/corvane/qt/ShapeGridCache.h"
#include "libs/tessaly/RouteList.h"
#include "outside/buoys/Buoys.h"
#include "outside/zadov/ZadovGrid.h"
#include "overlays/Shape.h"
#include "platform/qt/Gdi.h"
#include "platform/qt/MessagePosting.h"
#include "platform/qt/Text1252.h"

namespace corvane {

using platform::qt::FromWindows1252;
using platform::qt::ToQColor;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The format must consume exactly one double; longer text is cut at 63 characters.
QString Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return QString::fromLatin1(text);
}

// A grid position of a WGS 84 position (radians); false where the datum gives none.
bool ToGrid(CDatum* datum, double lon, double lat, tagXY& grid)
{
    grid = GetGridFromGeog(lon, lat, datum);
    // Failure is read from a (0, 0) result, so a point exactly on the grid origin also counts as
    // having no position.
    return !(grid.x == 0.0 && grid.y == 0.0);
}

}  // namespace

CGeogView::CGeogView(QWidget* parent) : QWidget(parent)
{
    m_font = QFont(QStringLiteral("Verdana"));
    m_font.setPointSize(9);
    m_verticalFont = m_font;
    setAttribute(Qt::WA_OpaquePaintEvent);  // the image covers everything: nothing is erased
    // Without tracking, move events come only while a button is held, and the status bar could not
    // follow the pointer.
    setMouseTracking(true);
    // Focus by click or Tab is what lets the key handler and the focus messages below work.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
}

CGeogView::~CGeogView() = default;

bool CGeogView::Create(QWidget* parent)
{
    setParent(parent);
    setGeometry(0, 0, 200, 200);
    // Qt hides a widget when its parent is set, so it has to be shown again.
    show();
    return true;
}

RECT CGeogView::ClientRect() const
{
    return RECT{0, 0, width(), height()};
}

double CGeogView::DevicePixelsPerMetre(const QPaintDevice& device)
{
    return CGeogViewState::DevicePixelsPerMetre(device.width(), device.widthMM());
}

// ---- Painting ---------------------------------------------------------------------------

void CGeogView::OnDraw(QPainter& painter)
{
    const RECT client = ClientRect();
    // A window of zero width or height still gets a one-pixel image, since an empty QImage would
    // be null.
    QImage image(std::max(client.right, 1), std::max(client.bottom, 1), QImage::Format_RGB32);
    if (image.isNull())
        return;  // no memory for the image: the window stays as it was
    image.fill(ToQColor(m_background));
    // Taken from the device being painted, not from the screen. At 4000 pixels per metre and a
    // scale of 1:2000 this gives 2 pixels for each metre on the ground. The layers rely on it, so
    // it precedes them.
    ComputeScaleFactor(DevicePixelsPerMetre(*painter.device()));
    ComputeLimits(client);
    {
        // The inner block ends this painter before the image is copied. Later layers cover earlier
        // ones, so the order of the calls is the stacking order.
        QPainter memory(&image);
        // DrawSoundings measures its spacing with this font, so it has to be set before the layers
        // run.
        memory.setFont(m_font);
        DrawShapeFiles(memory);
        DrawGrid(memory, client);
        DrawBuoys(memory);
        DrawRoutes(memory);
        DrawTrail(memory);
        DrawSoundings(memory);
    }
    painter.drawImage(0, 0, image);
}

void CGeogView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    OnDraw(painter);
}

void CGeogView::DrawShapeFiles(QPainter& painter)
{
    if (!m_shapeFiles)
        return;
    for (const auto& shape : *m_shapeFiles)
        if (shape)
            DrawShapeFile(painter, *shape);
}

// Only the shapefile types PolyLine (3), PolyLineZ (13) and PolyLineM (23) get past the checks.
// Segments are clipped one by one and gathered so that a single call draws them with one pen.
void CGeogView::DrawShapeFile(QPainter& painter, CShape& shape)
{
    if (shape.records.empty() || !m_datum || shape.visible != 1)
        return;
    if (shape.shapeType != 3 && shape.shapeType != 13 && shape.shapeType != 23)
        return;  // points and polygons are not drawn
    if (!m_shapeCache)
        m_shapeCache = std::make_unique<ShapeGridCache>();
    const std::vector<ShapeGridRecord>& records = m_shapeCache->Get(shape, m_datum);
    const tagDRect visible = GetVisibleLimits();
    std::vector<QLine> lines;
    for (const ShapeGridRecord& record : records) {
        // These are grid bounds, where top is the larger northing, unlike the pixel RECT. A record
        // that only touches the edge of the view is kept.
        if (record.empty || record.points.size() < 2 || record.bounds.right < visible.left ||
            record.bounds.left > visible.right || record.bounds.top < visible.bottom ||
            record.bounds.bottom > visible.top)
            continue;  // wholly off the view
        // Consecutive parts are joined, as the record's vertices run; a vertex without a
        // position breaks the line rather than joining the grid origin.
        for (std::size_t v = 1; v < record.points.size(); ++v) {
            const tagXY& a = record.points[v - 1];
            const tagXY& b = record.points[v];
            if (std::isnan(a.x) || std::isnan(b.x))
                continue;
            RECT pixels;
            // The RECT carries two end points, not an ordered box: left and top are the first end,
            // right and bottom the second.
            if (ClipLine(a.x, a.y, b.x, b.y, pixels))
                lines.emplace_back(pixels.left, pixels.top, pixels.right, pixels.bottom);
        }
    }
    painter.save();
    painter.setPen(platform::qt::ToQPen(platform::qt::kPenSolid, shape.lineWidth, shape.colour));
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    painter.restore();
}

// Draws the grid in the current tick mode, its edge labels and the scale text. It works on whole
// steps that enclose the window, so the pattern reaches just past each edge.
void CGeogView::DrawGrid(QPainter& painter, RECT r)
{
    painter.save();
    painter.setFont(m_font);
    painter.setBackgroundMode(Qt::TransparentMode);
    const QColor colour = ToQColor(GetPenColour(m_foreground));
    painter.setPen(QPen(colour, 1));
    const QFontMetrics metrics(m_font, painter.device());
    const int charWidth = metrics.averageCharWidth();
    const int fontHeight = metrics.height();
    // An index above 30 falls back to entry 15 instead of reading further into the table; the
    // scale text below does the same.
    const double s = m_ScaleStep[m_scaleIndex <= 30 ? m_scaleIndex : 15];

    // The extents: the window inset by one pixel.
    const POINT corners[4] = {{r.left + 1, r.top + 1}, {r.left + 1, r.bottom - 1},
                              {r.right - 1, r.top + 1}, {r.right - 1, r.bottom - 1}};
    tagDRect extents;
    // In a turned view the extreme easting and northing may lie at different corners, so all four
    // are converted.
    for (int i = 0; i < 4; ++i) {
        tagXY g;
        GetEngAndNngFromXY(corners[i], g);
        if (i == 0) {
            extents = {g.x, g.y, g.x, g.y};
        } else {
            extents.left = std::min(extents.left, g.x);
            extents.right = std::max(extents.right, g.x);
            extents.bottom = std::min(extents.bottom, g.y);
            extents.top = std::max(extents.top, g.y);
        }
    }
    SetExtents(extents);

    // Rounded outwards to whole steps. With s = 100 and a window from 951 to 1049, the first line
    // is 900, the last 1100 and the count 2, which the inclusive loops turn into lines at 900,
    // 1000 and 1100.
    const double firstE = std::floor(extents.left / s) * s;
    const double lastE = std::ceil(extents.right / s) * s;
    const double firstN = std::floor(extents.bottom / s) * s;
    const double lastN = std::ceil(extents.top / s) * s;
    // Positions are computed from a whole-number index, so rounding errors do not build up from
    // line to line and the last line is not lost.
    const long countE = std::lround((lastE - firstE) / s);
    const long countN = std::lround((lastN - firstN) / s);

    switch (m_tickMode) {
    case TICK_LINES:
        for (long i = 0; i <= countE; ++i) {
            const double e = firstE + i * s;
            const POINT a = Pxy(e, firstN), b = Pxy(e, lastN);
            painter.drawLine(a.x, a.y, b.x, b.y);
        }
        for (long j = 0; j <= countN; ++j) {
            const double n = firstN + j * s;
            const POINT a = Pxy(firstE, n), b = Pxy(lastE, n);
            painter.drawLine(a.x, a.y, b.x, b.y);
        }
        break;
    case TICK_DOTS: {
        // Five dots to every two steps: with s = 100 they stand 40 apart, and a span of 200 takes
        // 6 of them.
        const double d = s / 2.5;
        const long dotsE = std::lround((lastE - firstE) / d);
        const long dotsN = std::lround((lastN - firstN) / d);
        for (long i = 0; i <= dotsE; ++i)
            for (long j = 0; j <= dotsN; ++j) {
                const POINT p = Pxy(firstE + i * d, firstN + j * d);
                if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom)
                    painter.drawPoint(p.x, p.y);
            }
        break;
    }
    case TICK_TICKS: {
        // Each tick is a small cross turned with the view. Its upright runs 4 pixels one way and
        // 10 the other, and the longer arm points to grid north: for sn = 0 and cs = 1 it goes
        // from 4 below the crossing to 10 above.
        const double sn = m_sin, cs = m_cos;
        for (long i = 0; i <= countE; ++i)
            for (long j = 0; j <= countN; ++j) {
                const POINT p = Pxy(firstE + i * s, firstN + j * s);
                const auto at = [&p](double dx, double dy) {
                    return QPoint(p.x + static_cast<int>(dx), p.y + static_cast<int>(dy));
                };
                painter.drawLine(at(-4 * cs, 4 * sn), at(4 * cs, -4 * sn));
                painter.drawLine(at(4 * sn, 4 * cs), at(-10 * sn, -10 * cs));
            }
        break;
    }
    default:
        break;
    }

    // The labels are set along the left and bottom edges, which only fits grid lines that run
    // level and upright, so a turned view has none.
    if (m_northUp && m_tickMode != TICK_NONE) {
        for (long j = 0; j <= countN; ++j) {
            const double n = firstN + j * s;
            // drawText takes the baseline. In line mode the text stands on its line; with dots or
            // ticks it is lowered by half the font height to sit level with its row.
            const int y = Pxy(firstE, n).y + (m_tickMode == TICK_LINES ? 0 : fontHeight / 2);
            painter.drawText(r.left, y, Format("%.0lfN", n));
        }
        for (long i = 0; i <= countE; ++i) {
            const double e = firstE + i * s;
            const int x = Pxy(e, firstN).x + (m_tickMode == TICK_LINES ? 0 : fontHeight / 2);
            // Saved and restored for each label, otherwise the shifts and turns would add up from
            // one to the next.
            painter.save();
            painter.translate(x, r.bottom - charWidth);
            painter.rotate(-90.0);  // reads upwards
            painter.setFont(m_verticalFont);
            painter.drawText(0, 0, Format("%.0lfE", e));
            painter.restore();
        }
    }
    const QString scale = Format("1:%1.0lf", m_NavScales[m_scaleIndex <= 30 ? m_scaleIndex : 15]);
    const int scaleWidth = metrics.horizontalAdvance(scale);
    // Centred 100 pixels in from the left edge and drawn in every tick mode, TICK_NONE included.
    painter.drawText(QRect(r.left + 100 - scaleWidth / 2, r.top, scaleWidth, fontHeight),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, scale);
    painter.restore();
}

void CGeogView::DrawBuoys(QPainter& painter)
{
    if (!m_datum || !m_buoys)
        return;
    painter.save();
    for (int i = 0; i < m_buoys->GetSize(); ++i) {
        const BuoyDef buoy = m_buoys->GetAt(i);
        tagXY grid;
        if (!ToGrid(m_datum, buoy.longitude, buoy.latitude, grid))
            continue;
        long x = 0, y = 0;
        // True means outside the view; otherwise x and y receive the pixel. The test is on the
        // position alone, so a buoy just past the edge loses its label as well.
        if (ClipPxy(grid.x, grid.y, &x, &y))
            continue;
        const POINT pixel{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
        m_buoys->Draw(painter, pixel, BUOYS_WAYPOINT, buoy.symbol, buoy.size);
        std::string label;
        // Empty parts leave no blank line: a name "A1", no characteristics and the comment "wreck"
        // give two lines.
        const auto add = [&label](const std::string& part) {
            if (part.empty())
                return;
            if (!label.empty())
                label += "\n";
            label += part;
        };
        if (m_buoys->m_labelStation)
            add(buoy.name);
        if (m_buoys->m_labelCharacteristics)
            add(CBuoys::MakeCharacteristics(buoy.character));
        if (m_buoys->m_labelComment)
            add(buoy.comment);
        if (!label.empty())
            DrawLabelBox(painter, label, pixel.x, pixel.y, 10, kLabelBelow, 0x000000, 0xFFFFFF);
    }
    painter.restore();
}

void CGeogView::DrawRoutes(QPainter& painter)
{
    if (!m_routes)
        return;
    for (int i = 0; i < m_routes->GetSize(); ++i)
        if (const tessaly::CRoute* route = m_routes->GetAt(i))
            DrawRoute(painter, *route);
}

void CGeogView::DrawRoute(QPainter& painter, const tessaly::CRoute& route)
{
    // The points are drawn by the buoy object, so without it the route's legs are left out too. A
    // route of a single point draws nothing.
    if (!m_datum || !m_buoys || m_datum->GetDatumType() == -1 || route.GetSize() <= 1)
        return;
    painter.save();
    painter.setPen(platform::qt::ToQPen(platform::qt::kPenSolid, route.m_lineWidth, route.m_normalColour));
    std::vector<tagXY> grid(static_cast<std::size_t>(route.GetSize()));
    std::vector<bool> known(grid.size());
    for (int i = 0; i < route.GetSize(); ++i) {
        const tessaly::RouteDef& point = route.GetAt(i);
        // A point without a position breaks the route instead of being bridged. If point 2 of 0 to
        // 3 has none, only the leg 0-1 is drawn, with symbols at 0, 1 and 3.
        known[i] = ToGrid(m_datum, point.Longitude, point.Latitude, grid[i]);
    }
    for (std::size_t i = 0; i + 1 < grid.size(); ++i)
        if (known[i] && known[i + 1])
            DrawLine(painter, grid[i], grid[i + 1]);
    const int last = route.GetSize() - 1;
    // Symbols come after the legs so that they lie on top of them.
    for (int i = 0; i <= last; ++i) {
        if (!known[i])
            continue;
        const int symbol = i == 0 || i == last ? route.m_startEndSymbolType : route.m_symbolType;
        m_buoys->Draw(painter, Pxy(grid[i]), BUOYS_ROUTE_POINT, symbol, route.m_size);
    }
    painter.restore();
}

// Marks the trail with small dots and a larger one about every 50 pixels, measured straight from
// the last large mark and not along the track. Distances of 30, 48 and 55 give two small dots,
// then large ones at the starting point and at the third point, which becomes the new reference.
// The trail's x is longitude and its y latitude.
void CGeogView::DrawTrail(QPainter& painter)
{
    if (!m_trail || !m_datum)
        return;
    painter.save();
    painter.setPen(QPen(ToQColor(m_trailColour), 1));
    painter.setBrush(QColor(255, 0, 0));
    POINT marked;
    bool haveMarked = false;
    for (const tagXY& point : *m_trail) {
        tagXY grid;
        if (!ToGrid(m_datum, point.x, point.y, grid))
            continue;
        const POINT p = Pxy(grid);
        // The first usable point is only remembered. It is drawn once a later point lies at least
        // 50 pixels away.
        if (!haveMarked) {
            marked = p;
            haveMarked = true;
            continue;
        }
        const double d = std::trunc(std::hypot(double(p.x - marked.x), double(p.y - marked.y)));
        if (d < 50) {
            painter.drawEllipse(QRect(QPoint(p.x - 2, p.y - 2), QPoint(p.x + 2, p.y + 2)));
        } else {
            painter.drawEllipse(QRect(QPoint(marked.x - 5, marked.y - 5), QPoint(marked.x + 5, marked.y + 5)));
            painter.drawEllipse(QRect(QPoint(p.x - 5, p.y - 5), QPoint(p.x + 5, p.y + 5)));
            marked = p;
        }
    }
    painter.restore();
}

// Thins the depths so that the figures do not overprint one another vertically. Only the vertical
// distance counts: with h = 12 and pixel rows 100, 106 and 113, the second is passed over and the
// third is drawn at row 106, halfway from the first, with the third record's own depth.
void CGeogView::DrawSoundings(QPainter& painter)
{
    if (!m_soundings || !m_soundingRecords || !m_datum)
        return;
    const int h = QFontMetrics(painter.font(), painter.device()).boundingRect(QStringLiteral("0123456789")).height();
    POINT previous;
    bool havePrevious = false;
    for (const SoundingsDataDef& record : *m_soundingRecords) {
        if (record.shown != 1)
            continue;
        tagXY grid;
        // This call takes latitude before longitude, the reverse of ToGrid, and reports failure by
        // its return value.
        if (!m_datum->GeogToGrid(grid, record.latitude, record.longitude))
            continue;
        const POINT p = Pxy(grid);
        if (!havePrevious) {
            previous = p;
            havePrevious = true;
            continue;
        }
        if (std::abs(p.y - previous.y) >= h) {
            m_soundings->DrawSounding(painter, (previous.x + p.x) / 2, (previous.y + p.y) / 2, record.depth);
            previous = p;
        }
    }
}

// The circle is drawn with whatever pen and brush the caller has set.
void CGeogView::DrawVessel(QPainter& painter)
{
    if (!m_vessel || !m_datum || !m_vessel->HasPosition())
        return;
    tagXY grid;
    if (!ToGrid(m_datum, m_vessel->position.x, m_vessel->position.y, grid))
        return;
    const POINT p = Pxy(grid);
    painter.drawEllipse(QRect(p.x - 3, p.y - 3, 6, 6));
}

void CGeogView::DrawLine(QPainter& painter, double e1, double n1, double e2, double n2)
{
    RECT pixels;
    if (ClipLine(e1, n1, e2, n2, pixels))
        painter.drawLine(pixels.left, pixels.top, pixels.right, pixels.bottom);
}

void CGeogView::DrawLine(QPainter& painter, const tagXY& start, const tagXY& end)
{
    DrawLine(painter, start.x, start.y, end.x, end.y);
}

// Angles are bearings in radians, clockwise from north. The arc is drawn as chords short enough to
// stay within about one pixel of the true curve.
void CGeogView::DrawArc(QPainter& painter, double ce, double cn, double r, double a1, double a2,
                        CLOCK_DIRECTION direction)
{
    // Written this way round so that a NaN radius is refused along with zero and negative ones.
    if (!(r > 0.0))
        return;
    // An anticlockwise arc covers the same curve as the clockwise one with its ends swapped, so
    // one loop serves both.
    double start = direction == ANTICLOCKWISE ? a2 : a1;
    double end = direction == ANTICLOCKWISE ? a1 : a2;
    // Carries the arc across north: from 350 to 10 degrees, the end becomes 370 and the sweep 20.
    // Equal bearings give a sweep of zero, not a full circle.
    if (start > end)
        end += 2.0 * kPi;
    const double sweep = end - start;
    double step = 0.0;
    if (m_scaleFactor > 0.0) {
        const double x = (r - 1.0 / m_scaleFactor) / r;  // a chord whose sagitta is one pixel
        // Outside this range the radius is under half a pixel, and acos would have no answer. At
        // zero the radius is too large for the quotient to differ from 1. Either way the step
        // stays zero and one straight line is drawn.
        if (x >= -1.0 && x <= 1.0 && std::acos(x) > 0.0) {
            // Rounded up so that equal chords fill the sweep exactly. For a full circle of 50 m at
            // 2 pixels per metre, x is 0.99, the largest chord angle about 0.283 and the count
            // 22.2, hence 23 chords.
            const double n = std::ceil(sweep / (2.0 * std::acos(x)));
            step = n > 0.0 ? sweep / n : 0.0;
        }
    }
    const auto at = [&](double a) { return tagXY{ce + r * std::sin(a), cn + r * std::cos(a)}; };
    tagXY last = at(start);
    if (step > 0.0 && step < sweep) {
        // The small margin keeps rounding from adding a sliver just before the end; the closing
        // line below always finishes on the exact end bearing.
        for (double a = start + step; a < end - step * 1e-9; a += step) {
            const tagXY next = at(a);
            DrawLine(painter, last, next);
            last = next;
        }
    }
    DrawLine(painter, last, at(end));
}

void CGeogView::DrawGridCircle(QPainter& painter, double ce, double cn, double radius)
{
    DrawArc(painter, ce, cn, radius, 0.0, 2.0 * kPi, CLOCKWISE);
}

void CGeogView::DrawGridPolygon(QPainter& painter, const tagXY* points, int count, const tagPen& pen)
{
    const tagDRect x = m_extents;
    // The clip ring repeats its first corner to close itself.
    const tagXY clip[5] = {{x.left, x.bottom}, {x.left, x.top}, {x.right, x.top}, {x.right, x.bottom}, {x.left, x.bottom}};
    std::vector<tagXY> out;
    if (ClipPolygonToPolygon(clip, 5, points, count, out, 0.001) != 1)
        return;
    std::vector<QPoint> piece;
    // Clipping can split the polygon into several pieces. A piece is drawn when its separator is
    // reached, so this loop relies on one following the last piece too.
    for (const tagXY& p : out) {
        if (IsPolygonSeparator(p)) {
            if (!piece.empty())
                DrawFilledPolygon(painter, piece, pen.style, pen.width, pen.colour, pen.fill);
            piece.clear();
            continue;
        }
        const POINT q = Pxy(p);
        piece.emplace_back(q.x, q.y);
    }
}

// Draws an outline given in metres around a position, turned to a heading in degrees. A vertex
// whose draw value is 0 lifts the pen and begins a new part; the first vertex does so whatever its
// value.
void CGeogView::DrawOutline(QPainter& painter, const tagXY& position, double heading,
                            const std::vector<OutlineDef>* outline, const tagPen* pen)
{
    if (!outline || outline->empty() || !pen)
        return;
    const POINT origin = Pxy(position);
    double h = heading;
    if (!m_northUp) {
        // In a turned view the heading is taken relative to the view: 10 degrees with the view
        // turned by 30 becomes 340. fmod keeps the sign of its argument, so a negative remainder
        // still needs the extra turn.
        h = std::fmod(h - (m_angleOffset + m_orientation) + 360.0, 360.0);
        if (h < 0.0)
            h += 360.0;
    }
    const double radians = h * kPi / 180.0;
    const double sn = std::sin(radians), cs = std::cos(radians);
    const auto place = [&](const OutlineDef& v) {
        // Scaled to whole pixels before turning, since the rotation works on a POINT.
        POINT p{static_cast<std::int32_t>(std::trunc(v.x * m_scaleFactor)),
                static_cast<std::int32_t>(std::trunc(v.y * m_scaleFactor))};
        RotateAndTranslatePoint(p, origin.x, origin.y, sn, cs);
        return QPoint(p.x, p.y);
    };
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    // A fill of -2 draws strokes alone; other values go through the filled path, which collects a
    // part before painting it.
    if (pen->fill == -2) {
        painter.setPen(platform::qt::ToQPen(pen->style, pen->width, pen->colour));
        QPoint current;
        for (std::size_t i = 0; i < outline->size(); ++i) {
            const QPoint p = place((*outline)[i]);
            if (i != 0 && (*outline)[i].draw != 0)
                painter.drawLine(current, p);
            current = p;
        }
    } else {
        std::vector<QPoint> part;
        // Three or more points make a polygon, two a line, and a lone point nothing.
        const auto flush = [&]() {
            if (part.size() >= 3)
                DrawFilledPolygon(painter, part, pen->style, pen->width, pen->colour, pen->fill);
            else if (part.size() == 2)
                painter.drawLine(part[0], part[1]);
            part.clear();
        };
        for (std::size_t i = 0; i < outline->size(); ++i) {
            if (i != 0 && (*outline)[i].draw == 0)
                flush();
            part.push_back(place((*outline)[i]));
        }
        // No further move follows the last part, so it has to be flushed here.
        flush();
    }
    painter.restore();
}

bool DrawFilledPolygon(QPainter& painter, const std::vector<QPoint>& points, int penStyle, int penWidth,
                       std::uint32_t colour, int fill)
{
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setBrush(platform::qt::ToFillBrush(fill, colour));
    painter.setPen(platform::qt::ToQPen(penStyle, penWidth, colour));
    if (fill != -1)
        painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    // With the default odd-even rule, an outline crossing itself could leave holes where it
    // overlaps.
    painter.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::WindingFill);
    painter.restore();
    return true;
}

// Starts from a box centred on the point and replaces only the pair of edges its side calls for.
// For x = y = 100, w = 40, h = 12 and b = 10, below gives 75 to 125 across and 109 to 123 down;
// right gives 111 to 151 across and 93 to 107 down.
RECT GeogLabelBoxRect(int x, int y, int w, int h, int b, int position)
{
    RECT box{x - w / 2 - 5, y - h / 2 - 1, x + w / 2 + 5, y + h / 2 + 1};
    switch (position) {
    case kLabelAbove:
        box.top = y - h - b - 1;
        box.bottom = y - b + 1;
        break;
    case kLabelBelow:
        box.top = y + b - 1;
        box.bottom = y + b + h + 1;
        break;
    case kLabelLeft:
        box.left = x - w - b - 1;
        box.right = x - b - 1;
        break;
    case kLabelRight:
        box.left = x + b + 1;
        box.right = x + b + w + 1;
        break;
    default:
        break;
    }
    return box;
}

void DrawLabelBox(QPainter& painter, const std::string& text, int x, int y, int distance, int position,
                  std::uint32_t background, std::uint32_t frameAndText)
{
    if (position == kLabelNone)
        return;
    painter.save();
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    painter.setFont(font);
    const QString shown = FromWindows1252(LabelDisplayText(text));
    // Measured for the painter's own device, so the box also fits the text at another resolution.
    const QRect needed = QFontMetrics(font, painter.device()).boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, shown);
    const RECT box = GeogLabelBoxRect(x, y, needed.width(), needed.height(), distance, position);
    // RECT leaves out its right and bottom edges while a QRect built from two corners includes
    // both, hence the minus one.
    const QRect frame(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1));
    painter.fillRect(frame.adjusted(1, 1, -1, -1), ToQColor(background));
    painter.setPen(QPen(ToQColor(frameAndText), 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen makes drawRect cover one pixel more each way than the rectangle's size, so
    // it is shrunk to land on the frame's edge, around the fill.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawText(frame, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, shown);
    painter.restore();
}

// ---- Commands, keys, mouse and focus ----------------------------------------------------

bool CGeogView::OnCommand(int id)
{
    switch (id) {
    case ID_GEOG_ZOOM_IN: ZoomIn(); break;
    case ID_GEOG_ZOOM_OUT: ZoomOut(); break;
    case ID_GEOG_PAN_RIGHT: PanScreen(PAN_RIGHT); break;
    case ID_GEOG_PAN_UP: PanScreen(PAN_UP); break;
    case ID_GEOG_PAN_DOWN: PanScreen(PAN_DOWN); break;
    case ID_GEOG_PAN_LEFT: PanScreen(PAN_LEFT); break;
    case ID_GEOG_DAYLIGHT: SetDaylightMode(); break;
    case ID_GEOG_NIGHT: SetNightMode(true); break;
    case ID_GEOG_GRID_LINES: SetTickMode(TICK_LINES); break;
    case ID_GEOG_GRID_TICKS: SetTickMode(TICK_TICKS); break;
    case ID_GEOG_GRID_PIXEL: SetTickMode(TICK_DOTS); break;
    // Leaves early because OnGoTo asks for the repaint itself, and only if a position was
    // accepted.
    case ID_GEOG_GOTO: OnGoTo(); return true;
    default: return false;
    }
    update();
    return true;
}

void CGeogView::OnGoTo()
{
    // The dialog starts from the present centre, and nothing changes if it returns false.
    tagXY position = m_centre;
    if (!ZadovGrid("Go To .....", position, 2, this))
        return;
    SetCentreScreen(position);
    WriteSettings();
    update();
}

// Changes the state and reports whether the key was used; repainting is left to the callers, which
// leave it out for End.
bool CGeogView::ApplyKey(int key)
{
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_Plus:
    case Qt::Key_I:
        ZoomIn();
        UpdateCentre(m_centre);
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_Minus:
    case Qt::Key_O:
        ZoomOut();
        UpdateCentre(m_centre);
        return true;
    case Qt::Key_End: ToggleNorthUp(); return true;
    case Qt::Key_Home: CentreScreen(); return true;
    case Qt::Key_Left: PanScreen(PAN_LEFT); return true;
    case Qt::Key_Up: PanScreen(PAN_UP); return true;
    case Qt::Key_Right: PanScreen(PAN_RIGHT); return true;
    case Qt::Key_Down: PanScreen(PAN_DOWN); return true;
    default: return false;
    }
}

void CGeogView::KeyPress(QWidget* window, int key)
{
    if (!ApplyKey(key) || key == Qt::Key_End)
        return;
    // The given window is repainted in place of this view, except after Home and Left.
    if (key == Qt::Key_Home || key == Qt::Key_Left || !window)
        update();
    else
        window->update();
}

void CGeogView::keyPressEvent(QKeyEvent* event)
{
    if (ApplyKey(event->key()) && event->key() != Qt::Key_End)
        update();
    // QWidget's handler ignores the event, so even a key used here travels on to the parent.
    QWidget::keyPressEvent(event);
}

void CGeogView::ZoomInOnPoint(const POINT& pixel)
{
    tagXY grid;
    // The position under the pixel must be read before zooming: afterwards the same pixel stands
    // for another place. ZoomOutOnPoint keeps the same order.
    if (!GetEngAndNngFromXY(pixel, grid))
        return;
    ZoomIn();
    SetCentreScreen(grid);
    update();
}

void CGeogView::ZoomOutOnPoint(const POINT& pixel)
{
    tagXY grid;
    if (!GetEngAndNngFromXY(pixel, grid))
        return;
    ZoomOut();
    SetCentreScreen(grid);
    update();
}

int CGeogView::ZoomExtents(QPainter& painter, double minEasting, double minNorthing, double maxEasting,
                           double maxNorthing)
{
    return CGeogViewState::ZoomExtents(DevicePixelsPerMetre(*painter.device()), minEasting, minNorthing, maxEasting,
                                       maxNorthing);
}

void CGeogView::ShowCursor()
{
    switch (m_mouse.cursor) {
    case CURSOR_HAND: setCursor(Qt::ClosedHandCursor); break;
    case CURSOR_CROSS: setCursor(Qt::CrossCursor); break;
    default: setCursor(Qt::ArrowCursor); break;
    }
}

void CGeogView::Move(const POINT& pixel)
{
    tagXY grid;
    // Converted before MoveMouse, which may shift the map under the pointer.
    const bool converted = GetEngAndNngFromXY(pixel, grid);
    if (m_statusBar) {
        if (converted)
            m_statusBar->DisplayGrid(grid.x, grid.y);
        else
            m_statusBar->ClearDisplay();
    }
    if (MoveMouse(pixel))
        update();  // the map follows the mouse
}

void CGeogView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        if (StartMouse({p.x(), p.y()}, event->modifiers() & Qt::ShiftModifier,
                       event->modifiers() & Qt::ControlModifier))
            ShowCursor();
    }
    QWidget::mousePressEvent(event);
}

void CGeogView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        // The release position is applied while the mouse action is still running, so a drag ends
        // where the button came up; only then is it stopped and the cursor chosen afresh.
        Move({p.x(), p.y()});
        StopMouse();
        ShowCursor();
    }
    QWidget::mouseReleaseEvent(event);
}

void CGeogView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    Move({p.x(), p.y()});
    QWidget::mouseMoveEvent(event);
}

// During a drag Qt keeps sending moves from outside the widget, so the display stays in use and is
// not cleared.
void CGeogView::leaveEvent(QEvent* event)
{
    // A position left in the bar after the mouse has gone would read as the cursor's.
    if (m_statusBar && !m_mouse.drag)
        m_statusBar->ClearDisplay();
    QWidget::leaveEvent(event);
}

void CGeogView::resizeEvent(QResizeEvent* event)
{
    update();
    QWidget::resizeEvent(event);
}

namespace {

// The host's main window: the main window the view sits in, else its top-level window.
QObject* HostMainWindow(QWidget* view)
{
    for (QWidget* w = view->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<QMainWindow*>(w))
            return w;
    return view->window();
}

}  // namespace

void CGeogView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The view's own address goes with the message, so a host with several views can tell which
    // one gained the focus.
    platform::qt::PostRegisteredMessage(HostMainWindow(this), UM_SET_FOCUS, reinterpret_cast<std::uintptr_t>(this), 0);
}

void CGeogView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    platform::qt::PostRegisteredMessage(HostMainWindow(this), UM_KILL_FOCUS, reinterpret_cast<std::uintptr_t>(this), 0);
}

}  // namespace corvane
