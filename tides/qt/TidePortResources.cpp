/*
 * Keeps the images, pen and font of the tide-port markers, made and dropped as CTidePort calls
 * through the ITidePortResources interface. The one shared set registers itself on the first call
 * of TidePortResources(). If the strip resource comes back null, a strip drawn in code replaces
 * it; the other bitmap has no substitute. The pen's colour is worked out only when the pen is
 * made, so a new display mode shows after it is made again.
 */
#include "tides/qt/TidePortResources.h"

#include "controls/BitmapResources.h"
#include "foundation/DisplayMode.h"
#include "platform/qt/Gdi.h"

#include <QPainter>

void CTidePortResources::LoadBitmaps()
{
    iconStrip_ = LoadBitmapResourceImage(kTidePortIconStripResource);
    if (iconStrip_.isNull())
        iconStrip_ = DrawnTidePortIconStrip();
    bitmap_ = LoadBitmapResourceImage(kTidePortBitmapResource);
}

void CTidePortResources::ReleaseBitmaps()
{
    iconStrip_ = QImage();
    bitmap_ = QImage();
}

void CTidePortResources::CreatePenAndFont()
{
    pen_ = QPen(platform::qt::ToQColor(GetDisplayModeColour(0x0000FF)), 1, Qt::SolidLine);
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    font_ = font;
}

void CTidePortResources::DeletePenAndFont()
{
    pen_.reset();
    font_.reset();
}

CTidePortResources& TidePortResources()
{
    static CTidePortResources resources;
    // The comma expression registers the set as part of a static's initialisation, so it runs
    // once, after the object it points to exists.
    static const bool installed = (CTidePort::SetResources(&resources), true);
    (void)installed;
    return resources;
}

QImage DrawnTidePortIconStrip()
{
    const int s = kTidePortIconSize;
    QImage strip(2 * s, 2 * s, QImage::Format_RGB32);
    strip.fill(Qt::white);                                // masks: white is transparent
    QPainter painter(&strip);
    painter.fillRect(0, 0, 2 * s, s, Qt::black);          // images: black outside the symbols
    const QColor dark(0, 0, 160), light(0, 96, 255);
    // Standard port: a filled disc.
    painter.setPen(QPen(dark, 1));
    painter.setBrush(dark);
    painter.drawEllipse(QRect(2, 2, s - 5, s - 5));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRect(2, s + 2, s - 5, s - 5));   // its mask
    // Secondary port: a ring two pixels wide.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(light, 2));
    painter.drawEllipse(QRect(s + 3, 3, s - 7, s - 7));
    painter.setPen(QPen(Qt::black, 2));
    painter.drawEllipse(QRect(s + 3, s + 3, s - 7, s - 7));
    return strip;
}
