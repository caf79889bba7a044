/*
 * Pixels become an 8-bit bitmap file in three steps: a capture gives a QImage, BitmapToDib maps it
 * to palette indexes and encodes them, and the result is written. SaveScreenAsBitmap runs the
 * steps in that order. A capture that fails gives a null image, which BitmapToDib turns into
 * nullopt, so no file is written.
 */
#include "foundation/qt/ScreenCapture.h"

#include <span>
#include <vector>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "foundation/SystemPalette.h"
#include "platform/Files.h"

namespace {

QRect VirtualScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect();
}

}  // namespace

QRect ClampToVirtualScreen(const QRect& rect, const QRect& virtualScreen)
{
    // Checked first because intersected() normalises a rectangle of negative width or height and
    // could return a real area for it.
    if (rect.isEmpty())
        return {};
    return rect.intersected(virtualScreen);
}

QImage CopyScreenToBitmap(const QRect& screenRect)
{
    const QRect clamped = ClampToVirtualScreen(screenRect, VirtualScreen());
    if (clamped.isEmpty())
        return {};
    // Needs no null check: without a primary screen VirtualScreen() is empty, and so is the
    // clamped rectangle.
    QScreen* screen = QGuiApplication::primaryScreen();
    // With no window, the grab covers the whole desktop in virtual-screen coordinates.
    const QPixmap pixmap = screen->grabWindow(0, clamped.x(), clamped.y(), clamped.width(), clamped.height());
    return pixmap.isNull() ? QImage() : pixmap.toImage();
}

QImage CopyWindowToBitmap(QWidget* window)
{
    if (!window || !window->isVisible() || window->isMinimized())
        return {};
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    const QRect onScreen = ClampToVirtualScreen(QRect(origin, window->size()), VirtualScreen());
    if (onScreen.isEmpty())
        return {};
    // grab() takes window coordinates, so the origin is subtracted again. A 200x100 window at
    // (-50, 10) on a 1920x1080 screen is clamped to (0, 10, 150, 100) and grabbed from (50, 0).
    const QPixmap pixmap = window->grab(onScreen.translated(-origin));
    return pixmap.isNull() ? QImage() : pixmap.toImage();
}

std::optional<DibImageDef> BitmapToDib(const QImage& image)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return std::nullopt;
    // Device pixels: a high-density screen's image is stored at its full resolution.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    // One byte a pixel with no row padding, hence the stride of width passed below.
    std::vector<std::uint8_t> indexes(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
        ReduceToSystemPalette(std::span(row, static_cast<std::size_t>(width)),
                              std::span(indexes.data() + static_cast<std::size_t>(y) * width,
                                        static_cast<std::size_t>(width)));
    }
    return MakeRle8Bitmap(indexes, width, height, static_cast<std::size_t>(width), SystemPalette());
}

bool SaveScreenAsBitmap(const std::string& folder, const std::string& name, QWidget* window)
{
    const QImage picture = window ? CopyWindowToBitmap(window) : CopyScreenToBitmap(VirtualScreen());
    const std::optional<DibImageDef> dib = BitmapToDib(picture);
    if (!dib)
        return false;
    // Plain concatenation, so folder must already end with a separator.
    const std::string path = folder + platform::SafeFileNameComponent(name) + ".BMP";
    return WriteBitmapFile(&*dib, path) == BITMAP_WRITTEN;
}
