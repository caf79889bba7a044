#include "controls/MyFont.h"

#include <QFontMetrics>
#include <QPainter>

std::optional<QFont> CMyFont::Resize(QPainter& painter, int height, int width)
{
    if (!created_)
        return std::nullopt;
    if (width == 0) {
        font_.setPointSizeF(height / 10.0);
        font_.setStretch(QFont::AnyStretch);
        width_ = 0;
    } else if (height != font_.pixelSize() || width != width_) {
        font_.setPixelSize(std::max(height, 1));
        font_.setStretch(QFont::AnyStretch);
        // Qt sizes a font by its height; the width comes from stretching the face so that its
        // average character is `width` pixels wide.
        const int natural = QFontMetrics(font_).averageCharWidth();
        if (natural > 0)
            font_.setStretch(std::clamp(100 * width / natural, 1, 4000));
        width_ = width;
    }
    const QFont previous = painter.font();
    painter.setFont(font_);
    return previous;
}
