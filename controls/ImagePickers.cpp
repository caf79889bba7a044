/*
 * Fills three combo boxes with small drawn samples of area fills, vertex symbols and pen styles.
 * Each Fill gives Rebuild a function that draws one entry through Sample, and Rebuild replaces the
 * whole list with the resulting icons. The entry's index is the style number itself, except for
 * fills, whose value is the index minus 2. DrawVertexSymbol paints with the caller's painter and
 * also draws the symbol samples.
 */
#include "controls/ImagePickers.h"

#include "platform/qt/Gdi.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <functional>

namespace {

constexpr std::uint32_t kBlack = 0;

// A white sample of the given size drawn by `draw`, white transparent as the list shows it.
template <typename Draw>
QIcon Sample(int width, int height, Draw draw)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The painter has its own block because it must have ended before the image is converted.
        QPainter painter(&image);
        draw(painter);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // Anything drawn in pure white turns transparent as well, so a white fill shows the list
    // behind it.
    pixmap.setMask(pixmap.createMaskFromColor(Qt::white, Qt::MaskInColor));
    return QIcon(pixmap);
}

// Rebuilds a picker's entries with their samples, keeping its selection.
void Rebuild(QComboBox& box, const char* const* names, int count, const std::function<QIcon(int)>& sample,
             QSize iconSize, bool keepSelection)
{
    // Read before clear(), which loses it; -1 when nothing was selected.
    const int selected = box.currentIndex();
    box.clear();
    box.setIconSize(iconSize);
    for (int i = 0; i < count; ++i)
        box.addItem(sample(i), QString::fromLatin1(names[i]));
    // Adding to an empty combo box makes the first entry current, so "nothing selected" has to be
    // set explicitly.
    box.setCurrentIndex(keepSelection ? selected : -1);
}

}  // namespace

int DrawVertexSymbol(QPainter* painter, const QPoint& centre, std::uint32_t colour, int size, int symbol,
                     int lineWidth)
{
    if (!painter || !painter->isActive())
        return -10;
    // Size 13 gives a half-size of 6; sizes up to 7 all give 3.
    const int h = std::max(size / 2, 3);
    const int x = centre.x();
    const int y = centre.y();
    const QColor c = platform::qt::ToQColor(colour);
    painter->save();
    painter->setBrush(QBrush(c));
    QPen pen(c);
    // A cross has no area to fill, so its strokes are four times as wide, and flat caps end them
    // at the half-size.
    if (symbol == 1) {
        pen.setWidth(4 * lineWidth);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
    } else {
        pen.setWidth(lineWidth);
    }
    painter->setPen(pen);
    switch (symbol) {
    case 1:
        painter->drawLine(x, y - h, x, y + h);
        painter->drawLine(x - h, y, x + h, y);
        break;
    case 2:
        // Both corner points belong to the rectangle: centre 8 and half-size 6 cover pixels 2 to
        // 13.
        painter->drawRect(QRect(QPoint(x - h, y - h), QPoint(x + h - 1, y + h - 1)));
        break;
    case 3:
        painter->drawEllipse(QRect(QPoint(x - h, y - h), QPoint(x + h - 1, y + h - 1)));
        break;
    case 4:
        painter->drawPolygon(QPolygon({QPoint(x, y - h), QPoint(x + h, y + h), QPoint(x - h, y + h), QPoint(x, y - h)}));
        break;
    case 5:
        painter->drawPolygon(QPolygon({QPoint(x, y - h), QPoint(x + h, y), QPoint(x, y + h), QPoint(x - h, y), QPoint(x, y - h)}));
        break;
    default:
        break;
    }
    painter->restore();
    return 1;
}

void CFillComboBoxEx::Fill(std::uint32_t colour)
{
    static const char* const kNames[] = {"None", "Solid", "Horizontal", "Vertical", "Up Diagonal", "Down Diagonal",
                                         "Horizontal Cross", "Vertical Cross"};
    Rebuild(*this, kNames, 8, [colour](int i) {
        return Sample(16, 16, [&](QPainter& p) {
            p.setPen(Qt::black);
            p.drawRect(1, 1, 13, 13);
            // Exactly the area within the frame, which runs along pixels 1 and 14.
            const QRect inside(2, 2, 12, 12);
            if (i == 0)
                p.fillRect(inside, Qt::white);
            else if (i == 1)
                p.fillRect(inside, platform::qt::ToQColor(colour));
            else
                p.fillRect(inside, platform::qt::ToHatchBrush(i - 2, colour));
        });
    }, QSize(16, 16), true);
}

int CFillComboBoxEx::SetFillStyle(int fill)
{
    if (count() == 0)
        Fill(kBlack);
    // Fill -2 selects entry 0 and fill 3 entry 5; a value outside the list selects nothing and
    // gives -3.
    setCurrentIndex(fill + 2);
    return currentIndex() - 2;
}

void CVertexSymbolComboEx::Fill(std::uint32_t colour)
{
    static const char* const kNames[] = {"None", "Cross", "Square", "Circle", "Triangle", "Diamond"};
    Rebuild(*this, kNames, 6, [colour](int i) {
        return Sample(16, 16, [&](QPainter& p) { DrawVertexSymbol(&p, QPoint(8, 8), colour, 13, i, 1); });
    }, QSize(16, 16), false);
}

void CLineStyleComboBoxEx::Fill()
{
    static const char* const kNames[] = {"Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot"};
    Rebuild(*this, kNames, 5, [this](int i) {
        return Sample(32, 16, [&](QPainter& p) {
            p.setPen(platform::qt::ToQPen(i, penWidth, penColour));
            p.drawLine(0, 8, 32, 8);
        });
    }, QSize(32, 16), true);
}

void CLineStyleComboBoxEx::SelectStyle(int style)
{
    penStyle = static_cast<std::uint16_t>(style);
    Fill();
    // Fill puts the old selection back, so the new one can only be set after it.
    setCurrentIndex(style);
}

int CLineStyleComboBoxEx::GetStyle()
{
    const int index = currentIndex();
    // With nothing selected the stored style becomes 0, while the caller still gets -1.
    penStyle = static_cast<std::uint16_t>(std::max(index, 0));
    return index;
}

void CLineStyleComboBoxEx::SetColour(std::uint32_t colour)
{
    penColour = colour;
    Fill();
}
