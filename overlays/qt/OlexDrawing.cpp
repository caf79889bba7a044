#include "overlays/qt/OlexDrawing.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>
#include <string>

#include "charts/qt/ChartLayers.h"
#include "charts/qt/LabelDrawing.h"
#include "charts/qt/PointSymbols.h"
#include "foundation/DisplayMode.h"
#include "overlays/Olex.h"
#include "platform/qt/Gdi.h"
#include "charts/qt/ChartMappingAdapter.h"

namespace {

constexpr int kSymbolSizeIndex = 2;
constexpr std::uint32_t kFishSafeLabelBox = 0xE7FFFF;  // (255, 255, 231)
constexpr std::uint32_t kKisOrcaLabelBox = 0xFFE7E7;   // (231, 231, 255)

// Marks are drawn from a picture of each symbol and colour, made once per repaint: a data set
// holds up to hundreds of thousands of marks of a handful of kinds. Printers get the shapes.
class MarkPictures {
public:
    explicit MarkPictures(QPainter& painter)
        : painter_(painter), printing_(painter.device() && painter.device()->devType() == QInternal::Printer)
    {
        // On a plain 32-bit image without clipping or transformation the pictures are copied
        // in directly; anything else goes through the painter.
        QImage* image = painter.device() && painter.device()->devType() == QInternal::Image
                            ? static_cast<QImage*>(painter.device())
                            : nullptr;
        if (image && !painter.hasClipping() && painter.worldTransform().isIdentity() &&
            painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
            (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32_Premultiplied))
        {
            target_ = image;
            bits_ = image->bits();
            stride_ = image->bytesPerLine();
            width_ = image->width();
            height_ = image->height();
            bands_ = &EmptyBands(height_);
        }
    }
    MarkPictures(const MarkPictures&) = delete;
    MarkPictures& operator=(const MarkPictures&) = delete;

    void Draw(int symbol, std::uint32_t colour, int x, int y)
    {
        if (printing_) {
            DrawSizedPointSymbol(painter_, symbol, x, y, colour, kSymbolSizeIndex);
            return;
        }
        const std::uint64_t key = (static_cast<std::uint64_t>(colour & 0xFFFFFF) << 8) | static_cast<std::uint8_t>(symbol);
        // A data set uses a handful of symbol and colour pairs, mostly in runs: the last one is
        // checked first, then the few others in turn.
        Picture* found = last_ && last_->key == key ? last_ : nullptr;
        for (std::size_t i = 0; !found && i < pictures_.size(); ++i)
            if (pictures_[i]->key == key)
                found = pictures_[i].get();
        if (!found) {
            QImage picture(kPictureSize, kPictureSize, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::transparent);
            QPainter draw(&picture);
            DrawSizedPointSymbol(draw, symbol, kPictureSize / 2, kPictureSize / 2, colour, kSymbolSizeIndex);
            draw.end();
            // Only the pixels the symbol covers are kept, so each mark blends as few as it must.
            QRect used;
            for (int py = 0; py < kPictureSize; ++py)
                for (int px = 0; px < kPictureSize; ++px)
                    if (qAlpha(picture.pixel(px, py)) != 0)
                        used |= QRect(px, py, 1, 1);
            auto entry = std::make_unique<Picture>();
            entry->key = key;
            if (!used.isEmpty()) {
                entry->image = picture.copy(used);
                entry->offset = used.topLeft() - QPoint(kPictureSize / 2, kPictureSize / 2);
                entry->width = entry->image.width();
                entry->height = entry->image.height();
                entry->stride = (entry->width + kLanes - 1) / kLanes * kLanes;
                entry->twoLevel = true;
                for (int py = 0; py < entry->height; ++py) {
                    const auto* line = reinterpret_cast<const QRgb*>(entry->image.constScanLine(py));
                    for (int px = 0; px < entry->stride; ++px) {
                        const QRgb pixel = px < entry->width ? line[px] : 0;
                        const int alpha = qAlpha(pixel);
                        entry->twoLevel = entry->twoLevel && (alpha == 0 || alpha == 255);
                        entry->pixels.push_back(pixel);
                        entry->masks.push_back(alpha == 255 ? 0xFFFFFFFFu : 0u);
                    }
                }
            }
            found = entry.get();
            pictures_.push_back(std::move(entry));
        }
        last_ = found;
        if (found->image.isNull())
            return;
        const int left = x + found->offset.x(), top = y + found->offset.y();
        if (!target_) {
            painter_.drawImage(left, top, found->image);
            return;
        }
        // Marks on the image wait for Flush(), in each band of rows they reach into; those
        // wholly off the image are dropped now.
        if (left >= width_ || top >= height_ || left + found->width <= 0 || top + found->height <= 0)
            return;
        const int first = std::max(0, top) / kBandRows, last = (std::min(height_, top + found->height) - 1) / kBandRows;
        for (int band = first; band <= last; ++band)
            (*bands_)[static_cast<std::size_t>(band)].push_back({left, top, found});
    }

