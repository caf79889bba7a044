#include "charts/qt/LabelDrawing.h"
#include "charts/qt/LabelPictures.h"
#include "charts/qt/PrintScale.h"

#include "foundation/AngleSettings.h"
#include "foundation/AngleText.h"
#include "foundation/ClipSegment.h"
#include "foundation/DisplayMode.h"
#include "geodesy/Datum.h"
#include "platform/qt/Gdi.h"
#include "platform/qt/Text1252.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPaintEngine>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygon>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

namespace {

using platform::qt::ToQColor;

constexpr std::uint32_t kObjectLabelBackground = 0xE7FFFF;  // (255, 255, 231)
// Framed text labels in the shared table of label pictures.
constexpr int kFramedTextLabel = 2;

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string FormatGridValue(double value, char axis)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3lf%c", value, axis);
    return text;
}

// The pixel size of a label's text in Tahoma of `tenthsOfPoint` on the device. A chart full
// of AIS targets measures thousands of labels on each repaint, mostly the same texts as on
// the last one: laying a text out again is a large part of a label's cost, so the sizes are
// kept by size and text. The label font is made from its face and size alone, so what else
// decides a size is the device's resolution: the table is emptied when the resolution
// differs from the one it was filled for, or when it grows past a chart's worth of labels.
// Only plain values are kept, no font objects, which must not outlive the application.
QSize MeasuredLabelText(const QFont& font, int tenthsOfPoint, const QPaintDevice* device, const QString& text)
{
    const auto measure = [&] {
        return QFontMetrics(font, device).boundingRect(QRect(0, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, text).size();
    };
    if (!device) return measure();
    struct Sizes {
        int dpiX = 0, dpiY = 0;
        qreal pointSize = 0;  // of the size kept, which a printer's page converts at the screen's resolution
        QHash<std::pair<int, QString>, QSize> byText;
    };
    static constexpr qsizetype kMostTexts = 20000;
    thread_local Sizes sizes;
    const int dpiX = device->logicalDpiX(), dpiY = device->logicalDpiY();
    const qreal pointSize = font.pointSizeF() * 10.0 / std::max(tenthsOfPoint, 1);
    if (sizes.byText.size() >= kMostTexts || sizes.dpiX != dpiX || sizes.dpiY != dpiY || sizes.pointSize != pointSize) {
        sizes.byText.clear();
        sizes.dpiX = dpiX;
        sizes.dpiY = dpiY;
        sizes.pointSize = pointSize;
    }
    std::pair<int, QString> key(tenthsOfPoint, text);
    const auto known = sizes.byText.constFind(key);
    if (known != sizes.byText.constEnd()) return *known;
    const QSize size = measure();
    sizes.byText.insert(std::move(key), size);
    return size;
}

// True when `rect` lies wholly outside the painter's device on a painter without a
// transformation: nothing drawn inside it could show.
bool WhollyOffTheDevice(QPainter& painter, const QRect& rect)
{
    const QPaintDevice* device = painter.device();
    return device && painter.combinedTransform().type() == QTransform::TxNone &&
           !QRect(0, 0, device->width(), device->height()).intersects(rect);
}

// True when filled rectangles give the pixels the line stroker gives for a frame of `rect`.
bool PlainFrame(QPainter& painter, const QRect& rect, const QColor& colour)
{
    const QPaintDevice* device = painter.device();
    return device && painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster &&
           !painter.testRenderHint(QPainter::Antialiasing) && painter.combinedTransform().type() == QTransform::TxNone &&
           colour.alpha() == 255 && painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
           painter.opacity() == 1.0 && QRect(0, 0, device->width(), device->height()).contains(rect);
}

}  // namespace

// On a plain raster painter (no antialiasing, transformation or see-through drawing, the
// frame wholly on the device) the four edges are filled as rectangles, which gives the pixels
// of the outlined rectangle without running the line stroker for each label. A frame
// reaching past the device's edge is outlined as always: the stroker cut at the edge can
// leave out a corner pixel, and the picture must not change.
void DrawPixelFrame(QPainter& painter, const QRect& rect, const QColor& colour)
{
    if (!PlainFrame(painter, rect, colour) || rect.width() < 2 || rect.height() < 2) {
        painter.setPen(PrintLinePen(QPen(colour, 1)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        return;
    }
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), colour);
    painter.fillRect(QRect(rect.left(), rect.top() + 1, 1, rect.height() - 2), colour);
    painter.fillRect(QRect(rect.right(), rect.top() + 1, 1, rect.height() - 2), colour);
}

