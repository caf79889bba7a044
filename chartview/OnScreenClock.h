#pragma once
// The small clock of each chart view: a blue box with the local date above the local time,
// drawn onto the window (never into the chart picture, so no printout shows it) in one of nine
// places. Whether it shows and where live in the settings file "On Scrren Clock" (so spelled
// in files written by earlier versions).

#include "foundation/WindowPoint.h"

#include <QFont>
#include <QRect>

#include <functional>
#include <string>

class QPainter;
class QWidget;

class COnScreenClock {
public:
    static constexpr const char* kSettingsName = "On Scrren Clock";

    // Makes the font and reads the settings file: without the file the clock shows at the top
    // left; a missing line takes its reader's default (not shown, origin 0).
    COnScreenClock();

    void SetWindow(QWidget* window) { window_ = window; }
    QWidget* GetWindow() const { return window_; }
    // How the clock asks its window to repaint its box; the window's update() without one.
    void SetRepaint(std::function<void(const QRect&)> repaint) { repaint_ = std::move(repaint); }

    // Redraws the clock with the local date and time now: asks its window to repaint the
    // box, which the window's paint draws again over the chart (DrawNow). Nothing when the
    // clock is not shown or has no window.
    void Update();
    // Draws the clock with the local date and time now into the window's client area.
    void DrawNow(QPainter& painter, const QRect& client);
    // Draws the box with the two texts; nothing when not shown.
    void Draw(QPainter& painter, const QRect& client, const std::string& date, const std::string& time);

    // A new place (1-9, from the options' place buttons): stored, the whole window redrawn so
    // no box stays at the old place, and the settings saved.
    void SetOrigin(int origin);
    // Writes the settings file; false when it could not be saved (the old file stays).
    [[nodiscard]] bool Save() const;
    bool Read();

    // The box for an origin, the client rectangle (right and bottom outside) and the date's
    // measured width and height; (0, 0, 0, 0) for an origin outside 1 to 9.
    static RECT PlaceBox(int origin, const RECT& client, int width, int height);
    // The part of the window a clock of this size covers, frame included.
    QRect CoveredRect(const QRect& client) const;

    bool m_show = true;
    int m_origin = 1;
    const QFont& Font() const { return font_; }

private:
    QWidget* window_ = nullptr;
    std::function<void(const QRect&)> repaint_;
    QFont font_;
};
