/*
 * Checks how the deviation card is loaded from its file and how headings are converted with it.
 * The loading tests write a small DEVN.DAT through a MagneticDataDrive and let the card read it,
 * so the drive has to exist before the load. The interpolation and conversion tests fill
 * m_deviation directly. They then have to set entry 36 equal to entry 0 themselves, because that
 * copy is otherwise made by a load.
 */
#include "instruments/DeviationTable.h"

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <numbers>

#include <gtest/gtest.h>

#include "instruments/MagneticTestSupport.h"

namespace {

using namespace instruments_test;

// std::to_string writes six decimals, which is why values that went through the file are compared
// with a tolerance of 1e-6.
std::string Lines(int count, double (*value)(int))
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::to_string(value(i)) + "\r\n";
    return text;
}

// A card of a compass with some iron aboard: up to 6 degrees either way.
double Card(int i) { return 4.0 * std::sin(i * 10.0 * std::numbers::pi / 180.0) + 2.0 * std::cos(i * 20.0 * std::numbers::pi / 180.0); }

TEST(DeviationTable, AFullCardLoadsAndItsLastEntryRepeatsTheFirst)
{
    MagneticDataDrive drive;
    // The 37th line is 9.5 while the first is 2.0, so the test shows that the load overrides the
    // last line. The card peaks at 6, so a 9.5 left in place would also spoil the largest entry.
    drive.Put(CMagHdgDevnGraph::kFileName, Lines(36, Card) + "9.5\r\n");
    CMagHdgDevnGraph card;
    card.m_changed = 3;
    EXPECT_EQ(card.LoadDeviationTable(), CMagHdgDevnGraph::kLoaded);
    for (int i = 0; i < 36; ++i)
        EXPECT_NEAR(card.m_deviation[i], Card(i), 1e-6) << i;
    EXPECT_EQ(card.m_deviation[36], card.m_deviation[0]);
    EXPECT_EQ(card.m_changed, 0);
    double largest = 0.0;
    for (int i = 0; i < 36; ++i)
        largest = std::max(largest, std::fabs(card.m_deviation[i]));
    EXPECT_EQ(card.m_largestDeviation, largest);
}

TEST(DeviationTable, AShortCardKeepsWhatItHolds)
{
    MagneticDataDrive drive;
    // Twenty lines: -2.5 for entry 0 and 1 to 19 for entries 1 to 19. Entries 20 to 35 become 0,
    // and entry 36 still takes -2.5 from entry 0.
    drive.Put(CMagHdgDevnGraph::kFileName, "-2.5\r\n" + Lines(19, [](int i) { return 1.0 + i; }));
    CMagHdgDevnGraph card;
    card.m_deviation[30] = 7.0;  // replaced: the entries after the file's end are 0
    EXPECT_EQ(card.LoadDeviationTable(), CMagHdgDevnGraph::kFileEndedEarly);
    EXPECT_EQ(card.m_deviation[0], -2.5);
    EXPECT_EQ(card.m_deviation[19], 19.0);
    EXPECT_EQ(card.m_deviation[20], 0.0);
    EXPECT_EQ(card.m_deviation[30], 0.0);
    EXPECT_EQ(card.m_deviation[36], -2.5);
    EXPECT_EQ(card.m_largestDeviation, 19.0);
}

TEST(DeviationTable, WithoutAFileTheCardStaysEmpty)
{
    MagneticDataDrive drive;
    CMagHdgDevnGraph card;
    EXPECT_EQ(card.LoadDeviationTable(), CMagHdgDevnGraph::kCannotOpen);
    for (const double d : card.m_deviation)
        EXPECT_EQ(d, 0.0);
    // With no entry above 0 the largest is DBL_MIN and not 0, so dividing by it stays defined.
    EXPECT_EQ(card.m_largestDeviation, DBL_MIN);
    EXPECT_EQ(card.GetDeviation(123), 0.0);
    EXPECT_EQ(card.CompassFromMagnetic(123.4), 123.4);
    EXPECT_TRUE(card.m_show);
    EXPECT_EQ(card.m_colour4, 0xFF0000u);  // blue
}

