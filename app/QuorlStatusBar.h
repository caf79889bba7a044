#pragma once
// The main frame's status bar: the raw log and logbook with their file names, an activity
// icon per data source that lights while data of that source arrive, the cursor's position,
// range and bearing with the line mode, and the scale state of the active chart.
//
// Each activity icon is lit by its Flash call and goes back to idle (or stale) when its own
// single-shot timer runs out; every flash restarts the timer, so an icon stays lit while data
// keep coming faster than its period. Changes of program mode or devices never put out a lit
// icon or hide a stale one.

#include "app/StatusBarText.h"

#include <QStatusBar>

#include <array>
#include <string>

class QLabel;
class QTimer;
class CMagVar;
class CMagHdgDevnGraph;

class CQuorlStatusBar : public QStatusBar {
public:
    explicit CQuorlStatusBar(QWidget* parent = nullptr);

    // Makes the 32 panes and keeps the heading objects for the bearing pane.
    bool CreateBar(QWidget* frame, CMagVar* magVar, CMagHdgDevnGraph* deviation);

    void FlashGpsIcon(bool on) { Flash(kGps, on); }
    void FlashHeadingIcon(bool on) { Flash(kHeading, on); }
    void FlashDepthIcon(bool on) { Flash(kDepth, on); }
    void FlashAisIcon(bool on) { Flash(kAis, on); }
    void FlashTenderIcon(bool on) { Flash(kTender, on); }
    void FlashDataIcon(bool on) { Flash(kData, on); }
    void FlashLogBookIcon(bool on) { Flash(kLogBook, on); }
    // A source's data have gone stale (or come back): its icon shows it between flashes. The
    // next flash of the source clears it, as its data are then current again.
    void SetStale(int flasher, bool stale);
    bool IsStale(int flasher) const { return flasher >= 0 && flasher < kFlasherCount && stale_[flasher]; }

    // The file name without folder and extension.
    void SetRawLogName(const std::string& path);
    void SetLogBookName(const std::string& path);
    void SetLoggingPanes(bool on);
    // Logs that cannot be written while logging is on: the raw log's pane (the raw log, the
    // snapshots and the screen recording) and the logbook's pane show red instead of green,
    // and the received-data and logbook icons show red between flashes.
    void SetLogsFailing(bool rawLog, bool logBook);
    // Whether a logging pane shows its log as not logging (red).
    bool ShowsNotLogging(int pane) const;
    void SetDeviceStates(int programMode, bool gps, bool gyro, bool echoSounder, bool ais, bool arpa);
    // position nullptr: no cursor. See statusbar::CursorTextsFor. `fromLostFix`: the range and
    // bearing would be measured from a lost fix; they read "n/a" in the lost colour.
    void SetCursorPanes(const tagXY* position, double rangeMetres, double bearingDegrees, bool fromLostFix = false);
    // A notice in the message pane, until the next one.
    void SetMessage(const std::string& text) { SetPane(statusbar::kMessagePane, text); }
    void SetScalePane(int zoom);
    void ClearScalePane();
    // What the inputs lost: a pane after the table's, shown only while some input has lost
    // something (`summary` not empty), with every input's counts (`details`, one a line) as
    // its tool tip.
    void SetInputLosses(const std::string& summary, const std::string& details);
    QString InputLossText() const;
    QString InputLossDetails() const;
    bool IsInputLossShown() const;

    // For tests and the frame: a pane's text, whether an icon pane is lit, and the timer-out of
    // an icon as its timer gives it.
    QString PaneText(int pane) const;
    // Whether the pane's text is shown in the lost colour.
    bool IsPaneLost(int pane) const { return pane >= 0 && pane < statusbar::kPaneCount && lost_[pane]; }
    statusbar::Icon PaneIcon(int pane) const;
    bool IsFlashing(int pane) const;
    void OnFlashTimer(int flasher);

    // The flashing icons, with their timers.
    enum Flasher { kGps, kHeading, kDepth, kAis, kTender, kData, kLogBook, kFlasherCount };

private:
    void Flash(int flasher, bool on);
    // The icon of a flasher's pane from its flash and stale state (a blank pane stays blank).
    void ShowFlasherIcon(int flasher);
    int FlasherOfPane(int pane) const;
    void SetIcon(int pane, statusbar::Icon icon);
    void SetPane(int pane, const std::string& text);
    void SetBackground(int pane, const char* colour);
    // The pane's text in the lost colour, or back in the ordinary one.
    void SetLost(int pane, bool lost);
    void ApplyStyle(int pane);
    void ApplyLoggingPanes();

    std::array<QLabel*, statusbar::kPaneCount> panes_{};
    QLabel* inputLosses_ = nullptr;
    std::array<statusbar::Icon, statusbar::kPaneCount> icons_{};
    std::array<bool, statusbar::kPaneCount> iconShown_{};  // the pane holds the picture of icons_
    std::array<const char*, statusbar::kPaneCount> backgrounds_{};
    std::array<bool, statusbar::kPaneCount> lost_{};
    std::array<QTimer*, kFlasherCount> timers_{};
    std::array<bool, kFlasherCount> flashing_{};
    std::array<bool, kFlasherCount> stale_{};
    bool loggingOn_ = false;
    bool rawLogFailing_ = false;
    bool logBookFailing_ = false;
    CMagVar* magVar_ = nullptr;
    CMagHdgDevnGraph* deviation_ = nullptr;
};
