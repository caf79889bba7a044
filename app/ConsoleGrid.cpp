/*
 * Builds the console's fixed layout once and then takes every change to it, while a view reads
 * groups and rows back through the const accessors. Writes of row text and colour pass through
 * WritableRow, which asks the row's source device whether it is lost and, when that has changed,
 * first rewrites all rows of the source. Captions, visibility and signals bypass that check, so a
 * row can be shown or hidden while its source is lost. No timer runs here: a lost source appears
 * in the rows only when some row computed from it is next written.
 */
#include "app/ConsoleGrid.h"

#include "foundation/CLocaleText.h"
#include "instruments/Timeout.h"

namespace {

// The defaults let the layout name a plain visible text row by its caption alone, as in
// {"Latitude"}.
struct RowSpec {
    const char* caption;
    ConsoleItemKind kind = ConsoleItemKind::Text;
    bool hidden = false;
};

// A row's number is its position in the list, and the Derive calls and the updaters address rows
// by that number. Inserting a row in the middle therefore shifts every later one.
ConsoleGroup MakeGroup(const char* caption, std::initializer_list<RowSpec> rows, bool visible)
{
    ConsoleGroup group;
    group.caption = caption;
    group.visible = visible;
    for (const RowSpec& wanted : rows) {
        ConsoleRow row;
        row.caption = wanted.caption;
        row.kind = wanted.kind;
        row.visible = !wanted.hidden;
        group.rows.push_back(std::move(row));
    }
    return group;
}

// Marks rows of a group as computed from a source.
void Derive(ConsoleGroup& group, std::initializer_list<int> rows, ConsoleSource source)
{
    // A row number outside the group throws std::out_of_range, so a wrong number in the layout
    // fails at construction.
    for (int r : rows)
        group.rows.at(static_cast<std::size_t>(r)).source = source;
}

// What a row computed from a lost source shows instead of its last value.
constexpr const char* kLostText = "n/a";

constexpr bool kHidden = true;
constexpr ConsoleItemKind kText = ConsoleItemKind::Text;
constexpr ConsoleItemKind kNumber = ConsoleItemKind::Number;
constexpr ConsoleItemKind kDual = ConsoleItemKind::Dual;
constexpr ConsoleItemKind kColour = ConsoleItemKind::Colour;

}  // namespace

std::string FormatConsoleNumber(double value)
{
    return ctext::Fixed(value, 2, 7);
}

