#pragma once
// Rectangle arithmetic of windows, monitors and trackers, in screen pixels. Plain C++ so that
// every rule is tested without a screen; the Qt helpers feed it the monitors' work areas.
#include <vector>

// A rectangle as the window system gives it: right and bottom are one past the last pixel.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    void Offset(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The part two rectangles share; empty when they do not overlap.
ScreenRect Intersection(const ScreenRect& a, const ScreenRect& b);
// The smallest rectangle holding all of them (the virtual screen of a set of monitors).
ScreenRect BoundingRect(const std::vector<ScreenRect>& rects);

// Moves a window rectangle from one monitor's work area to another's: by the offset between
// the two areas' top-left corners, cut to the destination's size, then pushed back inside it
// (right and bottom edges first, then left and top). A window larger than the destination
// therefore arrives at its top-left corner with its size.
ScreenRect MoveRectBetweenWorkAreas(ScreenRect rect, const ScreenRect& from, const ScreenRect& to);

// The rule of the rectangle tracker: every edge is pulled inside the bounds (left and top
// raised to them, right and bottom lowered to them, and right and bottom raised to the bounds'
// left and top when they fell below). Empty bounds collapse every rectangle to their corner.
ScreenRect ClampRectToBounds(ScreenRect rect, const ScreenRect& bounds);

// Brings a saved window rectangle back where the user can reach it. `screens` are the work
// areas of the monitors, the primary first. A rectangle that overlaps a monitor is pushed back
// inside the virtual screen (the box around all monitors, whatever the sign of its origin),
// its size kept but cut to the virtual screen's; a rectangle that overlaps no monitor (it was
// on a monitor that is gone) is moved onto the primary monitor the same way. No monitors: the
// rectangle as it was.
ScreenRect BringRectOnScreen(ScreenRect rect, const std::vector<ScreenRect>& screens);

// The square in which a pane that came up too small floats: centred on the main window, half
// its smaller side wide (s = min(width / 4, height / 4) on each side of the centre).
ScreenRect CentredSquare(const ScreenRect& mainWindow);

// Where a picture of the given size is drawn in a rectangle: scaled to the rectangle's height
// keeping its aspect ratio, or to its width when that would be too wide, and centred. Empty
// for a picture without size.
ScreenRect FitPictureInRect(const ScreenRect& area, int pictureWidth, int pictureHeight);
