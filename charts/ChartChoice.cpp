/*
 * Picks the chart to show for a vessel. The course is reduced to one of four heading sectors, the
 * sector shifts a point ahead of the vessel on the screen, and the catalogue is searched for
 * charts at given positions. Among the charts found, the one with the smallest scale number wins,
 * and an empty string means there is none.
 */
#include "charts/ChartChoice.h"

#include "charts/ChartCatalogue.h"
#include "foundation/AngleText.h"

#include <vector>

namespace chartchoice {

namespace {

// Bounds in degrees, compared with the course in radians through the program's one
// degrees-to-radians factor so that a course given as a whole number of degrees lands on the
// same side of a bound every time.
bool Within(double course, double lowDegrees, double highDegrees)
{
    return course >= lowDegrees * kRadiansPerDegree && course <= highDegrees * kRadiansPerDegree;
}

bool Above(double course, double degrees) { return course > degrees * kRadiansPerDegree; }
bool Below(double course, double degrees) { return course < degrees * kRadiansPerDegree; }

}  // namespace

// The current sector is kept until the course is more than 10 degrees past its bounds, so a course
// wavering near a bound does not flip it. East spans 45 to 135 but holds from 35 to 145: at 140 an
// eastern heading stays east and a southern one stays south.
int NextHeadingSector(int sector, double course)
{
    if (course < 0) course = 0;
    switch (sector) {
    case kEast:
        if (Within(course, 35, 145)) return kEast;
        break;
    case kSouth:
        if (Within(course, 125, 235)) return kSouth;
        break;
    case kWest:
        if (Within(course, 215, 325)) return kWest;
        break;
    case kNorth:
        // North spans the wrap at 0, so its range is two pieces joined by "or": from 305 up, or up
        // to 55.
        if (!Below(course, 305) || !Above(course, 55)) return kNorth;
        break;
    default:
        break;
    }
    // Courses exactly on a bound go to south (135, 225) or north (45, 315).
    if (Above(course, 45) && Below(course, 135)) return kEast;
    if (Within(course, 135, 225)) return kSouth;
    if (Above(course, 225) && Below(course, 315)) return kWest;
    return kNorth;
}

// Moves the point a sixth of the view towards the heading; y grows downwards, so north subtracts.
// A width of 600 moves it 100 pixels east.
POINT AheadOfVessel(POINT vessel, int sector, int width, int height)
{
    switch (sector) {
    case kEast:
        vessel.x += width / 6;
        break;
    case kSouth:
        vessel.y += height / 6;
        break;
    case kWest:
        vessel.x -= width / 6;
        break;
    case kNorth:
        vessel.y -= height / 6;
        break;
    default:
        break;
    }
    return vessel;
}

namespace {

// The entry with the smallest scale number, the first on a tie; null for none.
const CCatalogueEntry* LargestScale(const std::vector<CCatalogueEntry*>& entries)
{
    const CCatalogueEntry* best = nullptr;
    for (const CCatalogueEntry* entry : entries)
        if (!best || entry->m_scale < best->m_scale) best = entry;
    return best;
}

}  // namespace

std::string LargestScaleChartAt(const CChartCatalogue& catalogue, const double* position)
{
    std::vector<CCatalogueEntry*> found;
    catalogue.FindChartsAt(position, found);
    const CCatalogueEntry* best = LargestScale(found);
    return best ? best->m_number : std::string();
}

std::string ChartForVessel(const CChartCatalogue& catalogue, const double* position, const double* lookAhead)
{
    std::vector<CCatalogueEntry*> atVessel, ahead;
    if (!catalogue.FindChartsAt(position, atVessel) || !catalogue.FindChartsAt(lookAhead, ahead)) return {};
    std::vector<CCatalogueEntry*> both;
    // Entries are matched by number, and the break adds each one once. The order at the vessel is
    // kept, which decides ties in scale.
    for (CCatalogueEntry* entry : atVessel)
        for (const CCatalogueEntry* other : ahead)
            if (other->m_number == entry->m_number) {
                both.push_back(entry);
                break;
            }
    const CCatalogueEntry* best = LargestScale(both);
    return best ? best->m_number : std::string();
}

}  // namespace chartchoice
