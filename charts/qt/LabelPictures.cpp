#include "charts/qt/LabelPictures.h"

#include <QHash>
#include <QPaintEngine>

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

// A null picture records a label that draws outside its box.
struct Pictures {
    QHash<PictureKey, QImage> byKey;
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

// The label drawn on an image of `size` plus a margin all round, first filled with `ground`.
QImage Painted(const QImage& target, QPainter::RenderHints hints, QSize size, int margin, QRgb ground,
               const std::function<void(QPainter&)>& paint)
{
    QImage image(size + QSize(2 * margin, 2 * margin), target.format());
    image.setDotsPerMeterX(target.dotsPerMeterX());
    image.setDotsPerMeterY(target.dotsPerMeterY());
    image.fill(ground);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::RenderHints::fromInt(~0), false);
    painter.setRenderHints(hints, true);
    painter.translate(margin, margin);
    paint(painter);
    return image;
}

// True when every pixel of the margin round the box still has the ground's colour.
bool MarginUntouched(const QImage& image, int margin, QRgb ground)
{
    const QRect box = image.rect().adjusted(margin, margin, -margin, -margin);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (!box.contains(x, y) && line[x] != ground)
                return false;
    }
    return true;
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

const QImage* FindLabelPicture(const QImage& target, QPainter::RenderHints hints, const QString& text,
                               const LabelPictureStyle& style, QSize size,
                               const std::function<void(QPainter&)>& paint)
{
    if (size.isEmpty())
        return nullptr;
    Pictures& pictures = Table();
    PictureKey key{text,
                   style,
                   size.width(),
                   size.height(),
                   target.dotsPerMeterX(),
                   target.dotsPerMeterY(),
                   target.format(),
                   int(hints.toInt())};
    const auto known = pictures.byKey.constFind(key);
    if (known != pictures.byKey.constEnd())
        return known->isNull() ? nullptr : &*known;
    if (pictures.pixels >= kMostPixels) {
        if (++pictures.missesWhileFull <= 64 * pictures.byKey.size())
            return nullptr;
        pictures.byKey.clear();
        pictures.pixels = 0;
        pictures.missesWhileFull = 0;
    }
    // Drawn twice on grounds of opposite colours: a margin pixel that changed on either shows
    // the drawing reaching outside the box, whatever its colour.
    constexpr int kMargin = 4;
    constexpr QRgb kDark = 0xFF000000, kLight = 0xFFFFFFFF;
    const QImage onDark = Painted(target, hints, size, kMargin, kDark, paint);
    const QImage onLight = Painted(target, hints, size, kMargin, kLight, paint);
    QImage picture;
    if (MarginUntouched(onDark, kMargin, kDark) && MarginUntouched(onLight, kMargin, kLight)) {
        const QImage dark = onDark.copy(kMargin, kMargin, size.width(), size.height());
        // Pixels that differ between the grounds are not wholly covered by the label.
        if (dark == onLight.copy(kMargin, kMargin, size.width(), size.height()))
            picture = dark;
    }
    pictures.pixels += size.width() * size.height();
    const auto stored = pictures.byKey.insert(std::move(key), std::move(picture));
    return stored->isNull() ? nullptr : &*stored;
}

void ForgetLabelPictures()
{
    Table() = Pictures();
}

qsizetype KeptLabelPictures()
{
    qsizetype kept = 0;
    for (const QImage& picture : std::as_const(Table().byKey))
        kept += picture.isNull() ? 0 : 1;
    return kept;
}
