#include "charts/ChartChoice.h"

#include "charts/ChartCatalogue.h"
#include "foundation/AngleText.h"

#include <gtest/gtest.h>

namespace {

using namespace chartchoice;

double Rad(double degrees) { return degrees * kRadiansPerDegree; }

TEST(HeadingSector, KeepsItsSectorTenDegreesBeyondItsQuarterAndChoosesAfreshOutside)
{
    struct Case {
        int from;
        double course;  // degrees; negative: unknown
        int expected;
    } cases[] = {
        // From no sector: the quarter's bounds.
        {kNoSector, 45, kNorth}, {kNoSector, 45.5, kEast}, {kNoSector, 134, kEast}, {kNoSector, 135, kSouth},
        {kNoSector, 225, kSouth}, {kNoSector, 226, kWest}, {kNoSector, 315, kNorth}, {kNoSector, 0, kNorth},
        {kNoSector, 359.9, kNorth}, {kNoSector, -1, kNorth},
        // East holds from 35 to 145.
        {kEast, 140, kEast}, {kEast, 145, kEast}, {kEast, 146, kSouth}, {kEast, 35, kEast}, {kEast, 34, kNorth},
        // South 125-235.
        {kSouth, 125, kSouth}, {kSouth, 124, kEast}, {kSouth, 235, kSouth}, {kSouth, 236, kWest},
        // West 215-325.
        {kWest, 215, kWest}, {kWest, 214, kSouth}, {kWest, 325, kWest}, {kWest, 326, kNorth},
        // North from 305 round to 55.
        {kNorth, 305, kNorth}, {kNorth, 304, kWest}, {kNorth, 55, kNorth}, {kNorth, 56, kEast}, {kNorth, 0, kNorth},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextHeadingSector(c.from, c.course < 0 ? -1.0 : Rad(c.course)), c.expected)
            << "from " << c.from << " at " << c.course;
}

TEST(HeadingSector, TheVesselSitsASixthOfTheWindowBehindTheCentre)
{
    const POINT vessel{400, 300};
    EXPECT_EQ(AheadOfVessel(vessel, kEast, 605, 455), (POINT{500, 300}));
    EXPECT_EQ(AheadOfVessel(vessel, kSouth, 605, 455), (POINT{400, 375}));
    EXPECT_EQ(AheadOfVessel(vessel, kWest, 605, 455), (POINT{300, 300}));
    EXPECT_EQ(AheadOfVessel(vessel, kNorth, 605, 455), (POINT{400, 225}));
    EXPECT_EQ(AheadOfVessel(vessel, kNoSector, 605, 455), vessel);
    EXPECT_EQ(AheadOfVessel(vessel, kEast, 5, 5), vessel);
}

std::unique_ptr<CCatalogueEntry> Entry(const std::string& number, int scale, double west, double south, double size)
{
    auto entry = std::make_unique<CCatalogueEntry>();
    entry->m_number = number;
    entry->m_scale = scale;
    entry->SetOutline({{0, 0, Rad(west), Rad(south)},
                       {0, 0, Rad(west), Rad(south + size)},
                       {0, 0, Rad(west + size), Rad(south + size)},
                       {0, 0, Rad(west + size), Rad(south)}});
    return entry;
}

// An overview, two coastal charts side by side and a third over their join, a harbour plan
// and a chart by the 180 degree meridian.
struct Charts {
    CChartCatalogue catalogue;
    Charts()
    {
        catalogue.Add(Entry("OVERVIEW", 500000, -10, 45, 10));
        catalogue.Add(Entry("COAST-W", 75000, -6, 49, 2));
        catalogue.Add(Entry("COAST-E", 75000, -4, 49, 2));
        catalogue.Add(Entry("HARBOUR", 12500, -3.5, 50, 0.5));
        catalogue.Add(Entry("COAST-X", 75000, -5, 49, 2));  // overlaps both coastal charts
        catalogue.Add(Entry("DATELINE", 200000, 179, -18, 1));
    }
};

TEST(ChartChoice, TheLargestScaleChartAtAPositionFirstInCatalogueOrderOnATie)
{
    Charts charts;
    struct Case {
        double lon, lat;
        const char* expected;
    } cases[] = {
        {-3.2, 50.2, "HARBOUR"},
        {-4.5, 49.5, "COAST-W"},  // also in COAST-X at the same scale: the first one wins
        {-3.8, 49.5, "COAST-E"},
        {-5.5, 50.5, "COAST-W"},
        {-9, 46, "OVERVIEW"},
        {179.5, -17.5, "DATELINE"},
        {20, 50, ""},
    };
    for (const Case& c : cases) {
        const double position[2] = {Rad(c.lon), Rad(c.lat)};
        EXPECT_EQ(LargestScaleChartAt(charts.catalogue, position), c.expected) << c.lon << " " << c.lat;
    }
}

TEST(ChartChoice, AVesselFixedWindowTakesTheLargestScaleChartHoldingTheVesselAndItsLookAhead)
{
    Charts charts;
    struct Case {
        double lon, lat, aheadLon, aheadLat;
        const char* expected;
    } cases[] = {
        {-3.2, 50.2, -3.1, 50.3, "HARBOUR"},   // both inside the plan
        {-3.2, 50.2, -2.8, 50.2, "COAST-E"},   // the look-ahead leaves the plan
        {-5.5, 50, -3.2, 49.5, "OVERVIEW"},    // crossing from one coastal chart to the other
        {-4.5, 50, -3.8, 50, "COAST-X"},       // the chart over the join holds both
        {-4.5, 50, 20, 50, ""},                // no chart holds the look-ahead point
        {20, 50, -4.5, 50, ""},                // no chart holds the vessel
    };
    for (const Case& c : cases) {
        const double position[2] = {Rad(c.lon), Rad(c.lat)};
        const double ahead[2] = {Rad(c.aheadLon), Rad(c.aheadLat)};
        EXPECT_EQ(ChartForVessel(charts.catalogue, position, ahead), c.expected) << c.lon << " -> " << c.aheadLon;
    }
}

}  // namespace
