/*
 * Turns a built-in table of polygons, kept in whole minutes of arc, into the radian outlines and
 * label positions of the overlay. The constructor reads the settings, converts and stores the rows
 * in table order, then places the labels in a second pass. That order also gives the saved
 * selection its meaning, since selectedArea is an index into the list, checked by Selected when it
 * is used. ReadSettings and WriteSettings share a file whose values are known by their place
 * alone, so the two must change together.
 */
#include "overlays/SeaAreas.h"

#include <algorithm>
#include <cmath>

#include "foundation/ConfigFile.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A corner in minutes of arc: latitude north, longitude east (negative west).
struct CornerMinutes {
    // Sixty to the degree: 3451 is 57 degrees 31 minutes north, and a longitude of -274 is 4
    // degrees 34 minutes west.
    int latitude;
    int longitude;
    int edge;
};

struct AreaTable {
    const char* name;
    // At most ten corners, the closing one included: the constructor copies them by index into the
    // fixed array of SeaAreaDef. Irish Sea uses all ten.
    std::vector<CornerMinutes> corners;
};

// The forecast areas in their broadcast order; every polygon ends where it began.
const std::vector<AreaTable>& Areas()
{
    // Neighbours repeat the corners they share, such as 3510, 240 in Viking and Forties, so a
    // corner moved in one row has to move in the others. A row inserted or reordered changes what
    // a saved index names: 8 is Fisher only while eight rows stand before it.
    static const std::vector<AreaTable> areas = {
    {"Viking", {{3660, 0, 1}, {3660, 240, 1}, {3510, 240, 1}, {3510, 0, 1}, {3660, 0, 1}}},
    {"North Utsire", {{3660, 240, 1}, {3660, 300, 1}, {3540, 335, 1}, {3540, 240, 1}, {3660, 240, 1}}},
    {"South Utsire", {{3540, 240, 1}, {3540, 335, 1}, {3480, 425, 1}, {3465, 450, 1}, {3465, 240, 1}, {3540, 240, 1}}},
    {"Forties", {{3510, -60, 1}, {3510, 240, 1}, {3360, 240, 1}, {3360, -60, 1}, {3510, -60, 1}}},
    {"Cromarty", {{3420, -130, 1}, {3420, -60, 1}, {3510, -60, 1}, {3510, -180, 1}, {3451, -274, 0}, {3463, -124, 0}, {3420, -130, 0}}},
    {"Forth", {{3340, -110, 1}, {3360, -60, 1}, {3420, -60, 1}, {3420, -130, 1}, {3366, -228, 0}, {3356, -170, 0}, {3340, -110, 0}}},
    {"Tyne", {{3255, -20, 1}, {3255, 45, 1}, {3360, -60, 1}, {3340, -110, 1}, {3274, -75, 0}, {3255, -20, 0}}},
    {"Dogger", {{3360, -60, 1}, {3255, 45, 1}, {3255, 240, 1}, {3360, 240, 1}, {3360, -60, 1}}},
    {"Fisher", {{3465, 240, 1}, {3360, 240, 1}, {3360, 490, 1}, {3425, 515, 1}, {3465, 450, 1}, {3465, 240, 1}}},
    {"German Bight", {{3360, 490, 1}, {3360, 240, 1}, {3255, 240, 1}, {3215, 280, 1}, {3165, 280, 1}, {3230, 555, 0}, {3360, 490, 0}}},
    {"Humber", {{3165, 100, 1}, {3165, 280, 1}, {3215, 280, 1}, {3255, 240, 1}, {3255, -20, 1}, {3168, -17, 0}, {3165, 100, 0}}},
    {"Thames", {{3075, 85, 1}, {3075, 175, 1}, {3105, 294, 0}, {3165, 280, 0}, {3165, 100, 1}, {3089, 18, 0}, {3075, 85, 0}}},
    {"Dover", {{3045, 15, 1}, {3015, 90, 1}, {3075, 175, 0}, {3075, 85, 1}, {3045, 15, 0}}},
    {"Wight", {{3045, -115, 1}, {2985, -115, 1}, {2956, -20, 0}, {2970, 36, 0}, {3015, 90, 0}, {3045, 15, 1}, {3059, -86, 0}, {3045, -115, 0}}},
    {"Portland", {{3025, -210, 1}, {2930, -210, 1}, {2910, -164, 0}, {2919, -76, 0}, {2985, -115, 0}, {3045, -115, 1}, {3050, -164, 0}, {3048, -213, 0}, {3025, -210, 0}}},
    {"Plymouth", {{3005, -345, 1}, {3000, -375, 1}, {2907, -375, 1}, {2907, -285, 1}, {2930, -210, 0}, {3025, -210, 1}, {3032, -284, 0}, {3005, -345, 0}}},
    {"Biscay", {{2907, -375, 1}, {2615, -375, 1}, {2593, -70, 0}, {2838, -75, 0}, {2907, -285, 0}, {2907, -375, 1}}},
    {"FitzRoy", {{2907, -900, 1}, {2460, -900, 1}, {2460, -520, 1}, {2615, -375, 1}, {2907, -375, 1}, {2907, -900, 1}}},
    {"Trafalgar", {{2100, -900, 1}, {2100, -375, 1}, {2460, -520, 1}, {2460, -900, 1}, {2100, -900, 1}}},
    {"Sole", {{3000, -375, 1}, {3000, -900, 1}, {2907, -900, 1}, {2907, -375, 1}, {3000, -375, 1}}},
    {"Lundy", {{3150, -375, 1}, {3000, -375, 1}, {3005, -345, 1}, {3072, -173, 0}, {3114, -136, 0}, {3097, -204, 0}, {3120, -305, 0}, {3150, -375, 1}}},
    {"Fastnet", {{3095, -600, 1}, {3000, -600, 1}, {3000, -375, 1}, {3150, -375, 1}, {3095, -600, 0}}},
    {"Irish Sea", {{3290, -305, 1}, {3285, -345, 1}, {3249, -390, 0}, {3150, -375, 0}, {3120, -305, 1}, {3138, -233, 0}, {3190, -238, 0}, {3202, -155, 0}, {3305, -178, 0}, {3290, -305, 0}}},
    {"Shannon", {{3210, -900, 1}, {3000, -900, 1}, {3000, -600, 1}, {3095, -600, 1}, {3159, -512, 0}, {3210, -512, 0}, {3210, -600, 0}, {3210, -900, 1}}},
    {"Rockall", {{3480, -600, 1}, {3480, -900, 1}, {3210, -900, 1}, {3210, -605, 1}, {3260, -600, 1}, {3480, -600, 1}}},
    {"Malin", {{3420, -350, 1}, {3420, -600, 1}, {3260, -600, 1}, {3285, -345, 1}, {3290, -305, 1}, {3353, -254, 0}, {3420, -350, 0}}},
    {"Hebrides", {{3635, -600, 1}, {3420, -600, 1}, {3420, -350, 1}, {3520, -300, 1}, {3635, -600, 1}}},
    {"Bailey", {{3751, -900, 1}, {3480, -900, 1}, {3480, -600, 1}, {3635, -600, 1}, {3751, -900, 1}}},
    {"Fair Isle", {{3710, -150, 1}, {3570, -435, 1}, {3520, -300, 1}, {3510, -180, 1}, {3510, 0, 1}, {3660, 0, 1}, {3710, -150, 1}}},
    {"Faeroes", {{3800, -450, 1}, {3670, -690, 1}, {3570, -435, 1}, {3710, -150, 1}, {3800, -450, 1}}},
    {"Southeast Iceland", {{3815, -1080, 1}, {3670, -690, 1}, {3800, -450, 1}, {3900, -815, 1}, {3815, -1080, 1}}},
    };
    return areas;
}

