#include "routes/qt/RouteDrawing.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <atomic>
#include <bit>
#include <cstdint>
#include <functional>
#include <string_view>
#include <cmath>
#include <tuple>
#include <unordered_map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>
#include <algorithm>
#include <array>

#include "charts/qt/ChartLayers.h"
#include "charts/qt/LabelDrawing.h"
#include "charts/qt/LabelPictures.h"
#include "charts/qt/PrintScale.h"
#include "foundation/AngleText.h"
#include "foundation/CLocaleText.h"
#include "foundation/DateTime.h"
#include "foundation/DisplayMode.h"
#include "foundation/Units.h"
#include "geodesy/Spheroid.h"
#include "instruments/HeadingReference.h"
#include "outside/buoys/Buoys.h"
#include "platform/qt/Gdi.h"
#include "platform/qt/Text1252.h"
#include "routes/RouteOptions.h"
#include "routes/RouteSpheroid.h"
#include "routes/qt/DrawingFingerprint.h"
#include "routes/qt/KeptDrawingPlans.h"
#include "charts/qt/ChartMappingAdapter.h"

namespace {

struct HeadingSources {
    std::mutex mutex;
    CMagVar* magVar = nullptr;
    const CMagHdgDevnGraph* deviation = nullptr;
};

HeadingSources& Sources()
{
    static HeadingSources sources;
    return sources;
}

// Route label boxes in the shared table of label pictures.
constexpr int kRouteBoxLabel = 1;

// Route and waypoint labels laid out to be measured by the drawings' plans, and the drawings
// that found the window's picture kept.
std::atomic<std::uint64_t> labelsLaidOut{0};
std::atomic<std::uint64_t> picturesReused{0};

QPen ToQPen(const tagPen& pen) { return platform::qt::ToQPen(pen.style, std::max<int>(pen.width, 1), pen.colour); }

// The label font at the current label size for a device, made once per size: on a printer's
// page the size is the screen's (the print scale already in the label size, PrintScale.h).
const QFont& LabelFont(int tenthsOfPoint, const QPaintDevice* device)
{
    thread_local QFont font;
    thread_local std::pair<int, int> made{-1, 0};
    const int resolution = IsPrinterDevice(device) ? device->logicalDpiY() * 1000 + PrintScreenDpiY() : 0;
    const std::pair<int, int> wanted(tenthsOfPoint, resolution);
    if (made != wanted) {
        font = QFont(QStringLiteral("Tahoma"));
        SetScreenPointSize(font, std::max(tenthsOfPoint, 10) / 10.0, device);
        made = wanted;
    }
    return font;
}

// The waypoint and route symbols' print scale (printer pixels per screen pixel), 1 on screen.
std::atomic<double> waypointPrintScale{1.0};

// The scale of symbols and label offsets on the painter's device.
double SymbolScaleOn(const QPainter& painter)
{
    return IsPrinterDevice(painter.device()) ? waypointPrintScale.load() : 1.0;
}

int Scaled(int pixels, double scale)
{
    return static_cast<int>(std::lround(pixels * scale));
}

// The box of a text in the routes' label font, frame included, as the device measures it.
QRect MeasuredBox(const QFontMetrics& metrics, const QString& text)
{
    return metrics.boundingRect(QRect(0, 0, 4000, 4000), Qt::AlignLeft | Qt::AlignTop, text).adjusted(-2, -1, 2, 1);
}

// The size of a label's box, kept by label size and text for the device's resolution: a chart
// of many routes shows the same names and leg labels on every repaint, and measuring a text
// lays it out. Emptied when the resolution changes (a print); once it holds a large database's
// worth of texts, further ones are measured each time.
QSize KnownBoxSize(QPainter& painter, int tenthsOfPoint, const QString& text)
{
    struct Sizes {
        int dpiX = 0, dpiY = 0;
        QHash<std::pair<int, QString>, QSize> byText;
    };
    static constexpr qsizetype kMostTexts = 250000;
    thread_local Sizes sizes;
    const QPaintDevice* device = painter.device();
    // A printer's page converts the label size otherwise than an image of its resolution.
    const int kind = IsPrinterDevice(device) ? -1 : 1;
    const int dpiX = device ? kind * device->logicalDpiX() : 0, dpiY = device ? kind * device->logicalDpiY() : 0;
    if (sizes.dpiX != dpiX || sizes.dpiY != dpiY) {
        sizes.byText.clear();
        sizes.dpiX = dpiX;
        sizes.dpiY = dpiY;
    }
    std::pair<int, QString> key(tenthsOfPoint, text);
    const auto known = sizes.byText.constFind(key);
    if (known != sizes.byText.constEnd())
        return *known;
    const QSize size = MeasuredBox(painter.fontMetrics(), text).size();
    if (sizes.byText.size() < kMostTexts)
        sizes.byText.insert(std::move(key), size);
    return size;
}

// True when a label of `characters` letters anchored at `at`, at `offset` pixels from it,
// cannot reach the image: no letter is two ems wide or a line two ems high (an em `em`
// pixels). Such a label is not laid out at all.
bool FarBeyond(const QImage& image, const QPoint& at, qsizetype characters, double em, int offset)
{
    const int margin = static_cast<int>(std::ceil((characters + 4) * 2.0 * std::max(em, 1.0))) + std::abs(offset);
    return !image.rect().adjusted(-margin, -margin, margin, margin).contains(at);
}

// The box of a label centred on a point (or to the upper right of it at an offset), in the
// routes' label font, which the painter is given.
QRect PlacedBox(QPainter& painter, const QPoint& at, const QString& text, int offset, bool centred)
{
    const int tenths = GetRouteLabelSize();
    const QFont& font = LabelFont(tenths, painter.device());
    if (painter.font() != font)
        painter.setFont(font);
    QRect box(QPoint(0, 0), KnownBoxSize(painter, tenths, text));
    if (centred)
        box.moveCenter(at);
    else
        box.moveBottomLeft(at + QPoint(offset, -offset));
    return box;
}

// How far past a label's box its drawing is looked for on the window: more than any letter
// reaches past the box.
int BoxMargin(const QRect& box)
{
    return box.height() + 8;
}

// A text in `box` (the frame's pixels on its edges, right and bottom included), filled with
// the box colour and framed and lettered in the text colour, in the painter's font. The
// painter's pen and brush are left changed.
void PaintBoxedText(QPainter& painter, const QRect& box, const QString& text, std::uint32_t fill, std::uint32_t ink)
{
    DrawFilledPixelFrame(painter, QRect(box.topLeft(), box.size() + QSize(1, 1)), platform::qt::ToQColor(fill),
                         platform::qt::ToQColor(ink));
    painter.setPen(QPen(platform::qt::ToQColor(ink), 1));
    painter.setBrush(platform::qt::ToQColor(fill));
    painter.drawText(box, Qt::AlignCenter, text);
}

// A text in a box centred on a point (or to the upper right of it at an offset), filled
// with the box colour and framed in the text colour, in the routes' label font. The
// painter's pen, brush and font are left changed. On the chart window's image a label seen
// before is copied from its finished picture (LabelPictures.h).
void DrawBoxedText(QPainter& painter, const QPoint& at, const QString& text, int offset, bool centred,
                   std::uint32_t boxColour, std::uint32_t textColour)
{
    const int tenths = GetRouteLabelSize();
    const QFont& font = LabelFont(tenths, painter.device());
    const std::uint32_t fill = DimColour(boxColour), ink = DimColour(textColour);
    QImage* target = LabelPictureTarget(painter);
    if (target && FarBeyond(*target, at, text.size(), font.pointSizeF() * target->logicalDpiY() / 72.0, offset))
        return;
    const QRect box = PlacedBox(painter, at, text, offset, centred);
    const auto paint = [&](QPainter& on, const QRect& rect) { PaintBoxedText(on, rect, text, fill, ink); };
    // The frame's pixels run on the box's edges, right and bottom included.
    const QRect covered(box.topLeft(), box.size() + QSize(1, 1));
    const int margin = BoxMargin(box);
    if (target && !target->rect().intersects(covered.adjusted(-margin, -margin, margin, margin)))
        return;  // wholly beyond the window's edges
    if (target && target->rect().contains(covered)) {
        const QImage* picture = FindLabelPicture(
            *target, painter.renderHints(), text, {kRouteBoxLabel, tenths, fill, ink, ink}, covered.size(),
            [&](QPainter& on, const QPoint& origin) {
                on.setFont(font);
                paint(on, QRect(origin, box.size()));
            });
        if (picture) {
            painter.drawImage(covered.topLeft(), *picture);
            return;
        }
    }
    paint(painter, box);
}

// The label lines of a waypoint for its mode, in Windows-1252: 1 name, 2 position, 3 name and
// position.
std::string PointLabelBytes(int mode, const CWaypoint& w)
{
    std::string position;
    if (mode == 2 || mode == 3)
        position = FormatAngle(w.position.y, ANGLE_LATITUDE, ANGLE_DM) + " " +
                   FormatAngle(w.position.x, ANGLE_LONGITUDE, ANGLE_DM);
    if (mode == 1)
        return w.name;
    return mode == 3 ? w.name + '\n' + position : position;
}

QString PointLabelText(int mode, const CWaypoint& w)
{
    return platform::qt::FromWindows1252(PointLabelBytes(mode, w));
}

// A leg label's text for its distance (at the latitude of its start), heading in the user's
// reference and sailing method.
std::string LegLabelText(double distance, double latitude, double heading, int method,
                         const LegLabelSettings& settings)
{
    return FormatDistanceIn(settings.distanceUnit, distance, &latitude, true, -1) + " " +
           FormatConvertedHeadingWith(heading, true, settings.referenceText) + " " + GetSailingMethodName(method);
}

// Modes 1 to 3 give a label (an empty name gives an empty box); others none.
bool HasPointLabel(int mode)
{
    return mode >= 1 && mode <= 3;
}

void DrawPointLabel(QPainter& painter, const POINT& p, int offset, int mode, const CWaypoint& w)
{
    if (HasPointLabel(mode))
        DrawBoxedText(painter, QPoint(p.x, p.y), PointLabelText(mode, w), offset, false, 0xFFFFFF, 0x000000);
}

// A chart zoomed out over many routes draws their lines, symbols and labels many deep, and
// route labels are white boxes framed and lettered in black, drawn whole over whatever lies
// under them: most of what such a chart draws is wholly covered by labels drawn after it. On
// the chart window's image (where labels may be copied from pictures) a drawing first lists
// everything it will draw, in drawing order, and marks what will still show some pixel on the
// window at the end; the rest is neither laid out, rasterised nor drawn, and of a label only
// the pixels that show are copied from its picture, and only they are kept. The window's
// pixels are those of drawing everything.

// What a route label's box measures, kept between drawings with a stamp of what its text was
// made from: a chart of many routes shows the same labels on every repaint, and formatting and
// measuring every one of them again took a large share of a repaint. Eight bytes a label, made
// only for labels that may reach the window: a chart zoomed out over a database at its limit
// shows millions of them, and keeping each one's text took several times the database's own
// memory. The text itself is made again for the few labels that show.
//
// An entry holds the stamp (a 32-bit hash of the text's sources, never 0) above the box's width
// and height, 16 bits each; 0 until made. A box too large for 16 bits is measured every time.
using KeptBox = std::uint64_t;

std::uint64_t Mixed(std::uint64_t seed, std::uint64_t value)
{
    std::uint64_t z = seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Mixed(std::uint64_t seed, double value) { return Mixed(seed, std::bit_cast<std::uint64_t>(value)); }

std::uint32_t StampOf(std::uint64_t hash)
{
    const auto stamp = static_cast<std::uint32_t>(hash ^ (hash >> 32));
    return stamp == 0 ? 1 : stamp;
}

// What a listing knows of a label's box before its text is laid out.
struct LabelSpan {
    QSize size;             // the box, kept from an earlier measuring; invalid when not kept
    int width = 0;          // else a width its longest line's text cannot pass
    int lines = 1;          // and its lines
    bool bounded = false;   // a box that holds it is known from those (KeptTexts::Bound)
    bool far = false;       // it cannot reach the window
};

// The texts' boxes of every route and waypoint list drawn lately, by route and point. A route's entries are
// checked against the route on every drawing, so an edited, deleted or replaced route only
// costs its texts being measured again; what every text depends on (label size, device
// resolution, units, heading reference) empties the whole table when it changes.
class KeptTexts {
public:
    void Begin(QPainter& painter, const LegLabelSettings& settings, int tenths)
    {
        const QPaintDevice* device = painter.device();
        const std::tuple key(tenths, device->logicalDpiX(), device->logicalDpiY(), settings.distanceUnit,
                             settings.headingReference, settings.referenceText);
        metrics_.emplace(painter.fontMetrics());
        if (key != made_) {
            byRoute_.clear();
            lately_.clear();
            made_ = key;
            // Each letter's advance rounded up: a line's text is no wider than their sum, but
            // for the rounding of the whole and what the font's kerning may add.
            const QFontMetricsF exact(*metrics_);
            for (int c = 0; c < 0x100; ++c) {
                // The character a byte of a name stands for; -1 for a control character.
                const QChar letter = platform::qt::FromWindows1252(std::string(1, char(c))).at(0);
                const char16_t u = letter.unicode();
                const bool control = u < 0x20 || (u >= 0x7F && u < 0xA0);
                advances_[std::size_t(c)] =
                    control ? -1 : static_cast<int>(std::ceil(exact.horizontalAdvance(letter)));
            }
            line_ = std::max(metrics_->lineSpacing(), metrics_->height()) + 1;
            trusted_ = true;
        }
        ++drawing_;
        settings_ = &settings;
        route_ = nullptr;
    }

    // Forgets the routes not drawn lately once they outnumber those drawn.
    void End(std::size_t routes)
    {
        if (byRoute_.size() > 2 * routes + 16)
            std::erase_if(byRoute_, [this](const auto& entry) { return drawing_ - entry.second.drawing > 8; });
        metrics_.reset();
        settings_ = nullptr;
        route_ = nullptr;
    }

    // What is known of leg i's label without laying it out: its box when kept, else the
    // lengths that bound it, and its text in `text` (Windows-1252); `far` set, and nothing
    // kept, when `far` says that a label of its characters cannot reach the window.
    template <class Far>
    LabelSpan LegSpan(const CRoute& route, int i, const Far& far, std::string& text)
    {
        const Leg leg = LegOf(route, i);
        const std::uint32_t stamp = LegStamp(leg);
        KeptBox* kept = Slot(Of(&route).legs, i - 1, route.GetPointCount() - 1);
        if (kept && *kept >> 32 == stamp) {
            text.clear();
            return {SizeOf(*kept)};
        }
        text = LegLabelText(leg.distance, leg.latitude, leg.heading, leg.method, *settings_);
        return SpanOf(text, far);
    }

    // The same for the label in `mode` of point i of `count` of a route or a waypoint list
    // (`owner`), waypoint `w`.
    template <class Far>
    LabelSpan PointSpan(const void* owner, int count, int i, const CWaypoint& w, int mode, const Far& far)
    {
        const std::uint32_t stamp = PointStamp(w, mode);
        KeptBox* kept = Slot(Of(owner).points, i - 1, count);
        if (kept && *kept >> 32 == stamp)
            return {SizeOf(*kept)};
        return mode == 1 ? SpanOf(w.name, far) : SpanOf(PointLabelBytes(mode, w), far);
    }

    // The box of leg i's label or of a point's, laid out and kept.
    // `text` the label's text as LegSpan made it, if it did.
    QSize MeasureLeg(const CRoute& route, int i, const std::string& text)
    {
        const Leg leg = LegOf(route, i);
        return Measured(Slot(Of(&route).legs, i - 1, route.GetPointCount() - 1), LegStamp(leg),
                        text.empty() ? TextOf(leg) : platform::qt::FromWindows1252(text));
    }
    QSize MeasurePoint(const void* owner, int count, int i, const CWaypoint& w, int mode)
    {
        return Measured(Slot(Of(owner).points, i - 1, count), PointStamp(w, mode), PointLabelText(mode, w));
    }

    // A box that holds the box of a text of `lines` lines, none wider than `width`, in the
    // label font: each line a pixel higher than the font's line spacing, with the frame and a
    // pixel to spare.
    QSize Bound(int width, int lines) const
    {
        const qsizetype w = qsizetype(width) + 5, h = qsizetype(lines) * line_ + 3;
        return QSize(int(std::min<qsizetype>(w, 0xFFFF)), int(std::min<qsizetype>(h, 0xFFFF)));
    }

    // A label laid out passed its bound: the font's letters do not add up as Bound supposes,
    // and no label of the font is hidden unmeasured any more.
    void Distrust() { trusted_ = false; }
    bool Trusted() const { return trusted_; }

    // The texts themselves, for the labels that show.
    QString LegText(const CRoute& route, int i) const { return TextOf(LegOf(route, i)); }

private:
    struct Leg {
        double distance, heading, latitude;
        int method;
    };
    struct RouteTexts {
        std::vector<KeptBox> legs;
        std::vector<KeptBox> points;
        unsigned drawing = 0;
    };

    Leg LegOf(const CRoute& route, int i) const
    {
        const LegLabelSettings& settings = *settings_;
        const RoutePointDef& start = *route.GetPointAt(i);
        const tagXY& at = start.waypoint.position;
        const double heading = ConvertTrueHeadingOn(settings.headingReference, settings.dayOfYear, settings.year, &at,
                                                    settings.magVar, start.bearing, settings.deviation);
        return {start.legDistance, heading, at.y, route.sailingMethod};
    }

    QString TextOf(const Leg& leg) const
    {
        return platform::qt::FromWindows1252(
            LegLabelText(leg.distance, leg.latitude, leg.heading, leg.method, *settings_));
    }

    static std::uint32_t LegStamp(const Leg& leg)
    {
        return StampOf(
            Mixed(Mixed(Mixed(Mixed(0, leg.distance), leg.heading), leg.latitude), std::uint64_t(leg.method)));
    }

    static std::uint32_t PointStamp(const CWaypoint& w, int mode)
    {
        std::uint64_t hash = Mixed(std::hash<std::string_view>()(w.name), std::uint64_t(mode));
        if (mode == 2 || mode == 3)
            hash = Mixed(Mixed(hash, w.position.x), w.position.y);
        return StampOf(hash);
    }

    // The lines of a label's text (in Windows-1252, a character a byte) and a width its
    // longest cannot pass: the sum of its letters' advances, a pixel for the rounding of the
    // whole and one for every four letters for kerning. Bounded unless some character is a
    // control character (a tab's width is the layout's) or the font is not trusted.
    template <class Far>
    LabelSpan SpanOf(std::string_view text, const Far& far) const
    {
        LabelSpan span;
        if (far(static_cast<qsizetype>(text.size()))) {
            span.far = true;
            return span;
        }
        span.bounded = trusted_;
        qsizetype sum = 0, letters = 0;
        const auto endLine = [&] {
            span.width = static_cast<int>(std::clamp<qsizetype>(sum + 1 + (letters + 3) / 4, span.width, 0xFFFF));
            sum = letters = 0;
        };
        for (const char c : text) {
            if (c == '\n') {
                endLine();
                ++span.lines;
                continue;
            }
            const int advance = advances_[static_cast<unsigned char>(c)];
            span.bounded = span.bounded && advance >= 0;
            sum += advance;
            ++letters;
        }
        endLine();
        return span;
    }

    RouteTexts& Of(const void* owner)
    {
        if (route_ != owner) {
            route_ = owner;
            texts_ = &byRoute_[owner];
            texts_->drawing = drawing_;
        }
        return *texts_;
    }

    // The entry of label k of a route's `count`, the route's entries made at its first label
    // measured; null when there is no such label.
    static KeptBox* Slot(std::vector<KeptBox>& boxes, int k, int count)
    {
        if (k < 0 || k >= count)
            return nullptr;
        if (boxes.size() != static_cast<std::size_t>(count))
            boxes.assign(static_cast<std::size_t>(count), 0);
        return &boxes[static_cast<std::size_t>(k)];
    }

    static QSize SizeOf(KeptBox kept)
    {
        return QSize(static_cast<int>(kept >> 16 & 0xFFFF), static_cast<int>(kept & 0xFFFF));
    }

    QSize Measured(KeptBox* kept, std::uint32_t stamp, const QString& text)
    {
        // Leg labels repeat (a track's legs of one length and course): a text measured lately
        // is not laid out again.
        QSize size;
        if (const auto known = lately_.constFind(text); known != lately_.constEnd()) {
            size = *known;
        } else {
            ++labelsLaidOut;
            size = MeasuredBox(*metrics_, text).size();
            if (lately_.size() >= kLately)
                lately_.clear();
            lately_.insert(text, size);
        }
        if (kept && size.width() >= 0 && size.height() >= 0 && size.width() <= 0xFFFF && size.height() <= 0xFFFF)
            *kept = KeptBox(stamp) << 32 | KeptBox(size.width()) << 16 | KeptBox(size.height());
        else if (kept)
            *kept = 0;
        return size;
    }

    std::tuple<int, int, int, int, int, std::string> made_{-1, 0, 0, 0, 0, {}};
    // By route or waypoint list.
    std::unordered_map<const void*, RouteTexts> byRoute_;
    // The boxes of the texts measured lately, up to so many.
    static constexpr qsizetype kLately = 4096;
    QHash<QString, QSize> lately_;
    unsigned drawing_ = 0;
    std::optional<QFontMetrics> metrics_;
    // Bound's and SpanOf's, for the font of made_: the advances of the characters the bytes of
    // names stand for (-1 for control characters), the line's height.
    std::array<int, 256> advances_{};
    int line_ = 0;
    bool trusted_ = true;
    const LegLabelSettings* settings_ = nullptr;
    const void* route_ = nullptr;
    RouteTexts* texts_ = nullptr;
};

// Which pixels of the window are covered, row by row: for every pixel the next one at or to
// the right of it not yet covered (a pixel past the row's end when none is), with the paths
// shortened as they are followed, so that marking and asking cost about one step a pixel. A
// row is set up when first asked about. Kept by its thread between drawings.
class WindowCover {
public:
    void Reset(const QSize& window)
    {
        if (window.width() + 1 != width_ || window.height() != height_) {
            width_ = window.width() + 1;
            height_ = window.height();
            next_.assign(std::size_t(width_) * std::size_t(height_), 0);
            fresh_.resize(std::size_t(width_));
            for (int x = 0; x < width_; ++x)
                fresh_[std::size_t(x)] = x;
        }
        ready_.assign(std::size_t(height_), 0);
    }
    // True when every pixel of `r` (inside the window) is covered.
    bool Covers(const QRect& r)
    {
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (Next(y, r.left()) <= r.right())
                return false;
        return true;
    }
    // Covers `r` (inside the window); the bounds of the pixels newly covered.
    QRect Cover(const QRect& r)
    {
        int left = r.right() + 1, right = -1, top = -1, bottom = -1;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            int x = Next(y, r.left());
            if (x > r.right())
                continue;
            left = std::min(left, x);
            top = top < 0 ? y : top;
            bottom = y;
            int* row = Row(y);
            for (; x <= r.right(); x = Next(y, x)) {
                row[x] = x + 1;
                right = std::max(right, x);
            }
        }
        return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    }

private:
    int* Row(int y)
    {
        int* row = next_.data() + std::size_t(y) * std::size_t(width_);
        if (!ready_[std::size_t(y)]) {
            std::copy(fresh_.begin(), fresh_.end(), row);
            ready_[std::size_t(y)] = 1;
        }
        return row;
    }
    int Next(int y, int x)
    {
        int* row = Row(y);
        while (row[x] != x) {
            row[x] = row[row[x]];
            x = row[x];
        }
        return x;
    }
    int width_ = 0, height_ = 0;
    std::vector<int> next_, fresh_;
    std::vector<std::uint8_t> ready_;
};

// One thing a drawing of routes draws, in drawing order: the pen of the lines after it, a
// line, a symbol or a label.
struct PlannedItem {
    enum Kind : std::uint8_t { kPen, kLine, kSymbol, kLabel, kCircle };
    explicit PlannedItem(Kind k) : kind(k) {}
    Kind kind;
    bool shown = true;
    std::int16_t reach = 0;   // a line or a circle: how far its pixels reach past its ends
    std::int16_t symbolKind = 0, symbol = 0;  // a label: 0 a leg's, else the point's label mode
    std::int32_t index = 0;   // a label: its leg or point
    QPoint a, b;              // a line's ends; a symbol's or circle's centre (a) and radius (b.x); a
                              // label's box, corner to corner, once its size is known (`sized`)
    QRect part;               // a label: the pixels of it that show
    const void* source = nullptr;  // a pen's tagPen; a leg label's CRoute; a point label's or
                                   // circle's CWaypoint
    // A label: where it is placed (centred on `at`, or its box's lower left corner at `offset`
    // pixels up and right of it), whose point of what (`owner`, its `count` points), and what
    // is known of its box before its text is laid out.
    QPoint at;
    std::int16_t offset = 0;
    bool centred = false;
    bool sized = false;
    bool far = false;
    bool bounded = false;
    QSize bound;
    const void* owner = nullptr;
    std::int32_t count = 0;
};

// A pen or a thing that shows, as the drawing draws it: a line's ends; a symbol's or
// circle's centre (a); a label's box, corner to corner. A point's label or circle is known by
// its index in its part, so that a kept plan holds no pointer into a route or list: a route
// edited is found by its fingerprint, not read through a stale pointer.
struct ShownThing {
    PlannedItem::Kind kind = PlannedItem::kPen;
    std::uint8_t mode = 0;  // a pen: 1 the corridor's; a label: 0 a leg's, else the point's label mode
    std::int16_t symbolKind = 0, symbol = 0;
    std::int32_t index = 0;
    QPoint a, b;
};

void DrawArrivalCircle(QPainter& painter, const CWaypoint& w, const POINT& p, IChartMapping& chart);

// A piece of what one plan draws: a route, or waypoints first to last of a list.
struct PlanPart {
    CRoute* route = nullptr;
    const CWaypointList* list = nullptr;
    int first = 0, last = 0;
};

// The plan is made a part at a time (a route, or so many waypoints), from the last part back,
// and each part's things are listed again as it is drawn: only one part's list is held at a
// time, with a bit for each thing of every part and the parts of the labels that show. What a
// part draws is listed the same way each time it is listed.
class RouteDrawingPlan {
public:
    // The waypoints listed at a time.
    static constexpr int kWaypointsAPart = 16384;

