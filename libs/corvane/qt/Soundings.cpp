/*
 * Draws a depth as two texts side by side, measuring both first so that the pair is centred on the
 * given pixel. The painter's state is saved and restored around it.
 */
#include "libs/corvane/qt/Soundings.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace corvane {

CSoundings::CSoundings()
{
    m_largeFont = QFont(QStringLiteral("Arial"));
    m_largeFont.setPointSize(10);
    m_smallFont = QFont(QStringLiteral("Arial"));
    m_smallFont.setPointSize(7);
}

CSoundings::~CSoundings() = default;

void CSoundings::DrawSounding(QPainter& painter, int x, int y, double depth) const
{
    painter.save();
    const double size = std::fabs(depth);
    const int whole = static_cast<int>(std::trunc(size));
    // Cut, not rounded: -12.37 has size 12.37, whole 12 and tenths trunc(123.7 - 120) = 3.
    const int tenths = static_cast<int>(std::trunc(size * 10.0 - whole * 10.0));
    const QString wholeText = QString::number(whole);
    const QString tenthsText = QString::number(tenths);
    // Measured for the painter's own device, so the widths fit its resolution.
    const QFontMetrics large(m_largeFont, painter.device());
    const QFontMetrics small(m_smallFont, painter.device());
    const int w1 = large.horizontalAdvance(wholeText);
    const int w2 = small.horizontalAdvance(tenthsText);
    const int h1 = large.height();
    const int x0 = x - (w1 + w2) / 2;
    const int y0 = y - h1 / 2;
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(QColor(0, 0, 0));
    painter.setFont(m_largeFont);
    painter.drawText(QRect(x0, y0, w1, h1), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, wholeText);
    painter.setFont(m_smallFont);
    // Shares the top edge of the large text, so the small digit stands raised.
    painter.drawText(QRect(x0 + w1, y0, w2, h1), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, tenthsText);
    // The sign was dropped above, so this line alone marks a negative depth.
    if (depth < 0.0) {
        painter.setPen(QPen(QColor(0, 0, 0), 1));
        painter.drawLine(x0, y + h1 / 2, x0 + w1 + w2, y + h1 / 2);
    }
    painter.restore();
}

}  // namespace corvane