// Dividing by 60.0 rather than 60 keeps the fraction of a degree: 3510 gives 58.5 degrees, about
// 1.021 radians, where integer division would give 58.
double Radians(int minutes) { return minutes / 60.0 * kPi / 180.0; }

}  // namespace

CSeaAreas::CSeaAreas()
{
    ReadSettings();
    for (const AreaTable& table : Areas()) {
        SeaAreaDef area(table.name);
        // The closing corner is counted, so four-sided Viking has a count of 5.
        area.count = static_cast<std::int16_t>(table.corners.size());
        for (std::size_t i = 0; i < table.corners.size(); ++i) {
            const CornerMinutes& c = table.corners[i];
            // The order turns round here: the table gives latitude first, while tagXY holds
            // longitude in x and latitude in y.
            area.corners[i] = {{Radians(c.longitude), Radians(c.latitude)}, static_cast<std::uint8_t>(c.edge)};
        }
        Add(area);
    }
    // Only the first `count` corners are searched; the unused ones are 0, 0 and would pull the box
    // towards the equator and Greenwich. Viking spans 0 to 240 minutes east and 3510 to 3660
    // north, which puts its label at 2 degrees east, 59 degrees 45 minutes north.
    for (SeaAreaDef& area : *this) {
        const auto first = area.corners.begin();
        const auto last = first + area.count;
        const auto [west, east] = std::minmax_element(first, last, [](const auto& a, const auto& b) {
            return a.position.x < b.position.x;
        });
        const auto [south, north] = std::minmax_element(first, last, [](const auto& a, const auto& b) {
            return a.position.y < b.position.y;
        });
        area.label = {(west->position.x + east->position.x) * 0.5, (south->position.y + north->position.y) * 0.5};
    }
}