    // What `parts` draw, in their order, for a drawing on `target`, with what shows marked.
    RouteDrawingPlan(QPainter& painter, QImage& target, std::vector<PlanPart> parts, IChartMapping& chart,
                     int symbolSize, const CBuoys& buoys, const LegLabelSettings& settings)
        : target_(target), chart_(chart), buoys_(buoys), routes_(std::move(parts)), symbolSize_(symbolSize),
          tenths_(GetRouteLabelSize()), font_(LabelFont(tenths_, &target)),
          em_(font_.pointSizeF() * target.logicalDpiY() / 72.0), fill_(DimColour(0xFFFFFF)), ink_(DimColour(0x000000)),
          items_(Spare().items)
    {
        painter.save();
        painter.setFont(font_);
        Texts().Begin(painter, settings, tenths_);
        painter.restore();
        if (const std::uint64_t view = chart.ViewStamp(); view != 0) {
            KeptDrawingPlans<KeptPlan>& kept = Kept();
            const std::uint64_t key = KeyOf(view, settings, target.logicalDpiX(), target.logicalDpiY());
            std::vector<std::uint64_t> prints = Fingerprints(settings);
            kept.BeginDrawing();
            const void* owner = OwnerOf(routes_);
            if (KeptPlan* plan = kept.Find([&](const KeptPlan& p) {
                    return p.target == &target && p.key == key && p.prints == prints && SameParts(p.parts, routes_);
                })) {
                marks_ = &plan->marks;
                drawn_ = plan->drawn;
                result_ = plan->result;
                kept_ = plan;
                looks_ = LooksOf(painter);
                return;
            }
            MarkShown();
            auto plan = std::make_unique<KeptPlan>();
            plan->target = &target;
            plan->key = key;
            plan->prints = std::move(prints);
            plan->parts = routes_;
            plan->marks = std::move(ownMarks_);
            plan->drawn = drawn_;
            plan->result = result_;
            // The window's older plan of the same routes or waypoints goes before this one.
            kept_ = &kept.Keep(std::move(plan), [&target, owner](const KeptPlan& p) {
                return p.target == &target && OwnerOf(p.parts) == owner;
            });
            marks_ = &kept_->marks;
            looks_ = LooksOf(painter);
            return;
        }
        MarkShown();
    }

