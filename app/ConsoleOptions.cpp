/*
 * Loads and saves the console options as fourteen flag lines followed by the font size, and
 * converts font sizes to weights and list choices. One table drives both loading and saving, which
 * keeps their order the same.
 */
#include "app/ConsoleOptions.h"

#include "foundation/ConfigFile.h"

namespace {

// The flag lines in the order of the file.
struct FlagLine {
    const char* key;
    bool ConsoleOptionsDef::*field;
};

// Loading goes by position and passes no key, so reordering or inserting entries makes existing
// files load into the wrong flags.
constexpr FlagLine kFlagLines[] = {
    {"Cursor", &ConsoleOptionsDef::Cursor},
    {"Fix Mode", &ConsoleOptionsDef::FixMode},
    {"PDop VDop", &ConsoleOptionsDef::PDopVDop},
    {"Tidal Diamond", &ConsoleOptionsDef::TidalDiamond},
    {"Course Speed", &ConsoleOptionsDef::CourseSpeed},
    {"Waypoint Position", &ConsoleOptionsDef::WaypointPosition},
    {"XTE Steer", &ConsoleOptionsDef::XteSteer},
    {"Leg ETA", &ConsoleOptionsDef::LegEta},
    {"Arrival", &ConsoleOptionsDef::Arrival},
    {"Show Active Target", &ConsoleOptionsDef::ShowActiveTarget},
    {"AIS Position", &ConsoleOptionsDef::AisPosition},
    {"Collision Avoidance", &ConsoleOptionsDef::CollisionAvoidance},
    {"Destination", &ConsoleOptionsDef::Destination},
    {"Grid Coordinates", &ConsoleOptionsDef::GridCoordinates},
};

constexpr const char* kFontSizeKey = "Font Size";

}  // namespace

std::int16_t NormaliseConsoleFontSize(int size)
{
    return (size == 16 || size == 24 || size == 32) ? static_cast<std::int16_t>(size) : 16;
}

// The size is not normalised first: 20 gives 700, although it would normalise to 16.
int ConsoleFontWeight(int size)
{
    if (size == 16)
        return 400;
    if (size == 24)
        return 600;
    return 700;
}

int ConsoleFontChoice(int size)
{
    switch (size) {
    case 16: return 0;
    case 24: return 1;
    case 32: return 2;
    default: return -1;
    }
}

std::int16_t ConsoleFontSizeOfChoice(int choice)
{
    if (choice == 2)
        return 32;
    if (choice == 1)
        return 24;
    return 16;
}

ConsoleOptionsDef LoadConsoleOptions()
{
    ConsoleOptionsDef options;
    CConfigFile file;
    if (!file.OpenForRead(kConsoleOptionsSettings))
        return options;
    for (const FlagLine& line : kFlagLines)
        options.*line.field = file.ReadBool(true);
    // The default 0 is no valid size, so a missing line ends as 16.
    options.FontSize = NormaliseConsoleFontSize(file.ReadShort(0));
    return options;
}

bool SaveConsoleOptions(const ConsoleOptionsDef& options)
{
    CConfigFile file;
    if (!file.OpenForWrite(kConsoleOptionsSettings))
        return false;
    for (const FlagLine& line : kFlagLines)
        file.WriteBool(line.key, options.*line.field);
    // Written unchecked: a size of 20 is stored as 20 and becomes 16 on loading.
    file.WriteShort(kFontSizeKey, options.FontSize);
    return file.Close();
}