TEST(DeviationTable, NumbersThatAreNoDeviationCountAsNone)
{
    MagneticDataDrive drive;
    // The empty fourth line uses up entry 3, so 3.5 lands in entry 4, and the text after that
    // number is ignored.
    drive.Put(CMagHdgDevnGraph::kFileName, "nan\r\ninf\r\n1e999\r\n\r\n3.5 degrees E\r\n-1e-999\r\n");
    CMagHdgDevnGraph card;
    EXPECT_EQ(card.LoadDeviationTable(), CMagHdgDevnGraph::kFileEndedEarly);
    EXPECT_EQ(card.m_deviation[0], 0.0);
    EXPECT_EQ(card.m_deviation[1], 0.0);
    EXPECT_EQ(card.m_deviation[2], 0.0);
    EXPECT_EQ(card.m_deviation[3], 0.0);
    EXPECT_EQ(card.m_deviation[4], 3.5);
    EXPECT_EQ(card.m_deviation[5], 0.0);
    EXPECT_TRUE(std::isfinite(card.CompassFromMagnetic(0.0)));
}

TEST(DeviationTable, DeviationBetweenTheCardsHeadings)
{
    CMagHdgDevnGraph card;
    // Between 0 and 10 the heading 7 gives 2 + 0.7 * 2 = 3.4. Between 350 and 360 the heading 359
    // gives -1 + 0.9 * 3 = 1.7. Headings -5 and 725 are read as 355 and 5.
    card.m_deviation[0] = card.m_deviation[36] = 2.0;
    card.m_deviation[1] = 4.0;
    card.m_deviation[35] = -1.0;
    struct Case {
        int heading;
        double deviation;
    } const cases[] = {{0, 2.0}, {10, 4.0}, {5, 3.0}, {7, 3.4}, {350, -1.0}, {355, 0.5}, {359, 1.7},
                       {360, 2.0}, {365, 3.0}, {-5, 0.5}, {-360, 2.0}, {725, 3.0}, {20, 0.0}, {15, 2.0}};
    for (const Case& c : cases)
        EXPECT_NEAR(card.GetDeviation(c.heading), c.deviation, 1e-12) << c.heading;
    EXPECT_NEAR(card.DeviationAt(359.5), 1.85, 1e-12);
    EXPECT_EQ(card.DeviationAt(std::nan("")), 0.0);
}

TEST(DeviationTable, CompassAndMagneticAreExactInverses)
{
    // This card changes by less than 1.4 degrees over 10 degrees of heading, so the magnetic
    // heading rises steadily with the compass heading and has a single inverse.
    CMagHdgDevnGraph card;
    for (int i = 0; i < 36; ++i)
        card.m_deviation[i] = Card(i);
    card.m_deviation[36] = card.m_deviation[0];
    for (double compass = 0.0; compass < 360.0; compass += 0.7) {
        const double magnetic = card.MagneticFromCompass(compass);
        // The card is read at the compass heading.
        EXPECT_NEAR(std::remainder(magnetic - (compass - card.DeviationAt(compass)), 360.0), 0.0, 1e-9);
        EXPECT_NEAR(std::remainder(card.CompassFromMagnetic(magnetic) - compass, 360.0), 0.0, 1e-9) << compass;
    }
    // Across north: a compass heading of 359 with 2 degrees is magnetic 357; 1 degree magnetic
    // with +2 at north is compass 3.
    card.m_deviation[0] = card.m_deviation[36] = 2.0;
    // With 2 at 350, 0 and 10 the deviation is constant around north, so 358.5 magnetic gives
    // 360.5, wrapped to 0.5.
    card.m_deviation[1] = 2.0;
    card.m_deviation[35] = 2.0;
    EXPECT_NEAR(card.MagneticFromCompass(359.0), 357.0, 1e-9);
    EXPECT_NEAR(card.CompassFromMagnetic(1.0), 3.0, 1e-9);
    EXPECT_NEAR(card.CompassFromMagnetic(358.5), 0.5, 1e-9);
}

}  // namespace
