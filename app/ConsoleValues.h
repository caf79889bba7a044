#pragma once
// The values of the navigation console: the row updaters that write the instruments' values
// into the console's groups in the user's units, the alarm rows, the options that hide rows
// and groups, and the program mode's groups. Free of windows, so every text is tested
// headless; the console pane shows the grid these write.
#include <cstdint>
#include <string>
#include <vector>

#include "app/ConsoleGrid.h"
#include "app/ConsoleOptions.h"
#include "foundation/XY.h"

class CAisTarget;
class CBathyUnit;
class CBoundaryList;
class CDatum;
class CGps;
class CGyro;
class CMagHdgDevnGraph;
class CMagVar;
class CNP159;
class CRouteList;
class CTender;
class CTidalDiamond;
class CVessel;
class CWaypointList;

// The objects the console reads; lent by the main frame, which outlives the console. Any may
// be null: its group then stays hidden.
struct ConsoleSources {
    CVessel* vessel = nullptr;
    CGps* gps = nullptr;
    CGyro* gyro = nullptr;
    CBathyUnit* echoSounder = nullptr;
    CTender* tender = nullptr;
    CNP159* tides = nullptr;
    CTidalDiamond* diamonds = nullptr;
    CBoundaryList* boundaries = nullptr;
    CWaypointList* waypoints = nullptr;
    CDatum* datum = nullptr;
    CMagVar* magVar = nullptr;
    CMagHdgDevnGraph* deviation = nullptr;
    // With the vessel and the waypoints, what the alarm group's button ends the guidance in.
    CRouteList* routes = nullptr;
};

// The cursor as the main frame gives it: position (radians), range from the vessel (metres)
// and bearing from the vessel (degrees true); kNoValue for any that is not known.
struct ConsoleCursorDef {
    double longitude;
    double latitude;
    double range;
    double bearing;
};

class CConsoleValues {
public:
    CConsoleValues() = default;
    CConsoleValues(const ConsoleSources& sources, const ConsoleOptionsDef& options);

    const CConsoleGrid& Grid() const { return grid_; }
    ConsoleOptionsDef& Options() { return options_; }
    const ConsoleOptionsDef& Options() const { return options_; }
    int ProgramMode() const { return programMode_; }
    const ConsoleSources& Sources() const { return sources_; }

    // Hides what an option that is off hides; showing again is left to the updaters.
    void ApplyOptions();
    void SetProgramMode(int mode);

    // Each updater judges its source's age: a source whose last accepted data are older than
    // its interval shows its group as lost (caption in the error colour, values "n/a") until
    // its next data. Every value computed from a lost source (the grid's rows say which) reads
    // "n/a" in the error colour meanwhile, in whichever group it is.
    void UpdateGps();
    void UpdateGpsDop();
    void UpdateVesselSogCog();
    void UpdateGyro();
    void UpdateEchoSounder();
    void UpdateTidalStream();
    void UpdateCursor(const ConsoleCursorDef* cursor);
    void UpdateActiveWaypoint();
    void UpdateTender();
    void UpdateAisTarget(const CAisTarget* target);
    void UpdateAlarms();
    void UpdateBoundaryAlarm();
    // True while an alarm row shows a danger to the vessel itself (off track, outside the
    // anchor circle, inside or outside a watched boundary), as of the last UpdateAlarms; the
    // predictor's warnings and the waypoint arrival are not dangers.
    bool VesselAlarmRaised() const;

    // The widest values the rows show (a position at 89 and 179 degrees, an arrival late in
    // December, a long distance), in the present formats: the console opens wide enough for
    // them.
    std::vector<std::string> WidestValueSamples() const;

    // The alarm group's button ("Deactvate Waypoint"): ends the guidance as the activation
    // dialogs' Deactivate does, of a followed route (its flags and active point, the route
    // list's active route) and of a database waypoint alike, so that the vessel steers to
    // nothing; the waypoint group and the target's alarm rows are hidden at once. True when
    // the data value was the button's.
    bool OnButton(int data);

private:
    // The grid learns whose time-outs say that a source is lost: the fix is the vessel's only
    // in the modes that measure from it.
    void WatchSources();
    // The GPS group of a receiver silent for longer than its interval.
    void ShowGpsLost();
    std::string PositionText(double radians, int type) const;
    // Sets the two grid rows of a position, or hides them (no grid, option off).
    void SetGridRows(int group, int eastingRow, const tagXY& position);
    std::string HeadingText(double degrees, const tagXY& at) const;

    ConsoleSources sources_;
    ConsoleOptionsDef options_;
    CConsoleGrid grid_;
    int programMode_ = 0;
};

// "%dd %dh %dm" of a time to go in seconds, the day part only from one day up; minutes
// rounded half away from zero.
std::string FormatTimeToGo(double seconds);
// "%03.0lf" of a set in degrees rounded half away from zero and taken into 0..359, then a
// blank and the true mark: "000 °T".
std::string FormatTidalSet(double degrees);
// "%s @ %s" of a program-clock time: date (style 1) and time of day (style 0).
std::string FormatConsoleEta(double seconds);
