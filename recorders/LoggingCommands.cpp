/*
 * Carries the logging and man-overboard commands out on the recorders and the vessel, and works
 * out the state and text of the menu items that go with them. The functions keep no state of their
 * own: they read and change the objects handed to them, so the menus follow whatever the recorders
 * and the vessel currently hold. Switching also stores the settings, after the new states are set,
 * so that the new states are what is saved.
 */
#include "recorders/LoggingCommands.h"

#include <optional>
#include <utility>

#include "foundation/AngleText.h"
#include "foundation/NotAvailable.h"
#include "foundation/ProgramOptions.h"
#include "instruments/Vessel.h"
#include "recorders/LogBook.h"
#include "recorders/LogSnapShot.h"
#include "recorders/RawLog.h"
#include "recorders/ScreenRecorder.h"
#include "foundation/SettingsSaves.h"

// Zero is a real direction (north) and stays 0; negative values and kNoValue both become -1. The
// check comes before the conversion, which would turn the marker into an ordinary-looking number.
double DegreesOrNone(double radians)
{
    return radians < 0.0 || radians == kNoValue ? -1.0 : radians * kDegreesPerRadian;
}

// A recorder whose pointer is null is passed over, and counts as saved below.
void SwitchLogging(const VoyageRecorders& r, bool on)
{
    if (r.rawLog)
        r.rawLog->SetLogging(on);
    if (r.logBook) {
        r.logBook->SetStatus(on);
        // Logging on takes notes and events as well: "Log Note" must not stay "Logging is OFF"
        // while logging runs. Logging off leaves notes as the user had them.
        if (on)
            r.logBook->Settings().useLogBook = true;
    }
    if (r.snapShots)
        r.snapShots->SetRunning(on);
    if (r.screenRecorder)
        r.screenRecorder->SetRecording(on);
    // Both saved, and a failure of either said in one box: a disk that fails takes both.
    SayIfSettingsNotSaved("logging settings", [&r] {
        // Each save has its own statement, so a failed raw log save does not keep the logbook from
        // being saved, as a single && would.
        const bool rawLogSaved = !r.rawLog || r.rawLog->SaveSettings();
        const bool logBookSaved = !r.logBook || r.logBook->SaveSettings();
        return rawLogSaved && logBookSaved;
    });
}

std::string LoggingStatusText(const CRawLog& rawLog)
{
    if (!rawLog.IsLogging())
        return "Logging is OFF";
    if (rawLog.GetFileTitle().empty())
        return "Logging is ON";
    return "Logging to " + rawLog.GetFileTitle();
}

CommandState LogNoteState(int programMode, const CLogBook& logBook)
{
    // The order decides the text: a wrong mode is named before logging being off, and that before
    // eventing being off.
    if (programMode != kVesselMode && programMode != kVesselTenderMode)
        return {false, false, "Log Note - Only Vessel Mode"};
    if (!logBook.Settings().useLogBook)
        return {false, false, "Log Note - Logging is OFF"};
    if (logBook.Settings().logEvents)
        return {true, false, "Log Eventing to Log Book"};
    return {false, false, "Log Note - Eventing is OFF"};
}

CommandState ExportState(int removableDrives)
{
    // The item stays enabled without a drive; just its text differs.
    if (removableDrives > 0)
        return {true, false, "Export Data to Memory Stick"};
    return {true, false, "NO Memory Stick present"};
}

bool ToggleManOverboardCommand(CVessel& vessel, CLogBook& logBook, int gpsQuality,
                               const std::function<bool()>& confirmClear)
{
    if (!vessel.active)
        return false;
    if (vessel.IsManOverboard()) {
        // A missing confirmClear counts as a no, so the condition stays raised.
        if (!confirmClear || !confirmClear())
            return false;
        vessel.ToggleManOverboard(false);
        return true;
    }
    // Raised before the row is made, since the row takes its position from the vessel's
    // man-overboard mark.
    vessel.ToggleManOverboard(true);
    if (logBook.Settings().useLogBook) {
        double set = 0.0;
        double drift = 0.0;
        vessel.GetTideSetDrift(set, drift);
        // The vessel has a stream only where a tidal diamond gave one.
        std::optional<std::pair<double, double>> tide;
        if (drift > 0.0 && drift != kNoValue && set != kNoValue)
            tide = std::pair{set * kDegreesPerRadian, drift};
        logBook.LogManOverboard(*vessel.GetMobPosition(), gpsQuality, DegreesOrNone(vessel.heading), vessel.sog,
                                DegreesOrNone(vessel.cog), tide);
    }
    return true;
}