    ~RouteDrawingPlan() { Texts().End(routes_.size()); }

    RouteDrawingPlan(const RouteDrawingPlan&) = delete;
    RouteDrawingPlan& operator=(const RouteDrawingPlan&) = delete;

    // Draws what shows; 1, or the failure that ended the plan. Each line is drawn by a call of
    // its own, as when drawn one by one: lines drawn in one call are joined where they meet.
    int Draw(QPainter& painter)
    {
        // The window as it was when the kept plan was drawn on it last, with the same look: the
        // same pixels come out of drawing it again.
        if (kept_ && kept_->looks == looks_ && kept_->before == std::as_const(target_)) {
            ++picturesReused;
            if (!kept_->after.isNull()) {
                painter.save();
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.drawImage(kept_->afterAt, kept_->after);
                painter.restore();
            }
            return result_;
        }
        QImage before = kept_ ? std::as_const(target_).copy() : QImage();
        const int result = DrawShown(painter);
        if (kept_)
            KeepPicture(std::move(before));
        return result;
    }

private:
    // The window's pixels before and after the drawing, for the next drawing of the plan: the
    // pixels before whole, those after in the bounds of what the drawing changed.
    void KeepPicture(QImage before)
    {
        const QImage& after = std::as_const(target_);
        int top = after.height(), bottom = -1, left = after.width(), right = -1;
        const std::size_t rowBytes = std::size_t(after.width()) * 4;
        for (int y = 0; y < after.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(after.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(std::as_const(before).constScanLine(y));
            if (std::memcmp(a, b, rowBytes) == 0)
                continue;
            top = std::min(top, y);
            bottom = y;
            int x0 = 0, x1 = after.width() - 1;
            while (a[x0] == b[x0])
                ++x0;
            while (a[x1] == b[x1])
                --x1;
            left = std::min(left, x0);
            right = std::max(right, x1);
        }
        kept_->before = std::move(before);
        kept_->looks = looks_;
        if (bottom < 0) {
            kept_->after = QImage();
            return;
        }
        const QRect changed(QPoint(left, top), QPoint(right, bottom));
        kept_->after = after.copy(changed);
        kept_->afterAt = changed.topLeft();
    }

    // The points that blink on, by part and index, as Fingerprints found them.
    void AddBlinking(std::size_t part, int index) { blinking_.Add(std::uint64_t(part) << 32 | std::uint32_t(index)); }

    // What decides the pixels of the things a plan lists besides the listing itself: the
    // painter's hints, the image's format, the colours of the display mode, of each route's
    // pens (Fingerprints) and of the arrival circles, and the points that blink on.
    std::uint64_t LooksOf(const QPainter& painter) const
    {
        const RouteOptions& options = GetRouteOptions();
        std::uint64_t looks = Mixed(std::uint64_t(painter.renderHints().toInt()), std::uint64_t(target_.format()));
        looks = Mixed(looks, blinking_.Value());
        for (const std::uint32_t value :
             {std::uint32_t(CurrentDisplayMode), GetDisplayModeColour(0xFFFFFF), fill_, ink_,
              GetDisplayModeColour(options.arrivalRadiusColour), std::uint32_t(options.arrivalRadiusLineStyle),
              std::uint32_t(options.arrivalRadiusThickness)})
            looks = Mixed(looks, std::uint64_t(value));
        return Mixed(looks, PrintLineFactor());
    }

public:
    int DrawShown(QPainter& painter)
    {
        painter.save();
        QPen pen;
        bool penSet = false;
        for (std::size_t r = 0; r < drawn_; ++r) {
            const RouteMarks& marks = (*marks_)[r];
            const PlanPart& part = routes_[r];
            std::size_t label = 0;
            for (const ShownThing& thing : marks.things) {
                switch (thing.kind) {
                case PlannedItem::kPen:
                    pen = ToQPen(thing.mode ? part.route->corridorPen : part.route->routePen);
                    penSet = false;
                    break;
                case PlannedItem::kLine:
                    if (!penSet) {
                        painter.setPen(pen);
                        painter.setBrush(Qt::NoBrush);
                        penSet = true;
                    }
                    painter.drawLine(thing.a, thing.b);
                    break;
                case PlannedItem::kSymbol:
                    buoys_.Draw(painter, POINT{thing.a.x(), thing.a.y()}, SymbolKind(part, thing.index), thing.symbol,
                                symbolSize_);
                    break;
                case PlannedItem::kCircle:
                    DrawArrivalCircle(painter, *part.list->GetAt(thing.index), POINT{thing.a.x(), thing.a.y()}, chart_);
                    break;
                case PlannedItem::kLabel:
                    DrawLabel(painter, part, thing, label < marks.parts.size() ? marks.parts[label] : QRect());
                    ++label;
                    penSet = false;
                    break;
                }
            }
        }
        painter.restore();
        return result_;
    }

private:
    struct Storage {
        std::vector<PlannedItem> items;
        std::vector<std::string> legTexts;  // the texts of the listed route's leg labels made by LegSpan
        std::vector<SegmentPart> pieces;
        // The window points of the listed route's points where its legs projected them.
        std::vector<std::optional<POINT>> ends;
        WindowCover cover;
    };
    // What shows of one part, in its order: its pens and the things that show, and the parts of
    // its labels that show.
    struct RouteMarks {
        std::vector<ShownThing> things;
        std::vector<QRect> parts;
    };
    // A thread's lists, kept between drawings.
    static Storage& Spare()
    {
        thread_local Storage storage;
        return storage;
    }
    static KeptTexts& Texts()
    {
        thread_local KeptTexts texts;
        return texts;
    }

    // What a drawing marked as showing, kept for its window until something it was worked
    // out from changes: the window's size and resolution, the chart's view (ViewStamp), the
    // label size and the leg labels' units and heading reference, the symbol size, the label
    // override, which routes or waypoints are drawn and everything of each that its listing
    // reads (Fingerprints). A repaint of an unchanged chart lists again only the parts of which
    // something shows, and marks nothing: a chart zoomed out over many routes repaints once a
    // second while positions arrive. What is kept is a bit for each thing listed and the parts
    // of the labels that show, as the drawing holds them anyway; and the window's pixels before
    // and after its last drawing: a repaint that finds the window under the layer as it was
    // (the chart drawn again for a fix, nothing under the routes changed) puts back the pixels
    // the drawing made, which drawing it again would make, at the cost of comparing the window.
    struct KeptPlan {
        const QImage* target = nullptr;
        std::uint64_t key = 0;
        std::vector<std::uint64_t> prints;
        std::vector<PlanPart> parts;
        std::vector<RouteMarks> marks;
        std::size_t drawn = 0;
        int result = 1;
        // The window's pixels before the plan was drawn on it last, and what the drawing
        // changed (`after` at `afterAt`), drawn with the look `looks` (LooksOf).
        QImage before, after;
        QPoint afterAt;
        std::uint64_t looks = 0;
    };
    // A plan of the routes and one of the waypoints for each window.
    static KeptDrawingPlans<KeptPlan>& Kept()
    {
        thread_local KeptDrawingPlans<KeptPlan> plans;
        return plans;
    }

    // What a window's plan draws: its first route (a route list's, or a route drawn alone) or
    // its waypoint list. A window draws its waypoints and its routes, each with a plan.
    static const void* OwnerOf(const std::vector<PlanPart>& parts)
    {
        if (parts.empty())
            return nullptr;
        return parts.front().route ? static_cast<const void*>(parts.front().route) : parts.front().list;
    }

    static bool SameParts(const std::vector<PlanPart>& a, const std::vector<PlanPart>& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const PlanPart& x, const PlanPart& y) {
            return x.route == y.route && x.list == y.list && x.first == y.first && x.last == y.last;
        });
    }

