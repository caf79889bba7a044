/*
 * Answers questions about monitors and moves windows between them, asking Qt for the screens on
 * each call, so no list is kept that could go stale. Every lookup by number goes through one
 * ordering, which keeps an index found for a window valid for the work areas used to move it.
 */
#include "controls/MonitorHelpers.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// The screens in the program's numbering: the primary first, then the others in Qt's order.
QList<QScreen*> NumberedScreens()
{
    QList<QScreen*> screens = QGuiApplication::screens();
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        // Removing the primary before putting it in front keeps it from being listed twice.
        screens.removeAll(primary);
        screens.prepend(primary);
    }
    return screens;
}

}  // namespace

ScreenRect ToScreenRect(const QRect& rect)
{
    // QRect::right() is left + width - 1, so the edges are computed from the size: a screen at 0
    // and 1920 wide ends at 1920, not 1919.
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

QRect ToQRect(const ScreenRect& rect)
{
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

int GetMonitorCount()
{
    return static_cast<int>(QGuiApplication::screens().size());
}

ScreenRect GetMonitorWorkArea(int monitor)
{
    const QList<QScreen*> screens = NumberedScreens();
    if (monitor < 0 || monitor >= screens.size())
        return {};
    return ToScreenRect(screens.at(monitor)->availableGeometry());
}

ScreenRect GetMonitorRect(int monitor)
{
    const QList<QScreen*> screens = NumberedScreens();
    if (monitor < 0 || monitor >= screens.size())
        return {};
    return ToScreenRect(screens.at(monitor)->geometry());
}

std::vector<ScreenRect> GetMonitorWorkAreas()
{
    std::vector<ScreenRect> areas;
    for (QScreen* screen : NumberedScreens())
        areas.push_back(ToScreenRect(screen->availableGeometry()));
    return areas;
}

int GetWindowMonitorIndex(const QWidget* window)
{
    const QList<QScreen*> screens = NumberedScreens();
    const ScreenRect frame = ToScreenRect(window->frameGeometry());
    int best = 0;
    // Starting at -1 lets an overlap of 0 count, and the strict comparison keeps the lower number
    // on a tie.
    long long bestArea = -1;
    for (int i = 0; i < screens.size(); ++i) {
        const ScreenRect common = Intersection(frame, ToScreenRect(screens.at(i)->geometry()));
        const long long area = static_cast<long long>(common.Width()) * common.Height();
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

void MoveWindowBetweenMonitors(int from, int to, QWidget* window)
{
    const int count = GetMonitorCount();
    if (count <= 1 || from < 0 || to < 0 || from >= count || to >= count || from == to)
        return;
    // geometry() and setGeometry() both leave out the window frame, so the move does not shift the
    // window by its title bar.
    const ScreenRect moved = MoveRectBetweenWorkAreas(ToScreenRect(window->geometry()),
                                                      GetMonitorWorkArea(from), GetMonitorWorkArea(to));
    window->setGeometry(ToQRect(moved));
    window->update();
}

void MoveWindowToMonitor(int monitor, QWidget* window)
{
    MoveWindowBetweenMonitors(GetWindowMonitorIndex(window), monitor, window);
}
