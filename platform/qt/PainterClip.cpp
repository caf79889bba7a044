#include "platform/qt/PainterClip.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>

namespace platform::qt {

void ClipToWholeDevice(QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    // Printers and other engines keep their own ways; the clip is for Qt's pixel engine only.
    if (!device || !painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster ||
        painter.hasClipping() || !painter.worldTransform().isIdentity())
        return;
    painter.setClipRect(QRect(0, 0, device->width(), device->height()));
}

}  // namespace platform::qt