// Groups are appended in the order of ConsoleGroupIndex, since a group's number is its position in
// groups_.
CConsoleGrid::CConsoleGrid()
{
    groups_.push_back(MakeGroup("GPS",
                                {{"Fix Mode"}, {"Latitude"}, {"Longitude"}, {"Easting"}, {"Northing"},
                                 {"Satellites", kDual}, {"Hdop", kNumber}, {"Pdop", kDual, kHidden},
                                 {"SOG", kText, kHidden}, {"COG", kText, kHidden}},
                                false));
    // Row 7 is Pdop, counting from Fix Mode as 0. Satellites, the other Dual row, keeps its second
    // value unnamed.
    groups_[kConsoleGps].rows[7].secondName = "Vdop";
    groups_.push_back(MakeGroup("GYRO", {{"Heading"}}, false));
    groups_.push_back(MakeGroup("ECHO SOUNDER",
                                {{"Raw", kText, kHidden}, {"Z Offset", kText, kHidden},
                                 {"Draft", kText, kHidden}, {"Corrected", kText, kHidden}},
                                false));
    groups_.push_back(MakeGroup("Tidal Stream",
                                {{"Set", kText, kHidden}, {"Drift", kText, kHidden},
                                 {"Course", kText, kHidden}, {"Speed", kText, kHidden}},
                                false));
    groups_.push_back(MakeGroup("Cursor",
                                {{"Latitude"}, {"Longitude"}, {"Easting"}, {"Northing"},
                                 {"Range", kText, kHidden}, {"Bearing", kText, kHidden}},
                                false));
    groups_.push_back(MakeGroup("Active Waypoint",
                                {{"Name"}, {"Latitude"}, {"Longitude"}, {"Easting"}, {"Northing"},
                                 {"Range"}, {"Bearing"}, {"VMG"}, {"TTG"}, {"ETA"}, {"XTE"}, {"Steer"},
                                 {"Arrival"}, {"Distance"}},
                                false));
    groups_.push_back(MakeGroup("Tender",
                                {{"Latitude"}, {"Longitude"}, {"Easting"}, {"Northing"}, {"Hdop", kNumber},
                                 {"SOG", kText, kHidden}, {"COG", kText, kHidden}, {"Heading"},
                                 {"Range", kText, kHidden}, {"Bearing", kText, kHidden}},
                                false));
    groups_.push_back(MakeGroup("AIS Target",
                                {{"MMSI"}, {"Flag"}, {"Call Sign"}, {"Name"}, {"Type"}, {"Latitude"},
                                 {"Longitude"}, {"Easting"}, {"Northing"}, {"Speed (SOG)"},
                                 {"Course (COG)"}, {"Range"}, {"Bearing"}, {"CPA"}, {"Time"},
                                 {"Destination"}, {"ETA"}},
                                false));
    groups_.push_back(MakeGroup("NO ALARMS",
                                {{"XTE", kColour, kHidden}, {"Predictor XTE", kColour, kHidden},
                                 {"Waypoint", ConsoleItemKind::Button, kHidden},
                                 {"Boundary", kColour, kHidden}, {"Anchor", kColour, kHidden}},
                                true));
    // The reference is taken after the last push_back, because growing groups_ would leave an
    // earlier one dangling.
    ConsoleRow& button = groups_[kConsoleAlarms].rows[2];
    button.buttonText = "Deactvate Waypoint";
    button.data = kDeactivateWaypointData;

    // Every value computed from the fix, the heading or the depth: the fix itself, speed and
    // course over the ground and through the water, range and bearing from the vessel (to the
    // cursor, the waypoint, the tender, an AIS target), what follows from them (VMG, TTG, the
    // ETAs, XTE and the side to steer, CPA), and the alarms raised from the vessel's position.
    constexpr ConsoleSource kFix = ConsoleSource::Fix;
    // Fix Mode, Satellites, Hdop and Pdop (0, 5, 6, 7) keep the source None, so they still take
    // values while the fix is lost.
    Derive(groups_[kConsoleGps], {1, 2, 3, 4, 8, 9}, kFix);
    Derive(groups_[kConsoleGyro], {0}, ConsoleSource::Heading);
    Derive(groups_[kConsoleEchoSounder], {0, 1, 2, 3}, ConsoleSource::Depth);
    Derive(groups_[kConsoleTidalStream], {0, 1, 2, 3}, kFix);
    Derive(groups_[kConsoleCursor], {4, 5}, kFix);
    Derive(groups_[kConsoleWaypoint], {5, 6, 7, 8, 9, 10, 11, 12, 13}, kFix);
    Derive(groups_[kConsoleTender], {8, 9}, kFix);
    Derive(groups_[kConsoleAis], {11, 12, 13, 14}, kFix);
    // Row 2, the button, shows no computed value and has no source.
    Derive(groups_[kConsoleAlarms], {0, 1, 3, 4}, kFix);
}

void CConsoleGrid::WatchSources(const CTimeout* fix, const CTimeout* heading, const CTimeout* depth)
{
    // The order follows ConsoleSource, whose value is the index. Slot 0 belongs to None and stays
    // null, so None is never lost. The rows are not touched here; they follow at the next write.
    sourceDevices_ = {nullptr, fix, heading, depth};
}

bool CConsoleGrid::IsSourceLost(ConsoleSource source) const
{
    const CTimeout* device = sourceDevices_.at(static_cast<std::size_t>(source));
    return device && device->IsLost();
}

