#pragma once
// Pictures of a window, or of the whole screen, saved as 8-bit run-length-encoded bitmap
// files for the snapshot recorder.
//
// A window is captured by rendering it (QWidget::grab), which works on every platform Qt runs
// on, including Wayland and the offscreen platform, and is never hidden by another window in
// front of it. The whole screen is grabbed from the display, where the platform allows it.

#include <optional>
#include <string>

#include <QImage>
#include <QRect>

#include "foundation/Rle8Bitmap.h"

class QWidget;

// The part of `rect` (screen coordinates) that lies on the virtual screen (all monitors); an
// empty rectangle when none does.
QRect ClampToVirtualScreen(const QRect& rect, const QRect& virtualScreen);

// A copy of that part of the display, clamped to the virtual screen; a null image for an empty
// rectangle or when the platform gives no screen pixels.
QImage CopyScreenToBitmap(const QRect& screenRect);

// A copy of the window's pixels, clamped to the virtual screen; null for a hidden or minimised
// window or an empty rectangle.
QImage CopyWindowToBitmap(QWidget* window);

// The image reduced to the 256-colour table and run-length encoded; none for a null image.
std::optional<DibImageDef> BitmapToDib(const QImage& image);

// Captures the window, or with none the whole virtual screen, and writes it to
// "<folder><name>.BMP" (the name made one safe file-name component). True when written.
[[nodiscard]] bool SaveScreenAsBitmap(const std::string& folder, const std::string& name, QWidget* window);