void DrawFilledPixelFrame(QPainter& painter, const QRect& rect, const QColor& fill, const QColor& frame)
{
    if (rect.width() > 2 && rect.height() > 2 && fill.alpha() == 255 && PlainFrame(painter, rect, frame)) {
        painter.fillRect(rect.adjusted(1, 1, -1, -1), fill);
        DrawPixelFrame(painter, rect, frame);
        return;
    }
    painter.setPen(PrintLinePen(QPen(frame, 1)));
    painter.setBrush(fill);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}


std::string FormatUserAngle(double radians, int type)
{
    int style = 0, decimals = -1;
    char hemisphere = 0;
    ReadFormatSettingsForType(type, style, decimals, hemisphere);
    return FormatAngle(radians, type, style, decimals, hemisphere);
}

std::string LabelDisplayText(std::string_view text)
{
    std::string shown(text);
    ReplaceAll(shown, "&", " and ");
    // Blanks are merged until none are doubled, so "a  &  b" shows as "a and b".
    for (std::size_t at = shown.find("  "); at != std::string::npos; at = shown.find("  ", at)) shown.erase(at, 1);
    return shown;
}

RECT LabelBoxRect(int x, int y, int width, int height, int offset, int placement)
{
    const int hw = width / 2, ht = height / 2, d = offset;
    switch (placement) {
    case kLabelNone: return RECT{x, y, x, y};
    case kLabelAbove: return RECT{x - hw - 4, y - height - d, x + hw + 4, y - d};
    case kLabelBelow: return RECT{x - hw - 4, y + d, x + hw + 4, y + height + d};
    case kLabelLeft: return RECT{x - width - d, y - ht, x - d - 2, y + ht};
    case kLabelRight: return RECT{x + d + 2, y - ht, x + width + d, y + ht};
    default: return RECT{x - hw - 4, y - ht, x + hw + 4, y + ht};
    }
}

RECT DrawTextLabel(QPainter& painter, int x, int y, std::string_view text, int offset, int placement,
                   int tenthsOfPoint, std::uint32_t background, std::uint32_t textColour, bool frame,
                   bool transparent)
{
    if (placement == kLabelNone) return {};
    // On a printer's page the type and the offset grow by the labels' print scale.
    const double scale = IsPrinterDevice(painter.device()) ? SymbolPrintScale() : 1.0;
    const int tenths = std::max(static_cast<int>(std::lround(tenthsOfPoint * scale)), 1);
    offset = static_cast<int>(std::lround(offset * scale));
    QFont font(QStringLiteral("Tahoma"));
    SetScreenPointSize(font, tenths / 10.0, painter.device());
    const QString shown = platform::qt::FromWindows1252(LabelDisplayText(text));
    const QSize needed = MeasuredLabelText(font, tenths, painter.device(), shown);
    const RECT box = LabelBoxRect(x, y, needed.width(), needed.height(), offset, placement);
    const QRect filled(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1));
    const QRect grown = filled.adjusted(-1, -1, 1, 1);
    // A zoomed-in chart has most of its targets beyond the window's edges: their labels are
    // not laid out at all. The margin, a line's height and more, covers any letter reaching
    // past the box.
    const int margin = needed.height() + 8;
    if (WhollyOffTheDevice(painter, grown.adjusted(-margin, -margin, margin, margin))) return {};
    const std::uint32_t fill = DimColour(background), ink = DimColour(textColour);
    // The label with `grown` at `at`; the text's box and the frame keep their places in it.
    const auto paint = [&](QPainter& on, const QPoint& at) {
        const QRect outer(at, grown.size());
        on.setFont(font);
        if (!transparent) on.fillRect(outer.adjusted(1, 1, -1, -1), ToQColor(fill));
        if (frame) DrawPixelFrame(on, outer, ToQColor(textColour));
        on.setBackgroundMode(Qt::TransparentMode);
        on.setPen(ToQColor(ink));
        on.drawText(outer, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, shown);
    };
    // A framed, filled label wholly on the chart window's image: its finished picture, made
    // once, is copied (LabelPictures.h).
    QImage* target = LabelPictureTarget(painter);
    if (target && frame && !transparent && target->rect().contains(grown)) {
        const QImage* picture =
            FindLabelPicture(*target, painter.renderHints(), shown, {kFramedTextLabel, tenths, fill, ink, textColour},
                             grown.size(), paint);
        if (picture) {
            painter.drawImage(grown.topLeft(), *picture);
            return box;
        }
    }
    painter.save();
    paint(painter, grown.topLeft());
    painter.restore();
    return box;
}

