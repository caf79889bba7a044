#pragma once
// Finished pixels of chart labels, kept between repaints. A chart window full of route
// names, leg labels, AIS targets or notices draws thousands of label boxes on every repaint,
// mostly the same texts as on the last one; laying each text out and rasterising it again was
// most of the layers' time. A label's picture is drawn once, exactly as the label would be
// drawn, and later copied onto the window's image.
//
// A picture is used only where the copy gives the very pixels drawing would give: on a
// 32-bit raster image, without transformation, clipping, opacity, see-through text background
// or antialiased outlines, for a label that lies wholly on the image and whose drawing stays
// wholly inside its box (every pixel of the box opaque). Everywhere else (printing, a label
// across the window's edge) the caller draws the label itself.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

// What decides a label's pixels besides its text and the target image: the caller's own kind
// of label (different drawing codes must not share pictures), the type size and the colours.
struct LabelPictureStyle {
    int kind = 0;
    int tenthsOfPoint = 0;
    std::uint32_t fill = 0;
    std::uint32_t ink = 0;
    std::uint32_t frame = 0;
    bool operator==(const LabelPictureStyle&) const = default;
};

// The painter's image when label pictures may be copied onto it; null otherwise.
QImage* LabelPictureTarget(QPainter& painter);

// The picture of a label of `size` pixels (the frame's outer edges) for the target image, made
// on first use by `paint`, which draws the label with its top-left corner at the point given,
// on a painter set up as a plain one on the target would be (no transformation). Null when the
// drawing reaches outside `size`: that label is always drawn by its caller.
const QImage* FindLabelPicture(const QImage& target, QPainter::RenderHints hints, const QString& text,
                               const LabelPictureStyle& style, QSize size,
                               const std::function<void(QPainter&, const QPoint&)>& paint);

// The pixels of `part` of such a label (a rectangle within `size`, from the box's top-left
// corner) for a label of which only that part shows, the rest being covered by what is drawn
// after it: the picture kept holds the parts asked for so far, `origin` its place in the box.
// A chart zoomed out over many labels shows slivers of most of them, and a picture of each
// whole label would take many times the memory of what shows.
struct LabelPicturePart {
    const QImage* picture = nullptr;
    QPoint origin;
};
// With a note, the caller's record of where the label's picture was found last, which spares
// the search for it while the table has not changed: a chart window copies tens of thousands
// of pictures a repaint.
struct LabelPictureNote {
    std::uint64_t table = 0;
    const void* key = nullptr;
    const void* picture = nullptr;
};
LabelPicturePart FindLabelPicturePart(const QImage& target, QPainter::RenderHints hints, const QString& text,
                                      const LabelPictureStyle& style, QSize size, const QRect& part,
                                      const std::function<void(QPainter&, const QPoint&)>& paint,
                                      LabelPictureNote* note = nullptr);

// Forgets every picture (tests; a change of fonts).
void ForgetLabelPictures();
// The number of pictures kept for this thread, and their pixels.
qsizetype KeptLabelPictures();
qsizetype KeptLabelPicturePixels();
