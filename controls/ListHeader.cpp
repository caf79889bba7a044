#include "controls/ListHeader.h"

#include "platform/qt/Gdi.h"

#include <QApplication>
#include <QPainter>

CMyHeaderCtrl::CMyHeaderCtrl(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setHighlightSections(false);
    setSectionsClickable(true);
    setDefaultAlignment(Qt::AlignCenter);
}

void CMyHeaderCtrl::SetColours(std::uint32_t background, std::uint32_t text)
{
    backgroundColour = background;
    textColour = text;
    viewport()->update();
}

void CMyHeaderCtrl::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    painter->save();
    const QColor background = platform::qt::ToQColor(backgroundColour);
    const QColor text = platform::qt::ToQColor(textColour);
    painter->fillRect(rect, background);
    // A raised edge on the right and at the bottom keeps the columns apart.
    painter->setPen(background.darker(160));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->setPen(background.lighter(140));
    painter->drawLine(rect.topLeft(), rect.bottomLeft());
    painter->drawLine(rect.topLeft(), rect.topRight());
    // The titles are drawn in the application's interface font; the header's own font only
    // sizes its height.
    painter->setFont(QApplication::font());
    painter->setPen(text);
    const QString title = model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
    painter->drawText(rect.adjusted(2, 1, -2, -1), Qt::AlignCenter, title.left(255));
    painter->restore();
}
