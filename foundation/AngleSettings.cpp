/*
 * Stores the display choices for angles and for positions in two settings files and holds no copy
 * of them in memory. Reads go through ReadGroup and writes through WriteGroup, which must agree on
 * the order of the lines, because reading goes by position. A setter checks its value, reads the
 * group, changes one field and writes the whole group back, so the other choices survive. The
 * write counter is the one piece of shared state.
 */
#include "foundation/AngleSettings.h"

#include "foundation/AngleText.h"
#include "foundation/ConfigFile.h"

#include <atomic>

namespace {

constexpr const char* kAngleGroup = "Angle Settings";
constexpr const char* kGeographicalsGroup = "Geographicals Settings";
constexpr const char* kPreferenceKey = "Preference";
constexpr const char* kDecimalsKey = "Decimal Places";
constexpr const char* kLatQuadKey = "Default Lat Quad";
constexpr const char* kLonQuadKey = "Default Lon Quad";

constexpr int kDefaultStyle = ANGLE_DM;

// Atomic, so that it can be read on one thread while another one writes a group.
std::atomic<std::uint64_t> writes{0};
constexpr int kDefaultDecimals = 7;

// These initial values are what a caller gets when the file cannot be opened.
struct Group {
    int style = kDefaultStyle;
    int decimals = kDefaultDecimals;
    char lat = 'N';
    char lon = 'E';
};

// There are two kinds of fallback. Without a file the Group defaults hold; with a file that ends
// early the missing values become 0 and blank. A file with just "Preference = 2" gives style 2, 0
// decimals and two blank letters.
Group ReadGroup(const char* name, bool geographicals)
{
    Group group;
    CConfigFile file;
    if (!file.OpenForRead(name))
        return group;
    // No key is passed, so the order of these reads has to follow the order of the writes in
    // WriteGroup.
    group.style = file.ReadInt(0);
    group.decimals = file.ReadInt(0);
    if (geographicals) {
        group.lat = file.ReadChar(' ');
        group.lon = file.ReadChar(' ');
    }
    return group;
}

bool WriteGroup(const char* name, bool geographicals, const Group& group)
{
    CConfigFile file;
    if (!file.OpenForWrite(name))
        return false;
    file.WriteInt(kPreferenceKey, group.style);
    file.WriteInt(kDecimalsKey, group.decimals);
    if (geographicals) {
        file.WriteChar(kLatQuadKey, group.lat);
        file.WriteChar(kLonQuadKey, group.lon);
    }
    const bool saved = file.Close();
    // Counted after the file is closed, so whoever sees the new count finds the finished file. A
    // failed Close counts too, which costs such a reader no more than one needless read.
    ++writes;
    return saved;
}

bool IsPosition(int type)
{
    return type == ANGLE_LATITUDE || type == ANGLE_LONGITUDE;
}

bool UsableStyle(int style)
{
    return style >= ANGLE_DMS && style <= ANGLE_GRADS;
}

bool UsableDecimals(int decimals)
{
    return decimals >= 0 && decimals <= 32;
}

}  // namespace

std::uint64_t AngleSettingsWrites()
{
    return writes;
}

void ReadAngleSettings(int& style, int& decimals)
{
    const Group group = ReadGroup(kAngleGroup, false);
    style = group.style;
    decimals = group.decimals;
}

void ReadGeographicalsSettings(int& style, int& decimals, char& latHemisphere, char& lonHemisphere)
{
    const Group group = ReadGroup(kGeographicalsGroup, true);
    style = group.style;
    decimals = group.decimals;
    latHemisphere = group.lat;
    lonHemisphere = group.lon;
}

bool WriteAngleSettings(int style, int decimals)
{
    // The two letters keep their defaults in this Group and are not written, since the angle file
    // ends after the decimals. Style and decimals are stored unchecked here, unlike in the
    // setters.
    return WriteGroup(kAngleGroup, false, Group{style, decimals});
}

bool WriteGeographicalsSettings(int style, int decimals, char latHemisphere, char lonHemisphere)
{
    return WriteGroup(kGeographicalsGroup, true, Group{style, decimals, latHemisphere, lonHemisphere});
}

void ReadFormatSettingsForType(int type, int& style, int& decimals, char& hemisphere)
{
    if (IsPosition(type)) {
        const Group group = ReadGroup(kGeographicalsGroup, true);
        style = group.style;
        decimals = group.decimals;
        // One file holds both letters, and the type picks the one for its axis.
        hemisphere = type == ANGLE_LATITUDE ? group.lat : group.lon;
        return;
    }
    const Group group = ReadGroup(kAngleGroup, false);
    style = group.style;
    // The range test relies on these types having consecutive numbers. `hemisphere` is left alone
    // on this path, so the caller's own letter stands.
    decimals = type >= ANGLE_DIRECTION_2 && type <= ANGLE_SIGNED_180_2 ? 2 : group.decimals;
}

int GetAnglePreference()
{
    return ReadGroup(kAngleGroup, false).style;
}

int GetGeographicalsPreference()
{
    return ReadGroup(kGeographicalsGroup, true).style;
}

// Has to give the same counts as ReadFormatSettingsForType, including the fixed 2.
int GetDecimalsForType(int type)
{
    if (IsPosition(type))
        return ReadGroup(kGeographicalsGroup, true).decimals;
    if (type >= ANGLE_DIRECTION_2 && type <= ANGLE_SIGNED_180_2)
        return 2;
    return ReadGroup(kAngleGroup, false).decimals;
}

char GetDefaultLatHemisphere()
{
    return ReadGroup(kGeographicalsGroup, true).lat;
}

char GetDefaultLonHemisphere()
{
    return ReadGroup(kGeographicalsGroup, true).lon;
}

bool SetAnglePreference(int style)
{
    if (!UsableStyle(style))
        return false;
    // With no file yet this starts from the defaults, so the first setter call writes a complete
    // group and not just its own value.
    Group group = ReadGroup(kAngleGroup, false);
    group.style = style;
    return WriteGroup(kAngleGroup, false, group);
}

bool SetGeographicalsPreference(int style)
{
    if (!UsableStyle(style))
        return false;
    Group group = ReadGroup(kGeographicalsGroup, true);
    group.style = style;
    return WriteGroup(kGeographicalsGroup, true, group);
}

// Latitude and longitude share one count, and the other types share the angle group's. Setting it
// through a type with fixed decimals changes the shared count, while that type goes on reading 2.
bool SetDecimalsForType(int type, int decimals)
{
    if (!UsableDecimals(decimals))
        return false;
    const bool geographicals = IsPosition(type);
    const char* name = geographicals ? kGeographicalsGroup : kAngleGroup;
    Group group = ReadGroup(name, geographicals);
    group.decimals = decimals;
    return WriteGroup(name, geographicals, group);
}

bool SetDefaultLatHemisphere(char letter)
{
    // Either case is accepted and the capital is stored: 's' is written as 'S'. Other characters
    // become 0 and fail the test below, as does a letter of the other axis.
    const char h = ToHemisphereLetter(letter);
    if (h != 'N' && h != 'S')
        return false;
    Group group = ReadGroup(kGeographicalsGroup, true);
    group.lat = h;
    return WriteGroup(kGeographicalsGroup, true, group);
}

bool SetDefaultLonHemisphere(char letter)
{
    const char h = ToHemisphereLetter(letter);
    if (h != 'E' && h != 'W')
        return false;
    Group group = ReadGroup(kGeographicalsGroup, true);
    group.lon = h;
    return WriteGroup(kGeographicalsGroup, true, group);
}
