/*
 * Fills a combo box with the standard palette and translates between entries, palette indexes and
 * colours. Entry positions equal palette indexes, so the current index can be used directly to
 * look up a colour. Both select calls fill the list first, so a caller need not do it.
 */
#include "controls/ColourPickerComboBox.h"

#include "foundation/DisplayMode.h"
#include "platform/qt/Gdi.h"
#include "platform/qt/Text1252.h"

#include <QBitmap>
#include <QPainter>

namespace {
// The cut is made before conversion, so this counts Windows-1252 bytes, one to a character.
constexpr int kMaxNameLength = 39;
}

CColourPickerComboBoxEx::CColourPickerComboBoxEx(QWidget* parent) : QComboBox(parent)
{
    setIconSize(QSize(kSwatchSize, kSwatchSize));
}

QPixmap CColourPickerComboBoxEx::MakeSwatch(std::uint32_t colour)
{
    QPixmap swatch(kSwatchSize, kSwatchSize);
    // White marks what will be transparent: whatever is still white at the end is masked out.
    swatch.fill(Qt::white);
    {
        // The inner block ends the painter before the mask is set, since a pixmap must not be
        // changed that way while it is being painted on.
        QPainter painter(&swatch);
        painter.setPen(Qt::black);
        // A one-pixel pen draws one pixel beyond the given width, so 13 covers pixels 1 to 14 of
        // 16; the fill below covers 2 to 13.
        painter.drawRect(1, 1, kSwatchSize - 3, kSwatchSize - 3);  // the square inset by 1
        painter.fillRect(2, 2, kSwatchSize - 4, kSwatchSize - 4, platform::qt::ToQColor(colour));
    }
    swatch.setMask(swatch.createMaskFromColor(Qt::white));
    return swatch;
}

void CColourPickerComboBoxEx::FillColours()
{
    // Any other count means a list that is empty or altered, which is rebuilt from the start. Qt
    // makes the first entry added to an empty combo box current, so filling also selects entry 0.
    if (count() == kStandardColourCount)
        return;
    clear();
    for (int i = 0; i < kStandardColourCount; ++i) {
        const std::string_view name = GetStandardColourName(i).substr(0, kMaxNameLength);
        addItem(QIcon(MakeSwatch(GetStandardColour(i))), platform::qt::FromWindows1252(name), i);
    }
}

int CColourPickerComboBoxEx::SelectIndex(int index)
{
    FillColours();
    // A refused index leaves the selection alone, but the list has been filled by now.
    if (index < 0 || index >= kStandardColourCount)
        return -1;
    setCurrentIndex(index);
    return index;
}

int CColourPickerComboBoxEx::SelectColour(std::uint32_t colour)
{
    FillColours();
    const int index = GetStandardColourIndex(colour);
    setCurrentIndex(index);
    return index;
}

std::uint32_t CColourPickerComboBoxEx::GetSelectedColour() const
{
    // GetStandardColour gives black for no selection (-1) or an index past the palette.
    return GetStandardColour(currentIndex());
}
