#pragma once
// The hold a chart view takes on the mouse while a tool follows the pointer (grabMouse), and
// where it gives way: a press, a release or a move over another of the program's windows (a
// box the program raised on its own standing over the chart, a pane window, a dialog) is that
// window's. The hold would otherwise take it, X11 sending every pointer event to the window
// that grabbed it, and the tool would place, move or end its object under the box's OK.

class QPoint;
class QWidget;

// Whether the point of the screen lies over one of the program's windows that takes clicks
// and is not the window of `holder` (the window the X server or Qt finds there, in stacking
// order).
bool OverAnotherWindow(const QWidget& holder, const QPoint& global);

// From now on, for the whole program: a pointer event over another of the program's windows
// than the one whose widget holds the mouse ends the hold and goes to that window, the
// release and moves of a press so handed on with it. Called by every chart view as it is made;
// once is enough.
void LetOtherWindowsTakeTheirClicks();