// Stores a copy and returns its index. The label is kept as given, because only the constructor
// works it out. Growing the list can move its elements, which leaves a pointer obtained from
// Selected dangling.
int CSeaAreas::Add(const SeaAreaDef& area)
{
    push_back(area);
    return static_cast<int>(size()) - 1;
}

void CSeaAreas::ReadSettings()
{
    // The defaults are set before the file is opened, so a missing file leaves them in force and a
    // repeated call keeps nothing from the last one.
    selectedArea = -1;
    showAreas = showNames = thirdFlag = false;
    areaColour = 255;
    highlightColour = 65280;
    CConfigFile config;
    if (!config.OpenForRead("Sea Areas"))
        return;
    selectedArea = config.ReadShort(-1);
    showAreas = config.ReadBool(false);
    showNames = config.ReadBool(false);
    // Has to be read although the overlay does not use it: without this line the next value, the
    // area colour, would be taken from the flag's place.
    thirdFlag = config.ReadBool(false);
    areaColour = config.ReadUInt(255);
    highlightColour = config.ReadUInt(65280);
}

bool CSeaAreas::WriteSettings() const
{
    CConfigFile config;
    if (!config.OpenForWrite("Sea Areas"))
        return false;
    // Same sequence as the reads in ReadSettings; the labels play no part in matching a value when
    // it is read back.
    config.WriteShort("Selected Area", selectedArea);
    config.WriteBool("Show Areas", showAreas);
    config.WriteBool("Show Names", showNames);
    config.WriteBool("Third Flag", thirdFlag);
    config.WriteUInt("Area Colour", areaColour);
    config.WriteUInt("Highlight Colour", highlightColour);
    return config.Close();
}

const SeaAreaDef* CSeaAreas::Selected() const
{
    // The index comes unchecked from the settings file, so both ends are tested here: with 31
    // areas, -1 and 31 both give null. The size is cast to int to keep the comparison signed.
    return selectedArea >= 0 && selectedArea < static_cast<int>(size()) ? &(*this)[static_cast<std::size_t>(selectedArea)]
                                                                        : nullptr;
}

CSeaAreas& GetSeaAreas()
{
    static CSeaAreas areas;
    return areas;
}
