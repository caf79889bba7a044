#pragma once
// The program options: one record of settings that steer the whole program (operating mode,
// display switches, label modes of new objects, the waypoint arrival circle's pen, the
// cross-track alarm, range-and-bearing rules, move prompts and mouse locks), and the print
// options of chart printing.
//
// Both live in settings files read back by position ("Keelora Options", "Print Options"), so
// the order of the fields below is the file format. The main frame loads the program options
// once when it is made and saves them once when it closes; in between every part of the program
// reads the one record, ProgramOptions, directly. Only the user-interface thread touches it.

#include <cstdint>

// The operating modes of the program.
enum ProgramModeValue : std::int32_t {
    kVesselMode = 0,
    kVesselTenderMode = 1,
    kAisMonitorMode = 2,
    kOfflineMode = 3,
    kReplayMode = 4,
};

// Label mode bits of waypoints, routes and boundaries; 0 shows no label.
inline constexpr std::int32_t kLabelName = 1;
inline constexpr std::int32_t kLabelGeographical = 2;
inline constexpr std::int32_t kLabelGrid = 4;

// Compute modes of ranges and bearings.
inline constexpr std::int32_t kGreatCircle = 0;
inline constexpr std::int32_t kRhumbLine = 1;

struct ProgramOptionsDef {
    std::int32_t ProgramMode = kVesselMode;
    bool DisplayStatusBar = true;
    bool AutoSelectAdjoiningChart = true;
    bool AllowMultipleWaypoints = true;
    bool AllowMultipleBuoys = true;
    bool AutoResequenceWaypointNames = true;
    bool AutoResequenceRouteWaypointNames = true;
    bool AutoScrollObjects = true;
    bool ShowGridLines = false;
    bool ThickGridLines = true;
    bool ShowScaleBar = true;
    std::int32_t WaypointLabelMode = kLabelName;
    std::int32_t TidePointLabelMode = 1;
    std::int32_t TidalDiamondLabelMode = 1;
    std::int32_t CorrectionsLabelMode = 1;
    std::int32_t MotesLabelMode = 1;
    std::int32_t RouteLabelMode = kLabelName;
    std::int32_t BoundaryLabelMode = kLabelName;
    std::int32_t WindowTabMode = 1;
    std::int32_t ArrivalRadiusThickness = 1;
    std::int16_t ArrivalRadiusLineStyle = 0;
    std::uint32_t ArrivalRadiusColour = 255;  // Windows colour value: red
    bool EnableCrossTrackAlarm = true;
    double CrossTrackTolerance = 0.5;  // nautical miles
    bool BoundaryAlarmByPredictor = false;
    std::int32_t VesselToCursorComputeMode = kRhumbLine;
    std::int32_t ActiveWaypointComputeMode = kRhumbLine;
    std::int32_t RblComputeMode = kRhumbLine;
    std::int32_t DividersRoutesComputeMode = kRhumbLine;
    bool DisplayDividerCoords = true;
    bool DisplayPhotographs = true;
    bool DisplayPlans = true;
    bool ZoomByPixel = true;
    bool CheckComPortsAtStart = true;
    bool IdentifyUsbDevices = true;
    bool WaypointMoveNoPrompt = false;
    bool RouteMoveNoPrompt = false;
    bool BoundaryMoveNoPrompt = false;
    bool NtmMoveNoPrompt = false;
    bool CasualtyMoveNoPrompt = false;
    bool DisableLeftClick = false;
    bool DisableRightClick = false;
    bool DisableMouseWheel = false;
    bool DisableScrollChart = false;
};

// The print options of chart printing: which labels, and which kinds of object are drawn.
struct PrintOptionsDef {
    enum LabelRule : std::int32_t { kDefaults = 0, kAllLabels = 1, kNoLabels = 2 };
    std::int32_t LabelMode = kDefaults;
    bool Waypoints = false;
    bool Routes = false;
    bool Boundaries = false;
    bool Dividers = false;
    bool BearingLines = false;
    bool Vessel = false;
    bool VesselTrack = false;
    bool VesselRangeRings = false;
    bool AnchorAlarms = false;
    bool ManOverboard = false;
    bool AisTargets = false;
    bool TidalStreams = false;
};

// The one program options record.
extern ProgramOptionsDef ProgramOptions;

inline constexpr const char* kProgramOptionsName = "Keelora Options";
inline constexpr const char* kPrintOptionsName = "Print Options";

// Fills ProgramOptions from "Keelora Options". Without a file every field takes its default;
// a shorter file leaves the fields of its missing lines 0 (thickness 1, colour red); then
// values outside their ranges are brought back (mode, three label modes, the arrival circle's
// pen, the four compute modes).
void LoadProgramOptions();
// Writes ProgramOptions to "Keelora Options" whole or not at all; false when it cannot.
[[nodiscard]] bool SaveProgramOptions();

// The same for a print options record and "Print Options"; every field 0 without a file.
void LoadPrintOptions(PrintOptionsDef& options);
[[nodiscard]] bool SavePrintOptions(const PrintOptionsDef& options);

// The record as a file with these values would give it (for the options sheet and tests).
void ApplyProgramOptionsChecks(ProgramOptionsDef& options);