    // Copies the waiting marks into the image. A repaint scatters its marks over the whole
    // image, and copying them one after the other fetches rows of pixels (and their pages)
    // from all over memory for every mark; instead the image is worked through in bands of
    // rows small enough to stay in the processor's caches, each band taking the marks that
    // reach into it in the order they were drawn. Every pixel sees the same marks in the same
    // order as when they are copied one by one, so the picture is the same.
    void Flush()
    {
        if (!bands_)
            return;
        for (std::size_t band = 0; band < bands_->size(); ++band) {
            const int bandTop = static_cast<int>(band) * kBandRows, bandEnd = std::min(height_, bandTop + kBandRows);
            for (const Placed& mark : (*bands_)[band])
                Copy(mark, bandTop, bandEnd);
            (*bands_)[band].clear();
        }
    }

private:
    static constexpr int kBandRows = 16;  // 120 KiB and 30 pages of a full-width 32-bit image

    struct Picture;
    struct Placed {
        int left, top;
        const Picture* picture;
    };
    using Bands = std::vector<std::vector<Placed>>;
    // The bands' lists of marks for a repaint of `height` rows, empty. They are kept from one
    // repaint to the next, so that a data set of many marks does not have them grown afresh
    // every time.
    static Bands& EmptyBands(int height)
    {
        thread_local Bands bands;
        bands.resize(static_cast<std::size_t>((height + kBandRows - 1) / kBandRows));
        for (auto& band : bands)
            band.clear();
        return bands;
    }

    // Rows of a picture of `kChunks` lanes a row, every pixel opaque or clear: the mask picks
    // the picture's pixel or leaves the image's as it was, a few pixels at a time.
    template <int kChunks>
    void CopyRows(const QRgb* from, const QRgb* mask, uchar* to, int rows)
    {
        for (int row = 0; row < rows; ++row, from += kChunks * kLanes, mask += kChunks * kLanes, to += stride_) {
            for (int chunk = 0; chunk < kChunks; ++chunk) {
                Lanes source, choose, image;
                std::memcpy(&source, from + chunk * kLanes, sizeof(Lanes));
                std::memcpy(&choose, mask + chunk * kLanes, sizeof(Lanes));
                std::memcpy(&image, to + chunk * sizeof(Lanes), sizeof(Lanes));
                image = (source & choose) | (image & ~choose);
                std::memcpy(to + chunk * sizeof(Lanes), &image, sizeof(Lanes));
            }
        }
    }

    // The mark's rows from image row `rowTop` to before `rowEnd` put on the image.
    void Copy(const Placed& mark, int rowTop, int rowEnd)
    {
        const Picture& picture = *mark.picture;
        const int left = mark.left, top = mark.top;
        const int w = picture.width, h = picture.height;
        const int firstX = std::max(0, -left), endX = std::min(w, width_ - left);
        const int firstY = std::max(rowTop - top, 0), endY = std::min(h, rowEnd - top);
        if (picture.twoLevel && left >= 0 && left + picture.stride <= width_) {
            // Every pixel opaque or clear and the padded rows wholly on the image.
            const QRgb* from = picture.pixels.data() + static_cast<std::size_t>(firstY) * static_cast<std::size_t>(picture.stride);
            const QRgb* mask = picture.masks.data() + static_cast<std::size_t>(firstY) * static_cast<std::size_t>(picture.stride);
            uchar* to = bits_ + static_cast<qsizetype>(top + firstY) * stride_ + static_cast<qsizetype>(left) * 4;
            const int rows = endY - firstY;
            switch (picture.stride / kLanes) {
            case 1: CopyRows<1>(from, mask, to, rows); break;
            case 2: CopyRows<2>(from, mask, to, rows); break;
            case 3: CopyRows<3>(from, mask, to, rows); break;
            case 4: CopyRows<4>(from, mask, to, rows); break;
            case 5: CopyRows<5>(from, mask, to, rows); break;
            default: CopyRows<kPictureSize / kLanes>(from, mask, to, rows); break;
            }
            return;
        }
        for (int py = firstY; py < endY; ++py) {
            const QRgb* from = picture.pixels.data() + static_cast<std::size_t>(py) * static_cast<std::size_t>(picture.stride);
            auto* to = reinterpret_cast<QRgb*>(bits_ + static_cast<qsizetype>(top + py) * stride_) + left;
            for (int px = firstX; px < endX; ++px) {
                const QRgb source = from[px];
                const int alpha = qAlpha(source);
                if (alpha == 255) {
                    to[px] = source;
                } else if (alpha != 0) {
                    // Premultiplied source over the destination.
                    const QRgb d = to[px];
                    const int inverse = 255 - alpha;
                    to[px] = qRgba(qRed(source) + qRed(d) * inverse / 255, qGreen(source) + qGreen(d) * inverse / 255,
                                   qBlue(source) + qBlue(d) * inverse / 255, alpha + qAlpha(d) * inverse / 255);
                }
            }
        }
    }

