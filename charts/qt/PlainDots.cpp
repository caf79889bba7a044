#include "charts/qt/PlainDots.h"

#include "charts/qt/LabelPictures.h"

#include <QHash>

#include <algorithm>
#include <vector>

// The picture of one dot, and its painted pixels row by row: a run of `length` pixels from
// (dx, dy) of the picture's corner, whose values start at `first` in `pixels`. No runs when
// some pixel is neither painted over wholly nor left untouched: the painter copies the
// picture then.
struct DotStamp {
    explicit DotStamp(QImage picture) : image(std::move(picture))
    {
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width();) {
                if (qAlpha(row[x]) == 0) {
                    ++x;
                    continue;
                }
                Run run{x, y, 0, static_cast<int>(pixels.size())};
                for (; x < image.width() && qAlpha(row[x]) != 0; ++x, ++run.length) {
                    if (qAlpha(row[x]) != 255) {
                        runs.clear();
                        return;
                    }
                    pixels.push_back(row[x]);
                }
                runs.push_back(run);
            }
        }
    }
    struct Run {
        int dx, dy, length, first;
    };
    QImage image;
    std::vector<Run> runs;
    std::vector<QRgb> pixels;
};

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

QHash<DotKey, std::shared_ptr<const DotStamp>>& Stamps()
{
    thread_local QHash<DotKey, std::shared_ptr<const DotStamp>> stamps;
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
    QHash<DotKey, std::shared_ptr<const DotStamp>>& stamps = Stamps();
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
        found = stamps.insert(key, std::make_shared<const DotStamp>(std::move(stamp)));
    }
    stamp_ = *found;
}

void PlainDots::Draw(POINT at)
{
    if (!stamp_) {
        painter_.drawEllipse(QPoint(at.x, at.y), radius_, radius_);
        return;
    }
    if (drawn_ && at.x == last_.x && at.y == last_.y) return;
    drawn_ = true;
    last_ = at;
    const int centre = radius_ + 2;
    const QPoint corner(at.x - centre, at.y - centre);
    if (!target_->rect().contains(QRect(corner, stamp_->image.size()))) {
        painter_.drawEllipse(QPoint(at.x, at.y), radius_, radius_);
    } else if (stamp_->runs.empty()) {
        painter_.drawImage(corner, stamp_->image);
    } else {
        // Into the very pixels the painter paints: the raster engine keeps none of its own
        // between calls. (bits() would part a shared image from the painter's copy.)
        auto* image = const_cast<uchar*>(target_->constBits());
        const qsizetype stride = target_->bytesPerLine();
        for (const DotStamp::Run& run : stamp_->runs)
            std::copy_n(stamp_->pixels.data() + run.first, run.length,
                        reinterpret_cast<QRgb*>(image + (corner.y() + run.dy) * stride) + corner.x() + run.dx);
    }
}

void ForgetDotPictures()
{
    Stamps().clear();
}