    // What every part's listing depends on beside the part itself.
    std::uint64_t KeyOf(std::uint64_t view, const LegLabelSettings& settings, int dpiX, int dpiY) const
    {
        std::uint64_t key = Mixed(view, std::uint64_t(std::uint32_t(target_.width())) << 32 | std::uint32_t(target_.height()));
        for (const int value : {dpiX, dpiY, tenths_, symbolSize_, GetRoutePointLabelOverride(), settings.distanceUnit,
                                settings.headingReference, settings.dayOfYear, settings.year,
                                GetRouteOptions().arrivalRadiusThickness, chart_.IsPrinting() ? 1 : 0})
            key = Mixed(key, std::uint64_t(std::uint32_t(value)));
        key = Mixed(key, std::hash<std::string_view>()(settings.referenceText));
        key = Mixed(key, std::uint64_t(reinterpret_cast<std::uintptr_t>(settings.magVar)));
        key = Mixed(key, std::uint64_t(reinterpret_cast<std::uintptr_t>(settings.deviation)));
        return Mixed(key, std::uint64_t(reinterpret_cast<std::uintptr_t>(&buoys_)));
    }

    using Print = DrawingFingerprint;

    // A waypoint as a listing reads it. Whether it blinks on (active and flashOn) only the
    // drawing reads (Blinking).
    static void AddPoint(Print& print, const CWaypoint& w)
    {
        print.Add(w.position.x);
        print.Add(w.position.y);
        print.Add(std::uint64_t(std::uint32_t(w.labelMode)) << 32 | std::uint32_t(w.symbol));
        print.Add(std::uint64_t(w.display) | std::uint64_t(w.showArrivalCircle) << 3);
        print.Add(w.arrivalRadius);
        print.Add(std::string_view(w.name));
    }