    static constexpr int kPictureSize = 24;  // the symbol of size 2 with its widest pen, and room
    // Pixels handled together; the compiler turns the operations on them into vector ones.
    static constexpr int kLanes = 4;
    static_assert(kPictureSize / kLanes == 6, "Copy() has a case for every number of lanes a picture row can take");
    using Lanes = std::uint32_t __attribute__((vector_size(kLanes * sizeof(std::uint32_t))));
    QPainter& painter_;
    bool printing_;
    QImage* target_ = nullptr;
    uchar* bits_ = nullptr;
    qsizetype stride_ = 0;
    int width_ = 0;
    int height_ = 0;
    struct Picture {
        std::uint64_t key = 0;
        QImage image;
        QPoint offset;  // of its top-left corner from the point
        int width = 0;
        int height = 0;
        int stride = 0;            // pixels a row, the width rounded up to whole lanes
        std::vector<QRgb> pixels;  // premultiplied, row by row, clear beyond the width
        std::vector<QRgb> masks;   // all ones where a pixel is opaque, else zero
        bool twoLevel = false;     // every pixel opaque or clear
    };
    std::vector<std::unique_ptr<Picture>> pictures_;
    Picture* last_ = nullptr;
    Bands* bands_ = nullptr;  // marks waiting for Flush(), band by band in drawing order
};

}  // namespace

void DrawOlexInfoMarker(QPainter& painter, int cell, int x, int y)
{
    painter.save();
    const QColor fill = platform::qt::ToQColor(GetDisplayModeColour(cell == 1 ? 0x00A5FF : 0xCC6600));
    painter.setPen(QPen(platform::qt::ToQColor(GetDisplayModeColour(0xFFFFFF)), 1));
    painter.setBrush(fill);
    painter.drawEllipse(QRect(x - 7, y - 7, 14, 14));
    painter.fillRect(x - 1, y - 4, 2, 2, painter.pen().color());  // the dot of an "i"
    painter.fillRect(x - 1, y - 1, 2, 6, painter.pen().color());
    painter.restore();
}

int DrawOlex(QPainter& painter, const COlex& overlay, IChartMapping& chart, std::uint32_t labelBackground)
{
    int drawn = 0;
    painter.save();
    for (int i = 0; i < static_cast<int>(overlay.objects.size()); ++i) {
        const OlexDef* object = overlay.GetShownObject(i);
        if (!object || (object->type != OlexDef::kLine && object->type != OlexDef::kArea))
            continue;
        painter.setPen(QPen(platform::qt::ToQColor(GetDisplayModeColour(object->colour)), 2, Qt::SolidLine));
        QPolygon piece;
        const auto flush = [&] {
            if (piece.size() > 1) {
                painter.drawPolyline(piece);
                ++drawn;
            }
            piece.clear();
        };
        for (const OlexDataDef& point : object->points) {
            if (point.texts.empty())
                continue;
            POINT p;
            if (chart.GeoToScreen({point.longitude, point.latitude}, p, true))
                piece << QPoint(p.x, p.y);
            else
                flush();
        }
        flush();
    }
    MarkPictures pictures(painter);
    for (int i = 0; i < static_cast<int>(overlay.objects.size()); ++i) {
        const OlexDef* object = overlay.GetShownObject(i);
        if (!object)
            continue;
        const bool marks = object->type == OlexDef::kMarks;
        if (!marks && !overlay.showInfo)
            continue;
        if (!marks && object->type != OlexDef::kLine && object->type != OlexDef::kArea)
            continue;
        for (const OlexDataDef& point : object->points) {
            if (!marks && point.texts.empty())
                continue;
            POINT p;
            if (!chart.GeoToScreen({point.longitude, point.latitude}, p, true))
                continue;
            if (overlay.showInfo)
                DrawOlexInfoMarker(painter, marks ? 1 : 0, p.x, p.y);
            else
                pictures.Draw(point.symbol, point.colour, p.x, p.y);
            ++drawn;
        }
    }
    pictures.Flush();
    if (overlay.showInfo) {
        const OlexDef* object = overlay.GetShownObject(overlay.selectedObject);
        if (object && overlay.selectedPoint >= 0 && overlay.selectedPoint < static_cast<int>(object->points.size())) {
            const OlexDataDef& point = object->points[static_cast<std::size_t>(overlay.selectedPoint)];
            POINT p;
            if (chart.GeoToScreen({point.longitude, point.latitude}, p, true)) {
                std::string text;
                for (const std::string& line : point.texts)
                    text += (text.empty() ? "" : "\n") + line;
                if (!text.empty())
                    DrawTextLabel(painter, p.x, p.y, text, 0, kLabelCentred, 80, labelBackground, 0x000000, true,
                                  false);
            }
        }
    }
    painter.restore();
    return drawn;
}

void ConnectFishingPlotterLayer(CChartLayerTable& table, const COlex& fishSafe, const COlex& kisOrca)
{
    const COlex* first = &fishSafe;
    const COlex* second = &kisOrca;
    table.Connect(ChartLayer::FishingPlotter, [first, second](ChartLayerPass& pass) {
        if (!pass.chart || !pass.painter)
            return 1;
        CGeoTiffChartMapping chart(*pass.chart);
        DrawOlex(*pass.painter, *first, chart, kFishSafeLabelBox);
        DrawOlex(*pass.painter, *second, chart, kKisOrcaLabelBox);
        return 1;
    });
}
