/*
 * Moves two settings records between memory and text files read by position. Each record has one
 * visit function that lists its fields once, and that list drives both a Reader and a Writer, so
 * loading and saving cannot drift apart in order. Load and Save open the file and run the visit;
 * the public functions pick the record and the file name and decide what happens when no file
 * opens. Program options also pass range checks before they replace the shared ProgramOptions
 * record; print options are taken as read.
 */
#include "foundation/ProgramOptions.h"

#include "foundation/ConfigFile.h"

ProgramOptionsDef ProgramOptions;

namespace {

// Visits the fields of the options file in file order. Each visit names the key and the field;
// `missing` is the value a line gives when the file ends before it. The two unnamed lines are
// placeholders kept so files stay readable by position in earlier versions.
template <class Visitor>
void VisitProgramOptions(ProgramOptionsDef& o, Visitor&& v)
{
    // A value belongs to the visit with the same number as its line, so inserting, removing or
    // swapping a visit shifts every later value in existing files. A field added at the end is
    // harmless: shorter files give its `missing` value.
    v("Keelora Program Mode", o.ProgramMode, 0);
    v("Display Status Bar", o.DisplayStatusBar, false);
    v("Automatic Select Adjoining Chart", o.AutoSelectAdjoiningChart, false);
    v("Allow Multiple Waypoints", o.AllowMultipleWaypoints, false);
    v("Allow Multiple Buoys", o.AllowMultipleBuoys, false);
    v("Auto Resequence Waypoint Names", o.AutoResequenceWaypointNames, false);
    v("Auto Resequence Route Waypoint Names", o.AutoResequenceRouteWaypointNames, false);
    v("Auto Scroll Objects", o.AutoScrollObjects, false);
    v("Show Grid Lines", o.ShowGridLines, false);
    v("Thick Grid Lines", o.ThickGridLines, false);
    v("Show Scale Bar", o.ShowScaleBar, false);
    v("Waypoint Label Mode", o.WaypointLabelMode, 0);
    v("Tide Point Label Mode", o.TidePointLabelMode, 0);
    v("Tidal Diamond Label Mode", o.TidalDiamondLabelMode, 0);
    v("Corrections Label Mode", o.CorrectionsLabelMode, 0);
    v("Motes Label Mode", o.MotesLabelMode, 0);
    v("Route Label Mode", o.RouteLabelMode, 0);
    v("Boundary Label Mode", o.BoundaryLabelMode, 0);
    v("Window Tab Mode", o.WindowTabMode, 0);
    bool placeholder = false;
    v("", placeholder, false);
    placeholder = false;
    v("", placeholder, false);
    // 0 lies below the thinnest line allowed, so a missing line ends up as 1 after the range
    // checks.
    v("Waypint Arrival Radius Thickness", o.ArrivalRadiusThickness, 0);
    // The literal carries the field's type because Writer takes both arguments by value: an int16
    // field with a plain 0 would fit the int16 and int32 overloads equally well and not compile.
    // The same holds for the colour below.
    v("Waypoint Arrival Radius Line Style", o.ArrivalRadiusLineStyle, std::int16_t{0});
    v("Waypoint Arrival Radius Colour", o.ArrivalRadiusColour, std::uint32_t{255});
    v("Enable Cross Track Alarm", o.EnableCrossTrackAlarm, false);
    v("Cross Track Tolerance", o.CrossTrackTolerance, 0.0);
    v("Boundary Alarm Triggered by Predictor", o.BoundaryAlarmByPredictor, false);
    v("Vessel to Cursor Compute Mode", o.VesselToCursorComputeMode, 0);
    v("Active Waypoint Compute Mode", o.ActiveWaypointComputeMode, 0);
    v("RBL Compute Mode", o.RblComputeMode, 0);
    v("Dividers Routes Compute Mode", o.DividersRoutesComputeMode, 0);
    v("Display Divider Coords", o.DisplayDividerCoords, false);
    v("Display Photographs", o.DisplayPhotographs, false);
    v("Display Plans", o.DisplayPlans, false);
    v("Zoom by Pixel", o.ZoomByPixel, false);
    v("Check Com Ports at Start", o.CheckComPortsAtStart, false);
    v("Identify USB Devices", o.IdentifyUsbDevices, false);
    v("Waypoint Move No Prompt", o.WaypointMoveNoPrompt, false);
    v("Route Move No Prompt", o.RouteMoveNoPrompt, false);
    v("Boundary Move No Prompt", o.BoundaryMoveNoPrompt, false);
    v("NTM Move No Prompt", o.NtmMoveNoPrompt, false);
    v("Casualty Move No Prompt", o.CasualtyMoveNoPrompt, false);
    v("Disable Left Hand Mouse Click", o.DisableLeftClick, false);
    v("Disable Right Hand Mouse Click", o.DisableRightClick, false);
    v("Disable Mouse Wheel", o.DisableMouseWheel, false);
    v("Disable Scroll Chart", o.DisableScrollChart, false);
}

// These `missing` values equal the struct's own defaults, so a short file and no file agree here,
// unlike for the program options.
template <class Visitor>
void VisitPrintOptions(PrintOptionsDef& o, Visitor&& v)
{
    v("Label Mode", o.LabelMode, 0);
    v("Waypoint", o.Waypoints, false);
    v("Routes", o.Routes, false);
    v("Boundaries", o.Boundaries, false);
    v("Dividers", o.Dividers, false);
    v("EBLs", o.BearingLines, false);
    v("Vessel", o.Vessel, false);
    v("Vessel Track", o.VesselTrack, false);
    v("Vessel Range Rings", o.VesselRangeRings, false);
    v("Anchor Alarms", o.AnchorAlarms, false);
    v("Man Overboard", o.ManOverboard, false);
    v("AIS Targets", o.AisTargets, false);
    v("Tide Streams", o.TidalStreams, false);
}

// Reads each field by position; a missing line gives the visit's `missing` value.
struct Reader {
    CConfigFile& file;
    // The field's type alone picks the overload, as a non-const reference binds only to its exact
    // type. The key is ignored.
    void operator()(const char*, std::int32_t& field, std::int32_t missing) { field = file.ReadInt(missing); }
    void operator()(const char*, std::int16_t& field, std::int16_t missing) { field = file.ReadShort(missing); }
    void operator()(const char*, std::uint32_t& field, std::uint32_t missing) { field = file.ReadUInt(missing); }
    void operator()(const char*, bool& field, bool missing) { field = file.ReadBool(missing); }
    void operator()(const char*, double& field, double missing) { field = file.ReadDouble(missing); }
};

// Takes the `missing` value only so that one visit function can serve both directions.
struct Writer {
    CConfigFile& file;
    void operator()(const char* key, std::int32_t field, std::int32_t) { file.WriteInt(key, field); }
    void operator()(const char* key, std::int16_t field, std::int16_t) { file.WriteShort(key, field); }
    void operator()(const char* key, std::uint32_t field, std::uint32_t) { file.WriteUInt(key, field); }
    void operator()(const char* key, bool field, bool) { file.WriteBool(key, field); }
    // Three decimals: 0.5 is written as 0.500, and 0.1234 would come back as 0.123.
    void operator()(const char* key, double field, double) { file.WriteDouble(key, field, 3); }
};

// Replaces rather than clamps: with limits 1 to 4 and fallback 1, a 5 becomes 1, not 4. Both
// limits are themselves allowed.
template <class T>
void KeepInRange(T& value, T low, T high, T fallback)
{
    if (value < low || value > high)
        value = fallback;
}

// False means the file did not open and `record` is untouched, since the visit has not run. A file
// that ends early still gives true.
template <class Record, class Visit>
bool Load(const char* name, Record& record, Visit visit)
{
    CConfigFile file;
    if (!file.OpenForRead(name))
        return false;
    visit(record, Reader{file});
    return true;
}

template <class Record, class Visit>
bool Save(const char* name, Record& record, Visit visit)
{
    CConfigFile file;
    if (!file.OpenForWrite(name))
        return false;
    visit(record, Writer{file});
    // The outcome of Close is the outcome of the save, so callers must not take a successful open
    // as success.
    return file.Close();
}

}  // namespace

