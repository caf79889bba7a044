#include "charts/qt/LabelPictures.h"

#include <QHash>
#include <QPaintEngine>

#include <algorithm>
#include <cstring>

namespace {

struct PictureKey {
    QString text;
    LabelPictureStyle style;
    int width, height;
    int dotsPerMetreX, dotsPerMetreY;
    QImage::Format format;
    int hints;
    bool operator==(const PictureKey&) const = default;
};

size_t qHash(const PictureKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.style.kind, key.style.tenthsOfPoint, key.style.fill, key.style.ink,
                      key.style.frame, key.width,
                      key.height, key.dotsPerMetreX, key.dotsPerMetreY, int(key.format), key.hints);
}

// A label's pixels: those of `part` of its box. A null picture records a label that draws
// outside its box.
struct Picture {
    QImage pixels;
    QRect part;
};

struct Pictures {
    QHash<PictureKey, Picture> byKey;
    // Counts the changes that may move the table's entries, on from the thread's first table.
    std::uint64_t changes = 1;
    qsizetype pixels = 0;
    qsizetype missesWhileFull = 0;
};

// Bounded in pixels (64 MB of pictures). Once full, labels without a picture are drawn by
// their callers and the pictures already made keep serving: a chart showing more distinct
// labels than the table holds still copies those it has, instead of drawing pictures it
// throws away again. Only after many times the table's worth of such labels (a chart moved
// on to other places) is the table emptied and filled anew.
constexpr qsizetype kMostPixels = 16 * 1024 * 1024;

Pictures& Table()
{
    thread_local Pictures pictures;
    return pictures;
}

// A thread's image for drawing new pictures on, kept between them: a painter on an image it
// has painted before starts at a fraction of the cost of one on a new image.
QImage& Scratch(const QImage& target, QSize size)
{
    thread_local QImage scratch;
    if (scratch.format() != target.format() || scratch.width() < size.width() || scratch.height() < size.height() ||
        scratch.dotsPerMeterX() != target.dotsPerMeterX() || scratch.dotsPerMeterY() != target.dotsPerMeterY()) {
        scratch = QImage(std::max(size.width(), scratch.width()), std::max(size.height(), scratch.height()),
                         target.format());
        scratch.setDotsPerMeterX(target.dotsPerMeterX());
        scratch.setDotsPerMeterY(target.dotsPerMeterY());
    }
    return scratch;
}

// True when every pixel of `area` outside `box` has the ground's colour.
bool MarginUntouched(const QImage& image, const QRect& area, const QRect& box, QRgb ground)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            if (!box.contains(x, y) && line[x] != ground)
                return false;
    }
    return true;
}

bool SamePixels(const QImage& image, const QRect& a, const QRect& b)
{
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(image.constScanLine(a.top() + y) + a.left() * 4, image.constScanLine(b.top() + y) + b.left() * 4,
                        static_cast<size_t>(a.width()) * 4) != 0)
            return false;
    return true;
}

// The label drawn twice, on grounds of opposite colours with a margin all round: the pixels of
// `part` of it when no pixel of either margin changed and the box came out the same on both
// (every pixel of it opaque), else a null image.
QImage Painted(const QImage& target, QPainter::RenderHints hints, QSize size, const QRect& part,
               const std::function<void(QPainter&, const QPoint&)>& paint)
{
    constexpr int kMargin = 4;
    constexpr QRgb kDark = 0xFF000000, kLight = 0xFFFFFFFF;
    const QSize area = size + QSize(2 * kMargin, 2 * kMargin);
    QImage& scratch = Scratch(target, QSize(area.width(), 2 * area.height()));
    const QRect dark(QPoint(0, 0), area), light(QPoint(0, area.height()), area);
    {
        QPainter painter(&scratch);
        painter.setRenderHints(QPainter::RenderHints::fromInt(~0), false);
        painter.setRenderHints(hints, true);
        painter.fillRect(dark, QColor::fromRgb(kDark));
        painter.fillRect(light, QColor::fromRgb(kLight));
        for (const QRect& ground : {dark, light}) {
            painter.save();
            paint(painter, ground.topLeft() + QPoint(kMargin, kMargin));
            painter.restore();
        }
    }
    const QRect darkBox(dark.topLeft() + QPoint(kMargin, kMargin), size);
    const QRect lightBox(light.topLeft() + QPoint(kMargin, kMargin), size);
    if (!MarginUntouched(scratch, dark, darkBox, kDark) || !MarginUntouched(scratch, light, lightBox, kLight) ||
        !SamePixels(scratch, darkBox, lightBox))
        return {};
    return scratch.copy(part.translated(darkBox.topLeft()));
}

}  // namespace

