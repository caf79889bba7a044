/*
 * Loads pictures that have a colour table and rewrites that table for the current display mode.
 * Loading keeps the table as day colours and counts the entries in use; dimming computes from
 * those day colours and leaves the pixel indexes alone. It therefore needs a successful load
 * first.
 */
#include "controls/DimmableBitmap.h"

#include "controls/BitmapResources.h"
#include "foundation/DisplayMode.h"
#include "platform/qt/Gdi.h"

#include <vector>

namespace {

// Colour-table entries as Windows colour values (0x00BBGGRR) and back; the alpha of a table
// entry is kept apart, as the colour rules know nothing of it.
std::uint32_t ToColourValue(QRgb rgb)
{
    return platform::qt::ToColorRef(QColor::fromRgb(rgb));
}

QRgb ToRgb(std::uint32_t colour, QRgb alphaFrom)
{
    QColor c = platform::qt::ToQColor(colour);
    c.setAlpha(qAlpha(alphaFrom));
    return c.rgba();
}

}  // namespace

bool LoadBitmapResource(DimmableBitmap& bitmap, int resourceId)
{
    return LoadDimmableBitmap(bitmap, LoadBitmapResourceImage(resourceId));
}

bool LoadDimmableBitmap(DimmableBitmap& bitmap, const QImage& image)
{
    // The record is reset first, so a refused image leaves no day colours from an earlier picture
    // and dimming it returns -1.
    bitmap = DimmableBitmap{};
    bitmap.image = image;
    const QImage::Format format = image.format();
    if (image.isNull() ||
        (format != QImage::Format_Mono && format != QImage::Format_MonoLSB && format != QImage::Format_Indexed8))
        return false;
    const QList<QRgb> table = image.colorTable();
    if (table.isEmpty())
        return false;
    bitmap.dayColours = table;
    std::vector<std::uint32_t> values;
    for (QRgb rgb : table)
        values.push_back(ToColourValue(rgb));
    // A 1-bit image asks for 2 entries whatever its table holds; an 8-bit image with a table of 16
    // asks for 16.
    const int asked = image.depth() == 1 ? 2 : static_cast<int>(table.size());
    bitmap.coloursInUse = CountColoursInUse(values, asked, static_cast<int>(table.size()));
    return true;
}

int DimBitmapForDisplayMode(DimmableBitmap& bitmap)
{
    if (bitmap.dayColours.isEmpty() || bitmap.image.colorCount() != bitmap.dayColours.size())
        return -1;
    std::vector<std::uint32_t> day, working;
    for (QRgb rgb : bitmap.dayColours)
        day.push_back(ToColourValue(rgb));
    // Starting from a copy of the day colours gives the working list the same length and indexes.
    working = day;
    DimColourTable(day, working, bitmap.coloursInUse, CurrentDisplayMode);
    QList<QRgb> table = bitmap.image.colorTable();
    // Entries from coloursInUse on keep what the image's table already holds.
    for (int i = 0; i < bitmap.coloursInUse && i < table.size(); ++i)
        table[i] = ToRgb(working[static_cast<std::size_t>(i)], bitmap.dayColours[i]);
    bitmap.image.setColorTable(table);
    return 1;
}
