#pragma once
// The monitors, numbered as the program numbers them: 0 the primary monitor, then the others
// 1, 2, ... in the order the system lists them. Work areas leave out the task bars and panels.
#include "controls/ScreenGeometry.h"

#include <QRect>
#include <vector>

class QWidget;

// Conversions between Qt's rectangles and the window system's (right and bottom one past).
ScreenRect ToScreenRect(const QRect& rect);
QRect ToQRect(const ScreenRect& rect);

int GetMonitorCount();
// The work area of a monitor; an empty rectangle when there is no such monitor.
ScreenRect GetMonitorWorkArea(int monitor);
// The whole of a monitor, its task bars and panels included; an empty rectangle when there is
// no such monitor.
ScreenRect GetMonitorRect(int monitor);
// The work areas of all monitors in the program's numbering (the primary first).
std::vector<ScreenRect> GetMonitorWorkAreas();
// The number of the monitor nearest to the window (the one holding most of it).
int GetWindowMonitorIndex(const QWidget* window);
// Moves a window from one monitor to another, keeping its place relative to the work area and
// fitting it in; nothing with a single monitor, a number that is not a monitor, or from == to.
void MoveWindowBetweenMonitors(int from, int to, QWidget* window);
// Moves a window from the monitor it is on to the given one (the main window does this at
// start-up to go to its configured monitor).
void MoveWindowToMonitor(int monitor, QWidget* window);
