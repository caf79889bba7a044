/*
 * Paints the tick and the cross in code, so no image files are needed. Both are drawn once, when
 * the list is constructed, and GetIcon hands out copies.
 */
#include "outside/gridlane/NoYesImageList.h"

#include <QPainter>
#include <QPixmap>

namespace {

// The coordinates in Draw are pixels within this square; changing the size alone does not scale
// the strokes.
constexpr int kSize = 16;

QIcon Draw(bool yes)
{
    QPixmap pixmap(kSize, kSize);
    // A new pixmap's contents are undefined until filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (yes) {
        painter.setPen(QPen(QColor(0, 128, 0), 2.5));
        painter.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    } else {
        painter.setPen(QPen(QColor(192, 0, 0), 2.5));
        painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        painter.drawLine(QPointF(12, 4), QPointF(4, 12));
    }
    return QIcon(pixmap);
}

}  // namespace

CNoYesImageList::CNoYesImageList() : no_(Draw(false)), yes_(Draw(true)) {}

QIcon CNoYesImageList::GetIcon(int index) const
{
    switch (index) {
    case 0:
        return no_;
    case 1:
        return yes_;
    default:
        return {};
    }
}
