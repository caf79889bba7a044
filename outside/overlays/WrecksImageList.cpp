/*
 * Draws the small icons of wreck records with QPainter and maps record values to positions in one
 * icon list. The constructor lays down 16 fixed icons in an order that must match the index
 * constants of the class; GetStatus and GetCaution then only compute an index. GetCountryCode is
 * the one method that adds icons later: it draws a plate the first time a code is seen and
 * remembers its index.
 */
#include "outside/overlays/WrecksImageList.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor kChartMagenta(192, 0, 192);

// Common frame of the icons: makes a square pixmap, lets draw paint on it and wraps the result.
// draw runs before the return, so the lambdas may capture the caller's locals by reference.
QIcon Drawn(int size, const std::function<void(QPainter&, int)>& draw)
{
    QPixmap pixmap(size, size);
    // A new QPixmap has undefined content, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, size);
    return QIcon(pixmap);
}

QIcon Plate(int size, const QColor& fill, const QString& text)
{
    return Drawn(size, [&](QPainter& p, int s) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(fill);
        // Half a pixel stays free at the left and right so that the one-pixel border is not cut
        // off. At size 16 the plate is 15 wide and 10.2 high and starts 2.9 from the top.
        p.drawRect(QRectF(0.5, s * 0.15 + 0.5, s - 1.0, s * 0.7 - 1.0));
        QFont font = p.font();
        // Nine sixteenths of the size, but at least 6: size 16 gives 9 pixels, while size 8 would
        // give 4 and is raised to 6.
        font.setPixelSize(std::max(6, s * 9 / 16));
        font.setBold(true);
        p.setFont(font);
        // Dark plates get white text: the green (0, 170, 0) has lightness 85. The light grey (200,
        // 200, 200) has 200 and gets black.
        p.setPen(fill.lightness() < 128 ? Qt::white : Qt::black);
        p.drawText(QRect(0, 0, s, s), Qt::AlignCenter, text);
    });
}

// Chart-style wreck: a hull line crossed by masts.
QIcon WreckIcon(int size)
{
    return Drawn(size, [](QPainter& p, int s) {
        p.setPen(QPen(kChartMagenta, std::max(1.0, s / 10.0)));
        const double y = s / 2.0;
        p.drawLine(QPointF(1, y), QPointF(s - 1, y));
        // At size 16 the masts stand at 4.8, 8 and 11.2 and run from 3.2 to 12.8.
        for (double x : {s * 0.3, s * 0.5, s * 0.7})
            p.drawLine(QPointF(x, y - s * 0.3), QPointF(x, y + s * 0.3));
    });
}

// Obstruction: a dotted circle.
QIcon ObstructionIcon(int size)
{
    return Drawn(size, [](QPainter& p, int s) {
        QPen pen(kChartMagenta, std::max(1.0, s / 10.0));
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        // The inset leaves room for the pen, which reaches half its width beyond the ellipse: 0.8
        // at size 16.
        p.drawEllipse(QRectF(1.5, 1.5, s - 3.0, s - 3.0));
    });
}

// Warning triangles from green (non-dangerous) to red (dangerous), numbered by category.
QIcon CautionIcon(int size, int category)
{
    static const QColor colours[] = {{0, 160, 0}, {220, 0, 0}, {230, 150, 0}, {230, 110, 0}, {200, 60, 0}};
    // category must be 1 to 5 to stay within the five colours; the constructor's loop passes just
    // these.
    const QColor fill = colours[category - 1];
    return Drawn(size, [&](QPainter& p, int s) {
        QPainterPath triangle;
        triangle.moveTo(s / 2.0, 0.5);
        triangle.lineTo(s - 0.5, s - 0.5);
        triangle.lineTo(0.5, s - 0.5);
        triangle.closeSubpath();
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(fill);
        p.drawPath(triangle);
        QFont font = p.font();
        font.setPixelSize(std::max(6, s / 2));
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        // The text box leaves out the top quarter, where the triangle is narrow; at size 16 it
        // starts at 4 and is 12 high.
        p.drawText(QRect(0, s / 4, s, s * 3 / 4), Qt::AlignCenter, QString::number(category));
    });
}

}  // namespace

CWrecksImageList::CWrecksImageList(int size) : size_(size)
{
    // These two take indices 0 and 1, the nine states 2 to 10 and the five categories 11 to 15, so
    // 16 is free for the first country. An icon added or moved here needs the constants changed
    // too.
    images_.push_back(WreckIcon(size));
    images_.push_back(ObstructionIcon(size));
    // States 1 to 9: "Dead", "Removed", "Live", "Existence doubtful", "Lifted", "Historic",
    // "Not Fully Surveyed", "Unknown", "Temporary".
    static const struct { QColor colour; const char* letter; } states[] = {
        {{128, 128, 128}, "D"}, {{200, 200, 200}, "R"}, {{0, 170, 0}, "L"},   {{255, 220, 0}, "?"}, {{160, 200, 255}, "F"},
        {{150, 90, 40}, "H"},   {{255, 160, 60}, "N"},  {{255, 255, 255}, "U"}, {{0, 120, 255}, "T"},
    };
    for (const auto& state : states)
        images_.push_back(Plate(size, state.colour, QString::fromLatin1(state.letter)));
    for (int category = 1; category <= 5; ++category)
        images_.push_back(CautionIcon(size, category));
}

// Letters are folded by ASCII range, so "fr" and "FR" share one icon. Anything but two letters
// gives -1 and adds nothing to the list.
int CWrecksImageList::GetCountryCode(WreckDataDef data)
{
    std::string code = data.CountryCode();
    for (char& c : code)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    if (code.size() != 2 || !(code[0] >= 'A' && code[0] <= 'Z') || !(code[1] >= 'A' && code[1] <= 'Z'))
        return -1;
    if (auto found = countries_.find(code); found != countries_.end())
        return found->second;
    // The size before push_back is the index of the new icon. Indices follow the order of first
    // request, so a code may have another index in another object; within one object it stays, as
    // no icon is removed.
    const int index = static_cast<int>(images_.size());
    images_.push_back(Plate(size_, QColor(255, 255, 231), QString::fromLatin1(code.c_str())));
    countries_.emplace(code, index);
    return index;
}

int CWrecksImageList::GetStatus(WreckDataDef data)
{
    const int state = data.State();
    // State 5 gives 2 + 5 - 1 = 6.
    return state >= 1 && state <= 9 ? kFirstStatus + state - 1 : -1;
}

int CWrecksImageList::GetCaution(WreckDataDef data)
{
    const int category = data.WreckCategory();
    // Category 5 gives 11 + 5 - 1 = 15; category 0, an obstruction, gives -1.
    return category >= 1 && category <= 5 ? kFirstCaution + category - 1 : -1;
}