    // Each part's fingerprint: everything its listing reads of its route or waypoints, so that
    // any edit, however it is made, makes the part's plan again.
    std::vector<std::uint64_t> Fingerprints(const LegLabelSettings& settings)
    {
        blinking_ = Print();
        // A leg's course is shown as it is (Wrap360) but in the magnetic and compass
        // references, where the variation at its start and the deviation card turn it.
        const bool turned =
            settings.headingReference == kHeadingMagnetic || settings.headingReference == kHeadingCompass;
        std::vector<std::uint64_t> prints;
        prints.reserve(routes_.size());
        for (const PlanPart& part : routes_) {
            Print print;
            if (part.route) {
                const CRoute& route = *part.route;
                print.Add(std::uint64_t(route.GetPointCount()) << 8 | std::uint64_t(route.display) |
                          std::uint64_t(route.showLegLabels) << 1 | std::uint64_t(route.showCorridor) << 2);
                print.Add(std::uint64_t(std::uint32_t(route.sailingMethod)) << 32 |
                          std::uint64_t(std::uint16_t(route.routePen.width)) << 16 |
                          std::uint16_t(route.corridorPen.width));
                // The pens' colours and styles: only the kept picture depends on them.
                print.Add(std::uint64_t(route.routePen.colour) << 32 | route.corridorPen.colour);
                print.Add(std::uint64_t(std::uint16_t(route.routePen.style)) << 16 |
                          std::uint16_t(route.corridorPen.style));
                print.Add(route.portWidth);
                print.Add(route.starboardWidth);
                for (int i = 1; i <= route.GetPointCount(); ++i) {
                    const RoutePointDef& point = *route.GetPointAt(i);
                    AddPoint(print, point.waypoint);
                    if (point.waypoint.active && point.waypoint.flashOn)
                        AddBlinking(prints.size(), i);
                    print.Add(point.bearing);
                    print.Add(point.legDistance);
                    if (route.showLegLabels && turned)
                        print.Add(ConvertTrueHeadingOn(settings.headingReference, settings.dayOfYear, settings.year,
                                                       &point.waypoint.position, settings.magVar, point.bearing,
                                                       settings.deviation));
                }
            } else {
                print.Add(std::uint64_t(std::uint32_t(part.list->GetCount())));
                for (int i = part.first; i <= part.last; ++i) {
                    const CWaypoint& w = *part.list->GetAt(i);
                    AddPoint(print, w);
                    if (w.active && w.flashOn)
                        AddBlinking(prints.size(), i);
                }
            }
            prints.push_back(print.Value());
        }
        return prints;
    }

    // The things part r draws, listed in items_; the part's result.
    int List(std::size_t r)
    {
        const PlanPart& part = routes_[r];
        items_.clear();
        last_.reset();
        Spare().ends.clear();
        return part.route ? AddRoute(*part.route) : AddWaypoints(*part.list, part.first, part.last);
    }

    // What shows, marked; see MarkAll.
    void MarkShown()
    {
        const bool trusted = Texts().Trusted();
        MarkAll();
        // A label laid out passed the box it was supposed to fit: marked again, and every label
        // that may show laid out.
        if (trusted && !Texts().Trusted())
            MarkAll();
    }

    // From the last route back, each route's things from its last back: a thing shows when
    // some pixel it may draw on the window is not covered by the boxes of the labels after it.
    // A route that fails ends the drawing there: the marking starts again from it.
    void MarkAll()
    {
        WindowCover& cover = Spare().cover;
        cover.Reset(target_.rect().size());
        ownMarks_.assign(routes_.size(), {});
        marks_ = &ownMarks_;
        result_ = 1;
        drawn_ = routes_.size();
        for (std::size_t r = drawn_; r-- > 0;) {
            const int result = List(r);
            if (result != 1) {
                result_ = result;
                if (drawn_ > r + 1) {
                    drawn_ = r + 1;
                    cover.Reset(target_.rect().size());
                    ownMarks_.assign(routes_.size(), {});
                }
            }
            MarkRoute(cover, ownMarks_[r], routes_[r]);
        }
    }

    // As DrawRouteWith draws the route.
    int AddRoute(CRoute& route)
    {
        if (!route.display)
            return 1;
        int result = 1;
        if (route.GetPointCount() >= 2) {
            AddPen(route.routePen);
            if (route.sailingMethod == 0) {
                if (route.greatCircleStale || route.greatCircleLegCount != route.GetPointCount() - 1)
                    result = route.BuildGreatCirclePoints();
                for (std::size_t leg = 0; result == 1 && leg < route.greatCirclePoints.size(); ++leg)
                    result = AddPolyline(route.greatCirclePoints[leg].points);
            } else {
                for (int i = 1; result == 1 && i < route.GetPointCount(); ++i) {
                    const tagXY& end = route.GetPointAt(i + 1)->waypoint.position;
                    result = AddLeg(route.GetPointAt(i)->waypoint.position, end);
                    // The point's symbol is placed where its leg ends, without projecting it
                    // again: a route database at its limit holds over a million points.
                    if (result == 1 && last_ && last_->first == end)
                        PointProjected(i + 1, route.GetPointCount(), last_->second);
                }
                if (result == 1 && route.showCorridor) {
                    std::vector<tagXY> port, starboard;
                    route.ComputeCorridor(port, starboard);
                    AddPen(route.corridorPen);
                    result = AddPolyline(port);
                    if (result == 1)
                        result = AddPolyline(starboard);
                    AddPen(route.routePen);
                }
            }
            if (result == 1 && route.showLegLabels) {
                // A leg label is one line: above or below the window by more than two such
                // lines and the reach of a stray letter, it cannot reach the window whatever
                // its text, and its text is not made.
                const int line = Texts().Bound(0, 1).height(), beyond = 2 * line + 10;
                for (int i = 1; i < route.GetPointCount(); ++i) {
                    const tagXY& a = route.GetPointAt(i)->waypoint.position;
                    const tagXY& b = route.GetPointAt(i + 1)->waypoint.position;
                    POINT middle;
                    if (a == b || !chart_.GeoToScreen({(a.x + b.x) * 0.5, (a.y + b.y) * 0.5}, middle, true))
                        continue;
                    const QPoint at(middle.x, middle.y);
                    LabelSpan span;
                    if (at.y() + beyond < 0 || at.y() - beyond >= target_.height()) {
                        span.far = true;
                    } else {
                        std::vector<std::string>& texts = Spare().legTexts;
                        if (texts.size() < std::size_t(i))
                            texts.resize(std::size_t(i));
                        span = Texts().LegSpan(route, i, Far(at, 0), texts[std::size_t(i) - 1]);
                    }
                    PlannedItem& label = AddLabel(at, 0, true, span);
                    label.source = &route;
                    label.index = i;
                }
            }
        }
        if (result != 1)
            return result;
        const int labelOverride = GetRoutePointLabelOverride();
        const int offset = buoys_.AdjustSize(20, symbolSize_);
        std::vector<std::optional<POINT>>& ends = Spare().ends;
        for (int i = 1; i <= route.GetPointCount(); ++i) {
            const CWaypoint& w = route.GetPointAt(i)->waypoint;
            const int mode = labelOverride == 1 ? 0 : labelOverride == 2 ? 3 : w.labelMode;
            if (!w.display || w.symbol == CWaypoint::kNoSymbol || !w.HasPosition())
                continue;
            POINT p;
            const std::optional<POINT>& projected = std::size_t(i) < ends.size() ? ends[std::size_t(i)] : std::nullopt;
            if (projected ? !chart_.IsInsideChart(w.position) : !chart_.GeoToScreen(w.position, p, true))
                continue;
            if (projected)
                p = *projected;
            const int kind = (w.active && w.flashOn && !chart_.IsPrinting()) ? BUOYS_ROUTE_POINT_FLASH : BUOYS_ROUTE_POINT;
            PlannedItem& symbol = items_.emplace_back(PlannedItem::kSymbol);
            symbol.a = QPoint(p.x, p.y);
            symbol.symbolKind = static_cast<std::int16_t>(kind);
            symbol.index = i;
            symbol.symbol = static_cast<std::int16_t>(std::clamp(w.symbol, -1, 0x7FFF));
            if (HasPointLabel(mode)) {
                const QPoint at(p.x, p.y);
                AddPointLabel(at, offset, &route, route.GetPointCount(), i, w, mode);
            }
        }
        return 1;
    }

