#pragma once
// The GPS library's windows the program opens: the GPS property sheet (the receiver's switches,
// port and time-out) and the satellite view, a window that lists what the receiver reports of
// the satellites in view.
#include "controls/ColourDialogEx.h"

#include <string_view>

class CGps;
class CGarminReaders;
class QLabel;
class QTableWidget;

// The feed the GPS property sheet lists: every sentence the receiver takes.
inline constexpr const char* kGpsSentencesFeed = "GPS SENTENCES";

// Modal over `gps`; with `noPortLists` the port is typed as a number (no serial or UDP list is
// offered). True when the user chose OK and the receiver holds the changes; the caller saves.
bool DoGpsPropertySheet(CGps& gps, CGarminReaders* garmin, bool noPortLists, QWidget* parent);

class CSatViz : public CColourDialogEx {
    Q_OBJECT
public:
    CSatViz(CGps* gps, QWidget* parent = nullptr);
    // Shows the receiver's values now.
    void Refresh();
    // A sentence the receiver took: the view follows it at once (and once a second besides).
    void Update(std::string_view line);

private:
    CGps* gps_;
    QLabel* summary_;
    QTableWidget* table_;
};