QImage* LabelPictureTarget(QPainter& painter)
{
    QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image || !painter.paintEngine() ||
        painter.paintEngine()->type() != QPaintEngine::Raster)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    if (painter.combinedTransform().type() != QTransform::TxNone || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.hasClipping() ||
        painter.backgroundMode() != Qt::TransparentMode || painter.testRenderHint(QPainter::Antialiasing) ||
        painter.layoutDirection() == Qt::RightToLeft)
        return nullptr;
    return image;
}

LabelPicturePart FindLabelPicturePart(const QImage& target, QPainter::RenderHints hints, const QString& text,
                                      const LabelPictureStyle& style, QSize size, const QRect& part,
                                      const std::function<void(QPainter&, const QPoint&)>& paint,
                                      LabelPictureNote* note)
{
    if (size.isEmpty() || part.isEmpty() || !QRect(QPoint(0, 0), size).contains(part))
        return {};
    Pictures& pictures = Table();
    PictureKey key{text,
                   style,
                   size.width(),
                   size.height(),
                   target.dotsPerMeterX(),
                   target.dotsPerMeterY(),
                   target.format(),
                   int(hints.toInt())};
    if (note && note->table == pictures.changes && *static_cast<const PictureKey*>(note->key) == key) {
        const auto& noted = *static_cast<const Picture*>(note->picture);
        if (!noted.pixels.isNull() && noted.part.contains(part))
            return {&noted.pixels, noted.part.topLeft()};
    }
    const auto remember = [&](const auto& entry) {
        if (note)
            *note = {pictures.changes, &entry.key(), &entry.value()};
    };
    const auto known = pictures.byKey.find(key);
    const bool grown = known != pictures.byKey.end();
    if (grown) {
        if (known->pixels.isNull())
            return {};
        if (known->part.contains(part)) {
            remember(known);
            return {&known->pixels, known->part.topLeft()};
        }
    } else if (pictures.pixels >= kMostPixels) {
        if (++pictures.missesWhileFull <= 64 * pictures.byKey.size())
            return {};
        pictures.byKey.clear();
        ++pictures.changes;
        pictures.pixels = 0;
        pictures.missesWhileFull = 0;
    }
    // A part not kept yet: the label is drawn again and its picture grows to hold both parts.
    const QRect kept = grown ? known->part | part : part;
    Picture picture{Painted(target, hints, size, kept, paint), kept};
    if (grown)
        pictures.pixels -= known->part.width() * known->part.height();
    pictures.pixels += picture.pixels.isNull() ? size.width() * size.height() : kept.width() * kept.height();
    if (grown)
        *known = std::move(picture);
    else
        ++pictures.changes;
    const auto stored = grown ? known : pictures.byKey.insert(std::move(key), std::move(picture));
    if (stored->pixels.isNull())
        return {};
    remember(stored);
    return {&stored->pixels, stored->part.topLeft()};
}

const QImage* FindLabelPicture(const QImage& target, QPainter::RenderHints hints, const QString& text,
                               const LabelPictureStyle& style, QSize size,
                               const std::function<void(QPainter&, const QPoint&)>& paint)
{
    return FindLabelPicturePart(target, hints, text, style, size, QRect(QPoint(0, 0), size), paint).picture;
}

void ForgetLabelPictures()
{
    const std::uint64_t changes = Table().changes;
    Table() = Pictures();
    Table().changes = changes + 1;
}

qsizetype KeptLabelPictures()
{
    qsizetype kept = 0;
    for (const Picture& picture : std::as_const(Table().byKey))
        kept += picture.pixels.isNull() ? 0 : 1;
    return kept;
}

qsizetype KeptLabelPicturePixels()
{
    qsizetype pixels = 0;
    for (const Picture& picture : std::as_const(Table().byKey))
        pixels += picture.pixels.width() * picture.pixels.height();
    return pixels;
}
