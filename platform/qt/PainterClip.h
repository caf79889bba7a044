#pragma once
// Qt draws thin solid lines (a pen of one pixel or less, no antialiasing) on a 32-bit image
// straight into its pixels only when the painter carries a rectangular clip; without any clip
// it sends every pixel through its general span path, several times slower for long
// polylines of short segments. A clip of the whole device gives the fast path and the same
// pixels, since nothing is ever drawn outside the device.

class QPainter;

namespace platform::qt {

// Clips an untransformed painter of Qt's pixel engine (images, pixmaps, widgets) that has no
// clip to its whole device; any other painter is left as it is. The caller brackets it with
// save() and restore().
void ClipToWholeDevice(QPainter& painter);

}  // namespace platform::qt