void CConsoleGrid::TakeSourceState(ConsoleSource source)
{
    const bool lost = IsSourceLost(source);
    bool& held = sourceLost_.at(static_cast<std::size_t>(source));
    // Rows are rewritten only when the state changes. Without this return, each write to one row
    // would reset the colours that updaters gave to all other rows of the source.
    if (lost == held)
        return;
    held = lost;
    // All groups are searched because one source can feed several: Fix has rows in seven of the
    // nine.
    for (ConsoleGroup& group : groups_)
        for (ConsoleRow& row : group.rows) {
            if (row.source != source)
                continue;
            // Back: the rows keep "n/a" until their updaters write the source's new values.
            row.colour = lost ? ConsoleColour::Error : ConsoleColour::None;
            if (lost) {
                row.text = kLostText;
                if (row.kind == ConsoleItemKind::Dual)
                    row.secondText = kLostText;
            }
        }
}

// Null tells the caller to drop its value. A dropped value is not kept, so the updater has to
// write again once the source is back. A bad group or row number throws before any state changes.
ConsoleRow* CConsoleGrid::WritableRow(int g, int r)
{
    ConsoleRow& row = MutableRow(g, r);
    if (row.source == ConsoleSource::None)
        return &row;
    TakeSourceState(row.source);
    return sourceLost_.at(static_cast<std::size_t>(row.source)) ? nullptr : &row;
}

void CConsoleGrid::SetText(int g, int r, std::string text)
{
    if (ConsoleRow* row = WritableRow(g, r))
        row->text = std::move(text);
}

void CConsoleGrid::SetColour(int g, int r, ConsoleColour colour)
{
    if (ConsoleRow* row = WritableRow(g, r))
        row->colour = colour;
}

// Both ends are included: 8 to 9 changes two rows. With first greater than last nothing happens.
void CConsoleGrid::ShowRows(int g, int first, int last, bool show)
{
    for (int r = first; r <= last; ++r)
        ShowRow(g, r, show);
}

void CConsoleGrid::SetTexts(int g, int r, std::string first, std::string second)
{
    if (ConsoleRow* row = WritableRow(g, r)) {
        row->text = std::move(first);
        row->secondText = std::move(second);
    }
}

// The row is shown even if the text was dropped, and then reads "n/a". The colour stays as it was,
// unlike in ShowValue.
void CConsoleGrid::ShowText(int g, int r, std::string text)
{
    SetText(g, r, std::move(text));
    ShowRow(g, r, true);
}

void CConsoleGrid::ShowValue(int g, int r, std::string text)
{
    if (ConsoleRow* row = WritableRow(g, r)) {
        row->text = std::move(text);
        // Clears the error colour that an earlier ShowNotAvailable may have left.
        row->colour = ConsoleColour::None;
    }
    ShowRow(g, r, true);
}

// Makes one row look lost without changing the held state of its source, so the next ShowValue can
// replace it at once.
void CConsoleGrid::ShowNotAvailable(int g, int r)
{
    if (ConsoleRow* row = WritableRow(g, r)) {
        row->text = kLostText;
        row->colour = ConsoleColour::Error;
    }
    ShowRow(g, r, true);
}

void CConsoleGrid::Signal(int g, ConsoleSignal signal)
{
    ConsoleGroup& group = MutableGroup(g);
    group.lastSignal = signal;
    // The count is unsigned and wraps to 0, so a view should test whether it differs, not whether
    // it is larger.
    ++group.signalCount;
}

// The output parameters are also the loop counters. They name a row only when the result is true;
// after a failed search g equals GroupCount(), which is out of range. The first match wins.
bool CConsoleGrid::FindButton(int data, int& g, int& r) const
{
    for (g = 0; g < GroupCount(); ++g)
        for (r = 0; r < static_cast<int>(groups_[static_cast<std::size_t>(g)].rows.size()); ++r) {
            const ConsoleRow& row = Row(g, r);
            if (row.kind == ConsoleItemKind::Button && row.data == data)
                return true;
        }
    return false;
}
