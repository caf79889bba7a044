#pragma once
// Small filled circles drawn by the hundred: the dots of drift tracks and target trails. On a
// plain raster image (LabelPictures.h: no antialiasing, transformation, clipping or
// see-through drawing) with a solid one-pixel pen and a solid or no brush, all opaque, a dot's
// pixels are wholly painted or untouched, so:
// - a dot on the pixel of the last one drawn changes nothing and is left out (a track has
//   hundreds of points, most of them on the pixel of the one before at the scales it is
//   looked at);
// - a dot wholly on the image is copied from a picture of one dot, drawn once: its painted
//   pixels are written straight into the image, the values the painter's copy of the picture
//   would leave there, without the painter's set-up for each copy.
// Anywhere else (antialiased, printing, other pens) every dot is drawn as it always was.

#include <QImage>
#include <QPainter>

#include <memory>

#include "foundation/WindowPoint.h"

struct DotStamp;

class PlainDots {
public:
    // Dots of `radius` in the painter's pen and brush as they are now; the painter's state
    // must not change while the dots are drawn.
    PlainDots(QPainter& painter, int radius);

    // One dot centred on the point (painter.drawEllipse(QPoint(x, y), radius, radius)).
    void Draw(POINT at);

private:
    QPainter& painter_;
    int radius_;
    QImage* target_ = nullptr;
    std::shared_ptr<const DotStamp> stamp_;  // null: every dot is drawn
    bool drawn_ = false;
    POINT last_{};
};

// Forgets the dot pictures (tests).
void ForgetDotPictures();