    // As DrawWaypoint draws waypoints first to last of the list.
    int AddWaypoints(const CWaypointList& list, int first, int last)
    {
        for (int i = first; i <= last; ++i) {
            const CWaypoint& w = *list.GetAt(i);
            POINT p;
            if (!w.display || !w.HasPosition() || !chart_.GeoToScreen(w.position, p, true))
                continue;
            const int kind = (w.active && w.flashOn && !chart_.IsPrinting()) ? BUOYS_WAYPOINT_FLASH : BUOYS_WAYPOINT;
            const QPoint at(p.x, p.y);
            PlannedItem& symbol = items_.emplace_back(PlannedItem::kSymbol);
            symbol.a = at;
            symbol.symbolKind = static_cast<std::int16_t>(kind);
            symbol.index = i;
            symbol.symbol = static_cast<std::int16_t>(std::clamp(w.symbol, -1, 0x7FFF));
            if (HasPointLabel(w.labelMode)) {
                const int offset = buoys_.WaypointLabelOffset(w.symbol, symbolSize_);
                AddPointLabel(at, offset, &list, list.GetCount(), i, w, w.labelMode);
            }
            if (w.showArrivalCircle && w.arrivalRadius > 0)
                AddCircle(w, p, i);
        }
        return 1;
    }

    // As DrawArrivalCircle draws the circle of the waypoint at `index` of its list: none where
    // it draws none.
    void AddCircle(const CWaypoint& w, const POINT& p, int index)
    {
        const RouteOptions& options = GetRouteOptions();
        const double radius = w.arrivalRadius * GetLatitudeMinuteLengthCached(&w.position.y);
        tagXY north = w.position;
        POINT q;
        if (!RouteSpheroid().GetGreatCirclePosition(w.position.y, w.position.x, radius, 0.0, &north.y, &north.x) ||
            !chart_.GeoToScreen(north, q, false))
            return;
        PlannedItem& circle = items_.emplace_back(PlannedItem::kCircle);
        circle.a = QPoint(p.x, p.y);
        circle.b = QPoint(std::abs(p.y - q.y), 0);
        circle.reach = static_cast<std::int16_t>(std::clamp(options.arrivalRadiusThickness, 1, 0x3FFF) + 1);
        circle.source = &w;
        circle.index = index;
    }

    void AddPen(const tagPen& pen)
    {
        PlannedItem& item = items_.emplace_back(PlannedItem::kPen);
        item.source = &pen;
        reach_ = static_cast<std::int16_t>(std::clamp(pen.width, std::int16_t(1), std::int16_t(0x3FFF)) + 1);
    }

    // As DrawLeg draws the segment; each end is projected once.
    int AddLeg(const tagXY& a, const tagXY& b)
    {
        std::vector<SegmentPart>& pieces = Spare().pieces;
        if (!chart_.ClipLineToChart(a, b, pieces))
            return 0;
        for (const SegmentPart& piece : pieces) {
            POINT p1, p2;
            if (!Project(piece.first, p1) || !chart_.GeoToScreen(piece.second, p2, false))
                continue;
            last_ = {piece.second, p2};
            PlannedItem& line = items_.emplace_back(PlannedItem::kLine);
            line.a = QPoint(p1.x, p1.y);
            line.b = QPoint(p2.x, p2.y);
            line.reach = reach_;
        }
        return 1;
    }

    // Point i of a route of `count` points lies at `p` on the window, as its leg projected it.
    static void PointProjected(int i, int count, const POINT& p)
    {
        std::vector<std::optional<POINT>>& ends = Spare().ends;
        if (ends.size() != std::size_t(count) + 1)
            ends.assign(std::size_t(count) + 1, std::nullopt);
        ends[std::size_t(i)] = p;
    }

    bool Project(const tagXY& at, POINT& p)
    {
        if (last_ && last_->first == at) {
            p = last_->second;
            return true;
        }
        return chart_.GeoToScreen(at, p, false);
    }

    int AddPolyline(const std::vector<tagXY>& line)
    {
        for (std::size_t k = 1; k < line.size(); ++k)
            if (AddLeg(line[k - 1], line[k]) != 1)
                return 0;
        return 1;
    }

    // Whether a label of some characters at `at` cannot reach the window (DrawBoxedText's test).
    struct FarTest {
        const QImage& target;
        QPoint at;
        double em;
        int offset;
        bool operator()(qsizetype characters) const { return FarBeyond(target, at, characters, em, offset); }
    };
    FarTest Far(const QPoint& at, int offset) const { return {target_, at, em_, offset}; }

    // A label, listed whether or not it may show; what may show is found by MarkRoute, which
    // lays out only the labels whose largest possible box is not already hidden.
    PlannedItem& AddLabel(const QPoint& at, int offset, bool centred, const LabelSpan& span)
    {
        PlannedItem& label = items_.emplace_back(PlannedItem::kLabel);
        label.at = at;
        label.offset = static_cast<std::int16_t>(std::clamp(offset, -0x7FFF, 0x7FFF));
        label.centred = centred;
        label.far = span.far;
        label.bounded = span.bounded;
        if (span.size.isValid())
            Place(label, span.size);
        else if (span.bounded)
            label.bound = Texts().Bound(span.width, span.lines);
        return label;
    }

    void AddPointLabel(const QPoint& at, int offset, const void* owner, int count, int i, const CWaypoint& w, int mode)
    {
        PlannedItem& label = AddLabel(at, offset, false, Texts().PointSpan(owner, count, i, w, mode, Far(at, offset)));
        label.source = &w;
        label.owner = owner;
        label.count = count;
        label.index = i;
        label.symbolKind = static_cast<std::int16_t>(mode);
    }

    // As DrawBoxedText places a box of `size`.
    static QRect BoxOf(const PlannedItem& label, const QSize& size)
    {
        QRect box(QPoint(0, 0), size);
        if (label.centred)
            box.moveCenter(label.at);
        else
            box.moveBottomLeft(label.at + QPoint(label.offset, -label.offset));
        return box;
    }

    static void Place(PlannedItem& label, const QSize& size)
    {
        const QRect box = BoxOf(label, size);
        label.a = box.topLeft();
        label.b = box.bottomRight();
        label.sized = true;
    }

    // The label's box laid out, for a label whose size was not kept.
    void Measure(PlannedItem& label)
    {
        const QSize size = label.symbolKind == 0
                               ? Texts().MeasureLeg(*static_cast<const CRoute*>(label.source), label.index,
                                                    Spare().legTexts[std::size_t(label.index) - 1])
                               : Texts().MeasurePoint(label.owner, label.count, label.index,
                                                      *static_cast<const CWaypoint*>(label.source), label.symbolKind);
        if (label.bounded && (size.width() > label.bound.width() || size.height() > label.bound.height()))
            Texts().Distrust();
        Place(label, size);
    }

    // True when no pixel that a label of its largest possible box may paint on the window can
    // show: it is hidden without being laid out. Its box's anchor (the centre, or the lower
    // left corner) lies in any box it may have; with the anchor on the window the label's box
    // meets the window, and it is hidden when the window's part of the largest box is covered;
    // else it may lie beyond the edges and be drawn whole, and then what a stray letter may
    // reach is looked at.
    static bool HiddenUnmeasured(WindowCover& cover, const PlannedItem& label, const QRect& window)
    {
        if (label.far)
            return true;
        if (!label.bounded)
            return false;
        const QRect box = BoxOf(label, label.bound);
        const QRect largest(box.topLeft(), box.size() + QSize(1, 1));
        const QPoint anchor = label.centred ? label.at : label.at + QPoint(label.offset, -label.offset);
        const int margin = BoxMargin(box);
        const QRect looked =
            (window.contains(anchor) ? largest : largest.adjusted(-margin, -margin, margin, margin)) & window;
        return looked.isEmpty() || cover.Covers(looked);
    }

    // The things of the route listed, from its last back, against the labels after them. Lines
    // and symbols cover nothing. A label that lies beyond the window's edges yet within reach of
    // a stray letter is drawn whole.
    void MarkRoute(WindowCover& cover, RouteMarks& marks, const PlanPart& of)
    {
        const QRect window = target_.rect();
        std::vector<ShownThing> things;
        std::vector<QRect> parts;
        for (std::size_t k = items_.size(); k-- > 0;) {
            PlannedItem* item = &items_[k];
            switch (item->kind) {
            case PlannedItem::kPen:
                break;
            case PlannedItem::kLine: {
                const QRect reached = QRect(QPoint(std::min(item->a.x(), item->b.x()), std::min(item->a.y(), item->b.y())),
                                            QPoint(std::max(item->a.x(), item->b.x()), std::max(item->a.y(), item->b.y())))
                                          .adjusted(-item->reach, -item->reach, item->reach, item->reach) &
                                      window;
                item->shown = !reached.isEmpty() && !cover.Covers(reached);
                break;
            }
            case PlannedItem::kSymbol: {
                const QRect drawn =
                    buoys_.DrawnRect(POINT{item->a.x(), item->a.y()}, item->symbolKind, item->symbol, symbolSize_) & window;
                item->shown = !drawn.isEmpty() && !cover.Covers(drawn);
                break;
            }
            case PlannedItem::kCircle: {
                const int r = item->b.x() + item->reach;
                const QRect reached = QRect(item->a - QPoint(r, r), item->a + QPoint(r, r)) & window;
                item->shown = !reached.isEmpty() && !cover.Covers(reached);
                break;
            }
            case PlannedItem::kLabel: {
                item->part = QRect();
                if (!item->sized) {
                    if (HiddenUnmeasured(cover, *item, window)) {
                        item->shown = false;
                        break;
                    }
                    Measure(*item);
                }
                // The frame's pixels run on the box's edges, right and bottom included.
                const QRect box(item->a, item->b);
                const QRect covered(box.topLeft(), box.size() + QSize(1, 1));
                const int margin = BoxMargin(box);
                const QRect reached = covered.adjusted(-margin, -margin, margin, margin) & window;
                const QRect seen = covered & window;
                if (reached.isEmpty()) {
                    item->shown = false;  // wholly beyond the window's edges: not drawn
                    break;
                }
                if (seen.isEmpty()) {
                    // Beyond the edges yet within reach of a stray letter: drawn whole, unless
                    // what it may reach is covered.
                    item->shown = !cover.Covers(reached);
                    if (!item->shown)
                        break;
                } else {
                    item->shown = !cover.Covers(seen);
                    if (!item->shown)
                        break;
                    // A label across the window's left or top edge is painted where it lies
                    // (see DrawLabel), and there its frame can leave a corner pixel of its box
                    // unpainted: it covers nothing, so what lies under it is drawn as before.
                    if (item->a.x() < 0 || item->a.y() < 0)
                        item->part = seen;
                    else
                        item->part = cover.Cover(seen);
                }
                parts.push_back(item->part);
                break;
            }
            }
            if (item->kind == PlannedItem::kPen || item->shown) {
                ShownThing& thing = things.emplace_back();
                thing.kind = item->kind;
                thing.symbolKind = item->symbolKind;
                thing.symbol = item->symbol;
                thing.index = item->index;
                thing.a = item->a;
                thing.b = item->b;
                if (item->kind == PlannedItem::kPen)
                    thing.mode = of.route && item->source == &of.route->corridorPen ? 1 : 0;
                else if (item->kind == PlannedItem::kLabel)
                    thing.mode = static_cast<std::uint8_t>(item->symbolKind);
            }
        }
        // Collected from the last thing back; drawn from the first. A part of which only its
        // pens would show keeps nothing.
        if (std::all_of(things.begin(), things.end(),
                        [](const ShownThing& thing) { return thing.kind == PlannedItem::kPen; }))
            things.clear();
        marks.things.assign(things.rbegin(), things.rend());
        marks.parts.assign(parts.rbegin(), parts.rend());
    }

