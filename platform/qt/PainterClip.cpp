#include "platform/qt/PainterClip.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRect>

namespace platform::qt {

void ClipToWholeDevice(QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    if (!device || painter.hasClipping() || !painter.worldTransform().isIdentity())
        return;
    painter.setClipRect(QRect(0, 0, device->width(), device->height()));
}

}  // namespace platform::qt
