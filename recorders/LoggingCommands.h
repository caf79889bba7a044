#pragma once
// The logging, note and man-overboard commands of the main window, apart from the widgets:
// what each does to the recorders and the vessel, and the enable state and text of its menu
// item. The raw log's status is the one "logging is on" the menus show; the logbook, the
// snapshots and the screen recorder follow it.

#include <functional>
#include <string>

class CLogBook;
class CLogSnapShot;
class CMyAVI;
class CRawLog;
class CVessel;

struct VoyageRecorders {
    CLogBook* logBook = nullptr;
    CRawLog* rawLog = nullptr;
    CLogSnapShot* snapShots = nullptr;
    CMyAVI* screenRecorder = nullptr;
};

// Switches every recorder on or off together and stores the raw log's and logbook's
// settings, so the next start resumes in the same state.
void SwitchLogging(const VoyageRecorders& recorders, bool on);

// The text of the logging status item: "Logging to <title>", "Logging is ON" or
// "Logging is OFF".
std::string LoggingStatusText(const CRawLog& rawLog);

struct CommandState {
    bool enabled = true;
    bool checked = false;
    std::string text;
};

// "Log Note" by program mode and the logbook's switches.
CommandState LogNoteState(int programMode, const CLogBook& logBook);
// "Export Data to Memory Stick" by the removable drives present.
CommandState ExportState(int removableDrives);

// Degrees of a vessel's heading or course in radians; -1 when it has none.
double DegreesOrNone(double radians);

// Man overboard: raises the condition (with its logbook row when the logbook is in use) or,
// once `confirmClear` says yes, clears it (no row). Nothing while the vessel is not active.
// True when the condition changed.
bool ToggleManOverboardCommand(CVessel& vessel, CLogBook& logBook, int gpsQuality,
                               const std::function<bool()>& confirmClear);