    // The symbol kind of point `index` of a part as it is now: the active waypoint blinks
    // without changing the plan (a symbol blinking covers the pixels it covers steady).
    int SymbolKind(const PlanPart& part, int index) const
    {
        const CWaypoint& w = part.route ? part.route->GetPointAt(index)->waypoint : *part.list->GetAt(index);
        const bool flash = w.active && w.flashOn && !chart_.IsPrinting();
        if (part.route)
            return flash ? BUOYS_ROUTE_POINT_FLASH : BUOYS_ROUTE_POINT;
        return flash ? BUOYS_WAYPOINT_FLASH : BUOYS_WAYPOINT;
    }

    // The label's pixels that show: from its picture, or drawn.
    void DrawLabel(QPainter& painter, const PlanPart& of, const ShownThing& label, const QRect& shown)
    {
        const QString text =
            label.mode == 0 ? Texts().LegText(*of.route, label.index)
                            : PointLabelText(label.mode, of.route ? of.route->GetPointAt(label.index)->waypoint
                                                                  : *of.list->GetAt(label.index));
        const QRect box(label.a, label.b);
        const QRect covered(box.topLeft(), box.size() + QSize(1, 1));
        if (!shown.isEmpty() && covered.left() >= 0 && covered.top() >= 0) {
            const LabelPicturePart picture = FindLabelPicturePart(
                target_, painter.renderHints(), text, {kRouteBoxLabel, tenths_, fill_, ink_, ink_}, covered.size(),
                shown.translated(-covered.topLeft()), [&](QPainter& on, const QPoint& origin) {
                    on.setFont(font_);
                    PaintBoxedText(on, QRect(origin, box.size()), text, fill_, ink_);
                });
            if (picture.picture) {
                painter.drawImage(shown.topLeft(), *picture.picture,
                                  QRect(shown.topLeft() - covered.topLeft() - picture.origin, shown.size()));
                return;
            }
        }
        painter.setFont(font_);
        PaintBoxedText(painter, box, text, fill_, ink_);
    }

    QImage& target_;
    IChartMapping& chart_;
    const CBuoys& buoys_;
    const std::vector<PlanPart> routes_;
    int symbolSize_;
    int tenths_;
    const QFont& font_;
    double em_;
    std::uint32_t fill_, ink_;
    std::vector<PlannedItem>& items_;
    std::vector<RouteMarks> ownMarks_;
    std::vector<RouteMarks>* marks_ = &ownMarks_;  // this drawing's, or a kept plan's
    KeptPlan* kept_ = nullptr;                        // the kept plan, on a window whose view is stamped
    Print blinking_;
    std::uint64_t looks_ = 0;
    std::size_t drawn_ = 0;
    std::int16_t reach_ = 2;
    std::optional<std::pair<tagXY, POINT>> last_;
    int result_ = 1;
};

void DrawArrivalCircle(QPainter& painter, const CWaypoint& w, const POINT& p, IChartMapping& chart)
{
    const RouteOptions& options = GetRouteOptions();
    const double radius = w.arrivalRadius * GetLatitudeMinuteLengthCached(&w.position.y);
    tagXY north = w.position;
    if (!RouteSpheroid().GetGreatCirclePosition(w.position.y, w.position.x, radius, 0.0, &north.y, &north.x))
        return;
    POINT q;
    if (!chart.GeoToScreen(north, q, false))
        return;
    const int r = std::abs(p.y - q.y);
    QPen pen(platform::qt::ToQColor(GetDisplayModeColour(options.arrivalRadiusColour)));
    pen.setWidth(std::max(options.arrivalRadiusThickness, 1));
    if (options.arrivalRadiusThickness == 1)
        pen.setStyle(platform::qt::ToQtPenStyle(options.arrivalRadiusLineStyle));
    pen = PrintLinePen(pen);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPoint(p.x, p.y), r, r);
    painter.restore();
}

}  // namespace

std::uint64_t RouteLabelsLaidOut() { return labelsLaidOut.load(); }

std::uint64_t RouteLayerPicturesReused() { return picturesReused.load(); }

void SetLegLabelHeadingSources(CMagVar* magVar, const CMagHdgDevnGraph* deviation)
{
    std::lock_guard lock(Sources().mutex);
    Sources().magVar = magVar;
    Sources().deviation = deviation;
}

LegLabelSettings::LegLabelSettings()
    : distanceUnit(GetDistanceUnit()), headingReference(GetHeadingType()),
      referenceText(GetHeadingReferenceText(headingReference, true))
{
    dayOfYear = GetLocalDayOfYear(&year);
    std::lock_guard lock(Sources().mutex);
    magVar = Sources().magVar;
    deviation = Sources().deviation;
}

std::string FormatLegLabel(const CRoute& route, int pointIndex)
{
    return FormatLegLabel(route, pointIndex, LegLabelSettings());
}

std::string FormatLegLabel(const CRoute& route, int pointIndex, const LegLabelSettings& settings)
{
    const RoutePointDef& start = *route.GetPointAt(pointIndex);
    const double heading = ConvertTrueHeadingOn(settings.headingReference, settings.dayOfYear, settings.year,
                                                &start.waypoint.position, settings.magVar, start.bearing,
                                                settings.deviation);
    return LegLabelText(start.legDistance, start.waypoint.position.y, heading, route.sailingMethod, settings);
}

int DrawWaypoint(QPainter& painter, const CWaypoint& w, IChartMapping& chart, int symbolSize, const CBuoys& buoys)
{
    POINT p;
    if (!w.display || !w.HasPosition() || !chart.GeoToScreen(w.position, p, true))
        return 1;
    const int kind = (w.active && w.flashOn && !chart.IsPrinting()) ? BUOYS_WAYPOINT_FLASH : BUOYS_WAYPOINT;
    const double scale = SymbolScaleOn(painter);
    buoys.Draw(painter, p, kind, w.symbol, symbolSize, scale);
    if (w.labelMode != 0)
        DrawPointLabel(painter, p, Scaled(buoys.WaypointLabelOffset(w.symbol, symbolSize), scale), w.labelMode, w);
    if (w.showArrivalCircle && w.arrivalRadius > 0)
        DrawArrivalCircle(painter, w, p, chart);
    return 1;
}

int DrawWaypointAsRoutePoint(QPainter& painter, const CWaypoint& w, IChartMapping& chart, int symbolSize,
                             const CBuoys& buoys)
{
    POINT p;
    if (!w.display || w.symbol == CWaypoint::kNoSymbol || !w.HasPosition() || !chart.GeoToScreen(w.position, p, true))
        return 1;
    const int kind = (w.active && w.flashOn && !chart.IsPrinting()) ? BUOYS_ROUTE_POINT_FLASH : BUOYS_ROUTE_POINT;
    const double scale = SymbolScaleOn(painter);
    buoys.Draw(painter, p, kind, w.symbol, symbolSize, scale);
    if (w.labelMode != 0)
        DrawPointLabel(painter, p, Scaled(buoys.AdjustSize(20, symbolSize), scale), w.labelMode, w);
    return 1;
}

