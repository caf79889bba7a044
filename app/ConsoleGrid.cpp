#include "app/ConsoleGrid.h"

#include "foundation/CLocaleText.h"

namespace {

struct RowSpec {
    const char* caption;
    ConsoleItemKind kind = ConsoleItemKind::Text;
    bool hidden = false;
};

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

CConsoleGrid::CConsoleGrid()
{
    groups_.push_back(MakeGroup("GPS",
                                {{"Fix Mode"}, {"Latitude"}, {"Longitude"}, {"Easting"}, {"Northing"},
                                 {"Satellites", kDual}, {"Hdop", kNumber}, {"Pdop", kDual, kHidden},
                                 {"SOG", kText, kHidden}, {"COG", kText, kHidden}},
                                false));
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
    ConsoleRow& button = groups_[kConsoleAlarms].rows[2];
    button.buttonText = "Deactvate Waypoint";
    button.data = kDeactivateWaypointData;
}

void CConsoleGrid::ShowRows(int g, int first, int last, bool show)
{
    for (int r = first; r <= last; ++r)
        ShowRow(g, r, show);
}

void CConsoleGrid::SetTexts(int g, int r, std::string first, std::string second)
{
    ConsoleRow& row = MutableRow(g, r);
    row.text = std::move(first);
    row.secondText = std::move(second);
}

void CConsoleGrid::ShowText(int g, int r, std::string text)
{
    ConsoleRow& row = MutableRow(g, r);
    row.text = std::move(text);
    row.visible = true;
}

void CConsoleGrid::Signal(int g, ConsoleSignal signal)
{
    ConsoleGroup& group = MutableGroup(g);
    group.lastSignal = signal;
    ++group.signalCount;
}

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
