#include "controls/ScreenGeometry.h"

#include <algorithm>

namespace {

// Cuts the rectangle to at most `width` x `height`, keeping its top-left corner.
void CutSize(ScreenRect& rect, int width, int height)
{
    if (rect.Width() > width)
        rect.right = rect.left + width;
    if (rect.Height() > height)
        rect.bottom = rect.top + height;
}

// Pushes the rectangle inside the area: right and bottom edges first, then left and top, so a
// rectangle wider than the area ends up on its left edge.
void PushInside(ScreenRect& rect, const ScreenRect& area)
{
    if (rect.right > area.right)
        rect.Offset(area.right - rect.right, 0);
    if (rect.left < area.left)
        rect.Offset(area.left - rect.left, 0);
    if (rect.bottom > area.bottom)
        rect.Offset(0, area.bottom - rect.bottom);
    if (rect.top < area.top)
        rect.Offset(0, area.top - rect.top);
}

}  // namespace

ScreenRect Intersection(const ScreenRect& a, const ScreenRect& b)
{
    ScreenRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return r.IsEmpty() ? ScreenRect{} : r;
}

ScreenRect BoundingRect(const std::vector<ScreenRect>& rects)
{
    if (rects.empty())
        return {};
    ScreenRect box = rects.front();
    for (const auto& r : rects) {
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
    }
    return box;
}

ScreenRect MoveRectBetweenWorkAreas(ScreenRect rect, const ScreenRect& from, const ScreenRect& to)
{
    rect.Offset(to.left - from.left, to.top - from.top);
    CutSize(rect, to.Width(), to.Height());
    PushInside(rect, to);
    return rect;
}

ScreenRect ClampRectToBounds(ScreenRect rect, const ScreenRect& bounds)
{
    // Each edge into [low, high], the upper limit applied first, so that even bounds that are
    // empty or inverted give a rectangle inside them (or their corner).
    auto into = [](int v, int low, int high) { return std::max(std::min(v, high), low); };
    rect.left = into(rect.left, bounds.left, bounds.right);
    rect.top = into(rect.top, bounds.top, bounds.bottom);
    rect.right = into(rect.right, bounds.left, bounds.right);
    rect.bottom = into(rect.bottom, bounds.top, bounds.bottom);
    return rect;
}

ScreenRect BringRectOnScreen(ScreenRect rect, const std::vector<ScreenRect>& screens)
{
    if (screens.empty())
        return rect;
    const bool overlapsAMonitor = std::any_of(screens.begin(), screens.end(), [&](const auto& s) {
        return !Intersection(rect, s).IsEmpty();
    });
    // A window left on a monitor that is gone comes back on the primary monitor, at the same
    // place relative to it as far as it fits.
    const ScreenRect area = overlapsAMonitor ? BoundingRect(screens) : screens.front();
    CutSize(rect, area.Width(), area.Height());
    PushInside(rect, area);
    return rect;
}

ScreenRect CentredSquare(const ScreenRect& mainWindow)
{
    const int side = std::min(mainWindow.Width() / 4, mainWindow.Height() / 4);
    const int cx = (mainWindow.left + mainWindow.right) / 2;
    const int cy = (mainWindow.top + mainWindow.bottom) / 2;
    return {cx - side, cy - side, cx + side, cy + side};
}

ScreenRect FitPictureInRect(const ScreenRect& area, int pictureWidth, int pictureHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return {};
    int height = area.Height();
    int width = height * pictureWidth / pictureHeight;
    if (width > area.Width()) {
        width = area.Width();
        height = width * pictureHeight / pictureWidth;
    }
    const int left = area.left + (area.Width() - width) / 2;
    const int top = area.top + (area.Height() - height) / 2;
    return {left, top, left + width, top + height};
}