int DrawWaypointList(QPainter& painter, const CWaypointList& list, IChartMapping& chart, const CBuoys& buoys)
{
    if (!list.display || list.GetCount() == 0)
        return 1;
    // On the chart window's image, as the routes are drawn: what labels drawn later cover
    // wholly is left out, and only the parts of labels that show are kept as pictures.
    if (QImage* target = LabelPictureTarget(painter)) {
        std::vector<PlanPart> parts;
        for (int first = 1; first <= list.GetCount(); first += RouteDrawingPlan::kWaypointsAPart)
            parts.push_back({nullptr, &list, first, std::min(list.GetCount(), first + RouteDrawingPlan::kWaypointsAPart - 1)});
        return RouteDrawingPlan(painter, *target, std::move(parts), chart, list.symbolSize, buoys, LegLabelSettings())
            .Draw(painter);
    }
    painter.save();
    int result = 1;
    for (int i = 1; result == 1 && i <= list.GetCount(); ++i)
        result = DrawWaypoint(painter, *list.GetAt(i), chart, list.symbolSize, buoys);
    painter.restore();
    return result;
}

void SetWaypointPrintScale(const IChartMapping& chart)
{
    const int s = std::max(static_cast<int>((chart.GetPrintScaleX() + chart.GetPrintScaleY()) * 0.5), 1);
    waypointPrintScale = s;
    SetRouteLabelSize(80 * s);
    SetPrintLineFactor((chart.GetPrintScaleX() + chart.GetPrintScaleY()) * 0.5);
}

void ResetWaypointPrintScale()
{
    waypointPrintScale = 1.0;
    SetRouteLabelSize(80);
    ResetPrintLineFactor();
}

int DrawWaypointListForPrint(QPainter& painter, CWaypointList& list, IChartMapping& chart, int labelOverride,
                             const CBuoys& buoys)
{
    if (!list.display || list.GetCount() == 0)
        return 1;
    for (int i = 1; i <= list.GetCount(); ++i) {
        CWaypoint& w = *list.GetAt(i);
        const int own = w.labelMode;
        if (labelOverride == 1)
            w.labelMode = 0;
        else if (labelOverride == 2)
            w.labelMode = 3;
        const int result = DrawWaypoint(painter, w, chart, list.symbolSize, buoys);
        w.labelMode = own;
        if (result != 1)
            return result;
    }
    return 1;
}

bool AppendLegLines(IChartMapping& chart, const tagXY& a, const tagXY& b, std::vector<SegmentPart>& pieces,
                    std::vector<QLine>& lines)
{
    pieces.clear();
    if (!chart.ClipLineToChart(a, b, pieces))
        return false;
    for (const SegmentPart& piece : pieces) {
        POINT p1, p2;
        if (chart.GeoToScreen(piece.first, p1, false) && chart.GeoToScreen(piece.second, p2, false))
            lines.emplace_back(p1.x, p1.y, p2.x, p2.y);
    }
    return true;
}

int DrawLeg(QPainter& painter, IChartMapping& chart, const tagXY& a, const tagXY& b)
{
    std::vector<SegmentPart> pieces;
    std::vector<QLine> lines;
    if (!AppendLegLines(chart, a, b, pieces, lines))
        return 0;
    for (const QLine& line : lines)
        painter.drawLine(line);
    return 1;
}

namespace {

int DrawPolyline(QPainter& painter, IChartMapping& chart, const std::vector<tagXY>& line)
{
    for (std::size_t k = 1; k < line.size(); ++k) {
        const int result = DrawLeg(painter, chart, line[k - 1], line[k]);
        if (result != 1)
            return result;
    }
    return 1;
}

void DrawLegLabels(QPainter& painter, const CRoute& route, IChartMapping& chart, const LegLabelSettings& settings)
{
    painter.save();
    for (int i = 1; i < route.GetPointCount(); ++i) {
        const tagXY& a = route.GetPointAt(i)->waypoint.position;
        const tagXY& b = route.GetPointAt(i + 1)->waypoint.position;
        if (a == b)
            continue;
        POINT middle;
        if (!chart.GeoToScreen({(a.x + b.x) * 0.5, (a.y + b.y) * 0.5}, middle, true))
            continue;
        DrawBoxedText(painter, QPoint(middle.x, middle.y), platform::qt::FromWindows1252(FormatLegLabel(route, i, settings)), 0,
                      true, 0xFFFFFF, 0x000000);
    }
    painter.restore();
}

// The route drawn thing by thing, as on a printer or a painter that cannot take label pictures.
int DrawRouteWith(QPainter& painter, CRoute& route, IChartMapping& chart, int symbolSize, const CBuoys& buoys,
                  const LegLabelSettings& legLabels)
{
    if (!route.display)
        return 1;
    painter.save();
    painter.setPen(ToQPen(route.routePen));
    painter.setBrush(Qt::NoBrush);
    int result = 1;
    if (route.GetPointCount() >= 2) {
        if (route.sailingMethod == 0) {
            if (route.greatCircleStale || route.greatCircleLegCount != route.GetPointCount() - 1)
                result = route.BuildGreatCirclePoints();
            for (std::size_t leg = 0; result == 1 && leg < route.greatCirclePoints.size(); ++leg)
                result = DrawPolyline(painter, chart, route.greatCirclePoints[leg].points);
        } else {
            for (int i = 1; result == 1 && i < route.GetPointCount(); ++i)
                result = DrawLeg(painter, chart, route.GetPointAt(i)->waypoint.position,
                                 route.GetPointAt(i + 1)->waypoint.position);
            if (result == 1 && route.showCorridor) {
                std::vector<tagXY> port, starboard;
                route.ComputeCorridor(port, starboard);
                painter.setPen(ToQPen(route.corridorPen));
                result = DrawPolyline(painter, chart, port);
                if (result == 1)
                    result = DrawPolyline(painter, chart, starboard);
                painter.setPen(ToQPen(route.routePen));
            }
        }
        if (result == 1 && route.showLegLabels)
            DrawLegLabels(painter, route, chart, legLabels);
    }
    painter.restore();
    if (result != 1)
        return result;
    const int labelOverride = GetRoutePointLabelOverride();
    painter.save();
    for (int i = 1; result == 1 && i <= route.GetPointCount(); ++i) {
        CWaypoint& w = route.GetPointAt(i)->waypoint;
        const int own = w.labelMode;
        if (labelOverride == 1)
            w.labelMode = 0;
        else if (labelOverride == 2)
            w.labelMode = 3;
        result = DrawWaypointAsRoutePoint(painter, w, chart, symbolSize, buoys);
        w.labelMode = own;
    }
    painter.restore();
    return result;
}

// The routes drawn from a plan of what shows when the painter's image takes label pictures.
int DrawRoutes(QPainter& painter, const std::vector<CRoute*>& routes, IChartMapping& chart, int symbolSize,
               const CBuoys& buoys, const LegLabelSettings& legLabels)
{
    if (QImage* target = LabelPictureTarget(painter))
    {
        std::vector<PlanPart> parts;
        parts.reserve(routes.size());
        for (CRoute* route : routes)
            parts.push_back({route, nullptr, 0, 0});
        return RouteDrawingPlan(painter, *target, std::move(parts), chart, symbolSize, buoys, legLabels).Draw(painter);
    }
    for (CRoute* route : routes) {
        const int result = DrawRouteWith(painter, *route, chart, symbolSize, buoys, legLabels);
        if (result != 1)
            return result;
    }
    return 1;
}

}  // namespace

int DrawRoute(QPainter& painter, CRoute& route, IChartMapping& chart, int symbolSize, const CBuoys& buoys)
{
    if (!route.display)
        return 1;
    return DrawRoute(painter, route, chart, symbolSize, buoys, LegLabelSettings());
}

int DrawRoute(QPainter& painter, CRoute& route, IChartMapping& chart, int symbolSize, const CBuoys& buoys,
              const LegLabelSettings& legLabels)
{
    if (!route.display)
        return 1;
    return DrawRoutes(painter, {&route}, chart, symbolSize, buoys, legLabels);
}

int DrawRouteList(QPainter& painter, CRouteList& list, IChartMapping& chart, const CBuoys& buoys)
{
    if (!list.display || list.GetCount() == 0)
        return 1;
    std::vector<CRoute*> routes;
    routes.reserve(static_cast<std::size_t>(list.GetCount()));
    for (int i = 1; i <= list.GetCount(); ++i)
        routes.push_back(list.GetAt(i));
    return DrawRoutes(painter, routes, chart, list.symbolSize, buoys, LegLabelSettings());
}

int DrawRouteListForPrint(QPainter& painter, CRouteList& list, IChartMapping& chart, int labelOverride,
                          const CBuoys& buoys)
{
    if (!list.display)
        return 1;
    SetRoutePointLabelOverride(labelOverride);
    const LegLabelSettings legLabels;
    int result = 1;
    for (int i = 1; result == 1 && i <= list.GetCount(); ++i) {
        CRoute& route = *list.GetAt(i);
        route.SetPrintScale(chart);
        result = DrawRouteWith(painter, route, chart, list.symbolSize, buoys, legLabels);
        route.ResetScreenScale();
    }
    SetRoutePointLabelOverride(0);
    return result;
}

void ConnectRouteLayers(CChartLayerTable& table, CRouteList& routes, const CWaypointList& waypoints,
                        const CBuoys& buoys)
{
    table.Connect(ChartLayer::Waypoints, [&waypoints, &buoys](ChartLayerPass& pass) {
        if (!pass.chart || !pass.painter)
            return 1;
        CGeoTiffChartMapping chart(*pass.chart);
        return DrawWaypointList(*pass.painter, waypoints, chart, buoys);
    });
    table.Connect(ChartLayer::Routes, [&routes, &buoys](ChartLayerPass& pass) {
        if (!pass.chart || !pass.painter)
            return 1;
        CGeoTiffChartMapping chart(*pass.chart);
        return DrawRouteList(*pass.painter, routes, chart, buoys);
    });
}