std::string ObjectLabelText(int mode, std::string_view name, double longitude, double latitude, CDatum* datum)
{
    if (mode <= 0 || mode > 7) return {};
    const bool wantsGrid = (mode & 4) != 0;
    const bool hasGrid = datum && datum->m_pToGrid;
    if (wantsGrid && !hasGrid) return {};
    std::string text;
    auto add = [&text](const std::string& line) {
        if (!text.empty()) text += '\n';
        text += line;
    };
    if (mode & 1) add(std::string(name));
    if (mode & 2) {
        add(FormatUserAngle(latitude, ANGLE_LATITUDE));
        add(FormatUserAngle(longitude, ANGLE_LONGITUDE));
    }
    if (wantsGrid) {
        const tagXY grid = GetGridFromGeog(longitude, latitude, datum);
        add(FormatGridValue(grid.x, 'E'));
        add(FormatGridValue(grid.y, 'N'));
    }
    return text;
}

void DrawObjectLabel(QPainter& painter, POINT point, int offset, int mode, std::string_view name, double longitude,
                     double latitude, CDatum* datum)
{
    const std::string text = ObjectLabelText(mode, name, longitude, latitude, datum);
    if (text.empty() && !(mode == 1 && name.empty())) return;
    DrawTextLabel(painter, point.x, point.y, text, offset, kLabelBelow, 80, kObjectLabelBackground, 0x000000, true,
                  false);
}

void DrawWaypointLabel(QPainter& painter, POINT point, int offset, int mode, std::string_view name, double longitude,
                       double latitude, CDatum* datum)
{
    DrawObjectLabel(painter, point, offset, mode, name, longitude, latitude, datum);
}

void DrawBoundaryMarkLabel(QPainter& painter, POINT point, int mode, std::string_view name, double longitude,
                           double latitude, CDatum* datum)
{
    DrawObjectLabel(painter, point, 7, mode, name, longitude, latitude, datum);
}

int FontHeightForPoints(int points, int dotsPerInchY)
{
    const long long product = static_cast<long long>(points) * dotsPerInchY;
    const long long rounded = product >= 0 ? (product + 36) / 72 : -((-product + 36) / 72);
    return -static_cast<int>(rounded);
}

int GetFontHeightForPoints(const QPaintDevice& device, int points)
{
    return FontHeightForPoints(points, device.logicalDpiY());
}

std::array<POINT, 3> ArrowHeadCorners(double angle, int x, int y)
{
    static constexpr int kCorners[3][2] = {{-3, -3}, {0, 3}, {3, -3}};
    const bool scaled = SymbolScale.x != 1 && SymbolScale.y != 1;
    const double turn = angle + std::numbers::pi;
    const double s = std::sin(turn), c = std::cos(turn);
    std::array<POINT, 3> corners{};
    for (int i = 0; i < 3; ++i) {
        double dx = kCorners[i][0], dy = kCorners[i][1];
        if (scaled) {
            dx *= SymbolScale.x;
            dy *= SymbolScale.y;
        }
        corners[i].x = x + static_cast<int>(std::lround(dx * c - dy * s));
        corners[i].y = y + static_cast<int>(std::lround(dx * s + dy * c));
    }
    return corners;
}

void DrawArrowHead(QPainter& painter, double angle, int x, int y)
{
    const auto corners = ArrowHeadCorners(angle, x, y);
    QPolygon polygon;
    for (const POINT& p : corners) polygon << QPoint(p.x, p.y);
    painter.drawPolygon(polygon, Qt::WindingFill);
}

void DrawClippedLine(QPainter& painter, int x1, int y1, int x2, int y2, const RECT& clip)
{
    POINT a{x1, y1}, b{x2, y2};
    if (ClipSegmentToRect(a, b, clip.left, clip.top, clip.right, clip.bottom) == 1) return;
    painter.drawLine(a.x, a.y, b.x, b.y);
}
