/*
 * Draws the chart symbols and supplies the widgets that pick them. A symbol number indexes a table
 * giving its name, shape and colours; the shape becomes a path about the origin, which is then
 * painted at the wanted size. Window drawing goes through a cache of ready pictures, while printed
 * or scaled drawing paints the shapes directly so that they stay sharp. The pickers, the button
 * and the label use the same table and pictures, so a symbol looks and is named alike everywhere.
 */
#include "outside/buoys/Buoys.h"

#include <QAction>
#include <QMenu>
#include <QPaintEngine>
#include <QPainter>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "foundation/DisplayMode.h"
#include "foundation/RegisteredMessages.h"
#include "platform/qt/Gdi.h"
#include "platform/qt/MessagePosting.h"

namespace {

enum class Shape { Circle, Square, Triangle, Diamond, Cross, Saltire, Can, Cone, Pillar, Spar, Star, Flag, Anchor, Dot };

// One row of the symbol table. Line shapes and the flag use `fill` as their pen colour and have no
// use for `band`.
struct SymbolDef {
    const char* name;
    Shape shape;
    std::uint32_t fill;    // Windows colour value
    std::uint32_t band;    // second colour (a band across the middle), or the fill again
};

// Windows colour values keep red in the low byte: kOrange, 0x0080FF, is red 255, green 128, blue
// 0.
constexpr std::uint32_t kRed = 0x0000FF, kGreen = 0x00A000, kYellow = 0x00FFFF, kBlack = 0x000000,
                        kWhite = 0xFFFFFF, kBlue = 0xFF0000, kOrange = 0x0080FF, kMagenta = 0xFF00FF;

// The position in the table is the symbol number that buoy records store, so reordering rows would
// change the symbols of existing data. Row 8, "Waypoint", is a magenta circle with a white band.
constexpr std::array<SymbolDef, 32> kSymbols{{
    {"Dot", Shape::Dot, kBlack, kBlack},
    {"Circle", Shape::Circle, kWhite, kWhite},
    {"Square", Shape::Square, kWhite, kWhite},
    {"Triangle", Shape::Triangle, kWhite, kWhite},
    {"Diamond", Shape::Diamond, kWhite, kWhite},
    {"Cross", Shape::Cross, kBlack, kBlack},
    {"Saltire", Shape::Saltire, kBlack, kBlack},
    {"Red Circle", Shape::Circle, kRed, kRed},
    {"Waypoint", Shape::Circle, kMagenta, kWhite},
    {"Green Circle", Shape::Circle, kGreen, kGreen},
    {"Yellow Circle", Shape::Circle, kYellow, kYellow},
    {"Blue Square", Shape::Square, kBlue, kBlue},
    {"Port Can", Shape::Can, kRed, kRed},
    {"Starboard Cone", Shape::Cone, kGreen, kGreen},
    {"Preferred Channel to Port", Shape::Cone, kGreen, kRed},
    {"Preferred Channel to Starboard", Shape::Can, kRed, kGreen},
    {"North Cardinal", Shape::Pillar, kBlack, kYellow},
    {"East Cardinal", Shape::Pillar, kBlack, kYellow},
    {"South Cardinal", Shape::Pillar, kYellow, kBlack},
    {"West Cardinal", Shape::Pillar, kYellow, kBlack},
    {"Isolated Danger", Shape::Pillar, kBlack, kRed},
    {"Safe Water", Shape::Pillar, kRed, kWhite},
    {"Special Mark", Shape::Pillar, kYellow, kYellow},
    {"Spar", Shape::Spar, kBlack, kBlack},
    {"Mooring", Shape::Circle, kYellow, kBlack},
    {"Star", Shape::Star, kYellow, kYellow},
    {"Flag", Shape::Flag, kRed, kRed},
    {"Anchorage", Shape::Anchor, kBlack, kBlack},
    {"Orange Diamond", Shape::Diamond, kOrange, kOrange},
    {"Red Triangle", Shape::Triangle, kRed, kRed},
    {"Green Square", Shape::Square, kGreen, kGreen},
    {"Black Triangle", Shape::Triangle, kBlack, kBlack},
}};

// Half the symbol's width in pixels for sizes 0 to 4; the normal size 2 gives a symbol 16 pixels
// wide.
constexpr std::array<int, 5> kHalfSizes{4, 6, 8, 10, 12};

// Passes each colour through the display mode first, so symbols follow the mode in force when they
// are painted.
QColor Colour(std::uint32_t value) { return platform::qt::ToQColor(GetDisplayModeColour(value)); }

// Builds the outline about (0, 0) with y growing downwards, so -h is the top. The switch has no
// default: a new shape needs its own case here, or it yields an empty path.
QPainterPath ShapePath(Shape shape, double h)
{
    QPainterPath path;
    switch (shape) {
    case Shape::Dot:
        path.addEllipse(QPointF(0, 0), h * 0.4, h * 0.4);
        break;
    case Shape::Circle:
        path.addEllipse(QPointF(0, 0), h, h);
        break;
    case Shape::Square:
    case Shape::Can:
        path.addRect(QRectF(-h, -h, 2 * h, 2 * h));
        break;
    case Shape::Triangle:
    case Shape::Cone:
        path.moveTo(0, -h);
        path.lineTo(h, h);
        path.lineTo(-h, h);
        path.closeSubpath();
        break;
    case Shape::Diamond:
        path.moveTo(0, -h);
        path.lineTo(h, 0);
        path.lineTo(0, h);
        path.lineTo(-h, 0);
        path.closeSubpath();
        break;
    case Shape::Pillar:
        path.addRect(QRectF(-h * 0.5, -h, h, 2 * h));
        break;
    case Shape::Spar:
        path.addRect(QRectF(-h * 0.2, -h, h * 0.4, 2 * h));
        break;
    case Shape::Star:
        // Ten corners 36 degrees apart alternate between the tips at radius h and the notches at
        // 0.45h; the quarter turn taken off puts the first tip at the top.
        for (int i = 0; i < 10; ++i) {
            const double r = (i % 2) ? h * 0.45 : h;
            const double a = i * M_PI / 5 - M_PI / 2;
            const QPointF p(r * std::cos(a), r * std::sin(a));
            if (i == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        path.closeSubpath();
        break;
    case Shape::Flag:
        // An open path: up the pole, out to the tip, and back to the pole at half height.
        path.moveTo(-h * 0.6, h);
        path.lineTo(-h * 0.6, -h);
        path.lineTo(h, -h * 0.5);
        path.lineTo(-h * 0.6, 0);
        break;
    case Shape::Cross:
        path.moveTo(-h, 0);
        path.lineTo(h, 0);
        path.moveTo(0, -h);
        path.lineTo(0, h);
        break;
    case Shape::Saltire:
        path.moveTo(-h, -h);
        path.lineTo(h, h);
        path.moveTo(-h, h);
        path.lineTo(h, -h);
        break;
    case Shape::Anchor:
        path.moveTo(0, -h);
        path.lineTo(0, h);
        path.moveTo(-h * 0.6, -h * 0.5);
        path.lineTo(h * 0.6, -h * 0.5);
        path.moveTo(-h, h * 0.3);
        // The control point lies below the symbol but the curve does not reach it: its lowest
        // point is 0.95h, inside the symbol's square.
        path.quadTo(0, h * 1.6, h, h * 0.3);
        break;
    }
    return path;
}

// Shapes that are strokes without an area. Filling them would close the anchor's arc into a solid
// patch.
bool IsLineShape(Shape s) { return s == Shape::Cross || s == Shape::Saltire || s == Shape::Anchor; }

}  // namespace

// Sizes off the scale take the nearest: -1 gives 4 pixels and 9 gives 12.
int CBuoys::HalfSize(int size) const { return kHalfSizes[static_cast<std::size_t>(std::clamp(size, 0, 4))]; }

int CBuoys::WaypointLabelOffset(int symbol, int size) const
{
    const int half = HalfSize(size);
    // No symbol is drawn for such a number, so only the 4-pixel gap remains. Otherwise the gap is
    // added to the half width, 12 pixels at size 2.
    if (symbol < 0 || symbol >= kSymbolCount)
        return 4;
    return half + 4;
}

int CBuoys::AdjustSize(int pixels, int size) const
{
    // For example, 10 pixels become 5 at size 0 (10 * 4 / 8) and 15 at size 4 (10 * 12 / 8).
    return static_cast<int>(std::lround(pixels * HalfSize(size) / static_cast<double>(HalfSize(2))));
}

std::string CBuoys::SymbolName(int symbol)
{
    if (symbol < 0 || symbol >= kSymbolCount)
        return {};
    return kSymbols[static_cast<std::size_t>(symbol)].name;
}

// Pictures already made, by the key built in Draw. Entries are added and not removed, so each mode
// used leaves its own set in memory. The mutex guards the map because Draw is const and may still
// add to it.
struct CBuoys::Cache {
    std::mutex mutex;
    std::unordered_map<std::uint64_t, QPixmap> pictures;
};

CBuoys::CBuoys() : cache_(std::make_unique<Cache>()) {}
// Defined here, after Cache, because the unique_ptr needs the complete type to delete it.
CBuoys::~CBuoys() = default;

void CBuoys::Draw(QPainter& painter, const POINT& centre, int kind, int symbol, int size, double scale) const
{
    // A printer's page: a printer, or a PDF writer (whose device type is unknown).
    const QPaintEngine* engine = painter.paintEngine();
    const bool page =
        engine && (engine->type() == QPaintEngine::Pdf || painter.device()->devType() == QInternal::Printer);
    if (page || scale != 1.0) {
        // Drawn in screen pixels about the centre, scaled to the page's.
        painter.save();
        // Translation comes before scaling, so the centre stays in device pixels and only the
        // symbol grows: at scale 4 a half width of 8 covers 32 device pixels.
        painter.translate(centre.x, centre.y);
        painter.scale(scale, scale);
        if (kind == BUOYS_MAN_OVERBOARD)
            DrawManOverboard(painter, POINT{0, 0}, symbol == 1, size);
        else
            DrawShapes(painter, POINT{0, 0}, kind, symbol, size);
        painter.restore();
        return;
    }
    // Handled ahead of the range check because here `symbol` is the lit flag, not a table index.
    if (kind == BUOYS_MAN_OVERBOARD) {
        DrawManOverboard(painter, centre, symbol == 1, size);
        return;
    }
    if (symbol < 0 || symbol >= kSymbolCount)
        return;
    // Clamped before the key is made, so that size 9 shares the picture of size 4 and the size
    // stays within its own byte.
    size = std::clamp(size, 0, 4);
    // The mode's rendering of white stands for the display mode in the upper half; below it come
    // kind, symbol and size, a byte each. A waypoint (14) with symbol 3 at size 2 gives 0x0E0302
    // there.
    const std::uint64_t key = (static_cast<std::uint64_t>(GetDisplayModeColour(0xFFFFFF)) << 32) |
                              (static_cast<std::uint64_t>(kind & 0xFF) << 16) |
                              (static_cast<std::uint64_t>(symbol) << 8) | static_cast<std::uint64_t>(size);
    QPixmap picture;
    {
        // The lock covers lookup, drawing and insertion, so a picture is made once. SymbolImage
        // must therefore not call Draw, which would lock again. The pixmap copy shares its data,
        // and painting happens after the lock is released.
        std::lock_guard lock(cache_->mutex);
        auto found = cache_->pictures.find(key);
        if (found == cache_->pictures.end())
            found = cache_->pictures.emplace(key, SymbolImage(symbol, kind, size)).first;
        picture = found->second;
    }
    painter.drawPixmap(centre.x - picture.width() / 2, centre.y - picture.height() / 2, picture);
}

void CBuoys::DrawShapes(QPainter& painter, const POINT& centre, int kind, int symbol, int size) const
{
    // Checked again because the page branch of Draw and SymbolImage arrive here with an unchecked
    // number.
    if (symbol < 0 || symbol >= kSymbolCount)
        return;
    const SymbolDef& def = kSymbols[static_cast<std::size_t>(symbol)];
    const bool routePoint = kind == BUOYS_ROUTE_POINT || kind == BUOYS_ROUTE_POINT_FLASH;
    const bool flash = kind == BUOYS_WAYPOINT_FLASH || kind == BUOYS_ROUTE_POINT_FLASH;
    double h = HalfSize(size);
    if (routePoint)
        h *= 0.75;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(centre.x, centre.y);
    const QPainterPath path = ShapePath(def.shape, h);
    const QColor outline = Colour(kBlack);
    if (IsLineShape(def.shape) || def.shape == Shape::Flag) {
        // The stroke grows with the symbol, 2 pixels at h = 8, but never falls below 1: the
        // smallest route point has h = 3, which would give 0.75.
        painter.setPen(QPen(flash ? Colour(kYellow) : Colour(def.fill), std::max(1.0, h / 4)));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    } else {
        painter.setPen(QPen(outline, 1));
        painter.setBrush(flash ? Colour(kYellow) : Colour(def.fill));
        painter.drawPath(path);
        if (def.band != def.fill && !flash) {
            // The band within the symbol, and within whatever clips the drawing (a printed
            // chart's coverage).
            painter.save();
            painter.setClipPath(path, Qt::IntersectClip);
            // The band is the middle third of the height, from -2 to 2 at h = 6. It also covers
            // part of the outline, so the path is drawn again afterwards, without a brush that
            // would hide the band.
            painter.fillRect(QRectF(-h, -h / 3, 2 * h, 2 * h / 3), Colour(def.band));
            painter.restore();
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
        }
    }
    if (flash) {
        // The bright half of the flashing: a ring around the symbol as well.
        painter.setPen(QPen(Colour(kRed), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(0, 0), h + 3, h + 3);
    }
    painter.restore();
}

QRect CBuoys::DrawnRect(const POINT& centre, int kind, int symbol, int size) const
{
    if (kind == BUOYS_MAN_OVERBOARD) {
        // The ring's radius and pen, with a pixel to spare for its antialiased edge.
        const int reach = static_cast<int>(std::ceil(HalfSize(size) * 1.5)) + 2;
        return QRect(centre.x - reach, centre.y - reach, 2 * reach + 1, 2 * reach + 1);
    }
    if (symbol < 0 || symbol >= kSymbolCount)
        return {};
    const int side = SymbolSide(size);
    // Must place the square exactly as Draw places the picture, or a redraw would miss pixels.
    return QRect(centre.x - side / 2, centre.y - side / 2, side, side);
}

int CBuoys::SymbolSide(int size) const
{
    // Four spare pixels on each side hold the flashing ring: at size 2 its radius is 8 + 3 and
    // half its pen adds 1, reaching 12, half of the 24-pixel side.
    return 2 * HalfSize(size) + 8;
}

QPixmap CBuoys::SymbolImage(int symbol, int kind, int size) const
{
    const int side = SymbolSide(size);
    QPixmap image(side, side);
    // A new pixmap's contents are undefined, so it is cleared first; a symbol outside the table
    // leaves the picture wholly transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    DrawShapes(painter, POINT{side / 2, side / 2}, kind, symbol, size);
    return image;
}

CBuoys& GetBuoys()
{
    // Built at the first call with default settings; LoadSettings has to be called for the stored
    // ones.
    static CBuoys buoys;
    return buoys;
}

CWaypointComboBoxEx::CWaypointComboBoxEx(QWidget* parent, int kind) : QComboBox(parent)
{
    // Each entry carries its symbol number as item data, which SetCurSel and GetCurSel use instead
    // of the row. The icons keep the colours of the display mode in force when the picker was
    // built.
    for (int s = 0; s < CBuoys::kSymbolCount; ++s)
        addItem(QIcon(GetBuoys().SymbolImage(s, kind)), QString::fromLatin1(CBuoys::SymbolName(s).c_str()), s);
}

void CWaypointComboBoxEx::SetCurSel(int symbol) { setCurrentIndex(findData(symbol)); }

int CWaypointComboBoxEx::GetCurSel() const
{
    const QVariant data = currentData();
    // Without a selection the data is invalid and toInt would give 0, which is a real symbol, the
    // Dot.
    return data.isValid() ? data.toInt() : -1;
}

CRouteWaypointComboBoxEx::CRouteWaypointComboBoxEx(QWidget* parent) : CWaypointComboBoxEx(parent, BUOYS_ROUTE_POINT) {}

CWaypointSymbolButton::CWaypointSymbolButton(QWidget* parent) : QToolButton(parent)
{
    auto* menu = new QMenu(this);
    for (int s = 0; s < CBuoys::kSymbolCount; ++s) {
        QAction* action = menu->addAction(QIcon(GetBuoys().SymbolImage(s)),
                                          QString::fromLatin1(CBuoys::SymbolName(s).c_str()));
        // `s` is captured by value, since the loop variable is gone by the time an entry is
        // picked.
        connect(action, &QAction::triggered, this, [this, s] { Pick(s); });
    }
    setMenu(menu);
    setPopupMode(QToolButton::InstantPopup);
}

// Only changes what is shown and posts nothing, so a page can set the symbol without being told of
// a pick. The icon size matches the picture, so it is not shrunk.
void CWaypointSymbolButton::SetImage(int symbol)
{
    symbol_ = symbol;
    setIcon(QIcon(GetBuoys().SymbolImage(symbol)));
    setIconSize(GetBuoys().SymbolImage(symbol).size());
}

void CWaypointSymbolButton::Pick(int symbol)
{
    // The symbol is set before the message is posted, so GetImage already gives the new one when
    // the parent handles it.
    SetImage(symbol);
    if (parent())
        platform::qt::PostRegisteredMessage(parent(), UM_CLICKED, static_cast<std::uintptr_t>(symbol));
}

CWaypointSymbolLabel::CWaypointSymbolLabel(QWidget* parent) : QLabel(parent) {}

// A number outside the set has an empty name and so clears the label.
void CWaypointSymbolLabel::Set(int symbol) { setText(QString::fromLatin1(CBuoys::SymbolName(symbol).c_str())); }

QBrush CWaypointSymbolLabel::CtlColor() const { return QBrush(palette().color(QPalette::Window)); }
