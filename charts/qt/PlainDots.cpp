#include "charts/qt/PlainDots.h"

#include "charts/qt/LabelPictures.h"

#include <QHash>

namespace {

constexpr int kMostRadius = 16;

struct DotKey {
    QRgb pen;
    QRgb brush;
    bool filled;
    int radius;
    bool operator==(const DotKey&) const = default;
};

size_t qHash(const DotKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.pen, key.brush, key.filled, key.radius);
}

QHash<DotKey, QImage>& Stamps()
{
    thread_local QHash<DotKey, QImage> stamps;
    return stamps;
}

// True when the painter's pen and brush give a dot of only opaque, wholly painted pixels.
bool PlainInk(const QPainter& painter)
{
    const QPen& pen = painter.pen();
    const QBrush& brush = painter.brush();
    return pen.style() == Qt::SolidLine && pen.widthF() <= 1.0 && pen.brush().style() == Qt::SolidPattern &&
           pen.color().alpha() == 255 &&
           (brush.style() == Qt::NoBrush || (brush.style() == Qt::SolidPattern && brush.color().alpha() == 255));
}

}  // namespace

PlainDots::PlainDots(QPainter& painter, int radius) : painter_(painter), radius_(radius)
{
    if (radius < 0 || radius > kMostRadius || !PlainInk(painter) || !(target_ = LabelPictureTarget(painter)))
        return;
    const QPen& pen = painter.pen();
    const QBrush& brush = painter.brush();
    const DotKey key{pen.color().rgba(), brush.color().rgba(), brush.style() != Qt::NoBrush, radius};
    QHash<DotKey, QImage>& stamps = Stamps();
    auto found = stamps.constFind(key);
    if (found == stamps.constEnd()) {
        if (stamps.size() >= 256) stamps.clear();
        const int centre = radius + 2;
        QImage stamp(2 * centre + 1, 2 * centre + 1, QImage::Format_ARGB32_Premultiplied);
        stamp.fill(Qt::transparent);
        {
            QPainter p(&stamp);
            p.setRenderHints(QPainter::RenderHints::fromInt(~0), false);
            p.setRenderHints(painter.renderHints() & ~QPainter::Antialiasing, true);
            p.setPen(pen);
            p.setBrush(brush);
            p.drawEllipse(QPoint(centre, centre), radius, radius);
        }
        found = stamps.insert(key, std::move(stamp));
    }
    stamp_ = *found;
}

void PlainDots::Draw(POINT at)
{
    if (stamp_.isNull()) {
        painter_.drawEllipse(QPoint(at.x, at.y), radius_, radius_);
        return;
    }
    if (drawn_ && at.x == last_.x && at.y == last_.y) return;
    drawn_ = true;
    last_ = at;
    const int centre = radius_ + 2;
    const QPoint corner(at.x - centre, at.y - centre);
    if (target_->rect().contains(QRect(corner, stamp_.size())))
        painter_.drawImage(corner, stamp_);
    else
        painter_.drawEllipse(QPoint(at.x, at.y), radius_, radius_);
}

void ForgetDotPictures()
{
    Stamps().clear();
}