// For labels, 0 to 7 covers every mix of the three bits (1 + 2 + 4), and anything else falls back
// to the name alone. The tide point, tidal diamond, corrections, motes and window tab modes pass
// as read.
void ApplyProgramOptionsChecks(ProgramOptionsDef& o)
{
    KeepInRange(o.ProgramMode, 0, 4, 0);
    KeepInRange(o.WaypointLabelMode, 0, 7, 1);
    KeepInRange(o.RouteLabelMode, 0, 7, 1);
    KeepInRange(o.BoundaryLabelMode, 0, 7, 1);
    KeepInRange(o.ArrivalRadiusThickness, 1, 4, 1);
    // The type is spelled out because an int16 field and int literals would deduce two different
    // types for T.
    KeepInRange<std::int16_t>(o.ArrivalRadiusLineStyle, 0, 4, 0);
    // An invalid compute mode becomes rhumb line, but a missing line has already given 0, which is
    // valid and stays great circle.
    KeepInRange(o.VesselToCursorComputeMode, 0, 1, 1);
    KeepInRange(o.ActiveWaypointComputeMode, 0, 1, 1);
    KeepInRange(o.RblComputeMode, 0, 1, 1);
    KeepInRange(o.DividersRoutesComputeMode, 0, 1, 1);
}

void LoadProgramOptions()
{
    // Filled and checked as a local, so the shared record never holds unchecked values.
    ProgramOptionsDef loaded;
    if (!Load(kProgramOptionsName, loaded, [](ProgramOptionsDef& o, Reader r) { VisitProgramOptions(o, r); })) {
        ProgramOptions = ProgramOptionsDef{};
        return;
    }
    ApplyProgramOptionsChecks(loaded);
    ProgramOptions = loaded;
}

bool SaveProgramOptions()
{
    // The user's choice of the boundary alarm rule is written as it stands.
    return Save(kProgramOptionsName, ProgramOptions, [](ProgramOptionsDef& o, Writer w) { VisitProgramOptions(o, w); });
}

void LoadPrintOptions(PrintOptionsDef& options)
{
    // The caller's earlier values are replaced whether or not a file opens.
    PrintOptionsDef loaded;
    if (!Load(kPrintOptionsName, loaded, [](PrintOptionsDef& o, Reader r) { VisitPrintOptions(o, r); }))
        loaded = PrintOptionsDef{};
    options = loaded;
}

bool SavePrintOptions(const PrintOptionsDef& options)
{
    // The visit needs a non-const record because the Reader assigns through it, hence the copy.
    PrintOptionsDef copy = options;
    return Save(kPrintOptionsName, copy, [](PrintOptionsDef& o, Writer w) { VisitPrintOptions(o, w); });
}
