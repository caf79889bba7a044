/*
 * Checks headings converted between true, magnetic and compass, and their text form, against a
 * made-up field and real IGRF models. Magnetic is true minus the variation, east positive; compass
 * follows from magnetic through the deviation card. The functions ending in On take the reference
 * and date as arguments, while FormatHeading, ConvertTrueHeading and ConvertHeadingToTrue use the
 * program-wide reference, which the tests set first.
 */
#include "instruments/HeadingReference.h"

#include <cfloat>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "instruments/DeviationTable.h"
#include "instruments/MagVar.h"
#include "instruments/MagneticTestSupport.h"

namespace {

using namespace instruments_test;

constexpr double kRad = std::numbers::pi / 180.0;

// The heading reference is the whole program's: each test starts and ends with true.
class HeadingReference : public testing::Test {
protected:
    // drive_ is built before this body runs and destroyed after the destructor's body, so it is in
    // place for both calls and takes the settings that SetHeadingType writes.
    HeadingReference() { SetHeadingType(kHeadingTrue); }
    ~HeadingReference() override { SetHeadingType(kHeadingTrue); }

    MagneticDataDrive drive_;
};

// A field whose variation on the equator at 0 degrees east is exactly 3 degrees west.
CMagVar ThreeDegreesWest()
{
    // At 0 north, 0 east the field's north part is 30000 and its east part is -h11. With h11 =
    // 30000 * tan(3 degrees), about 1572, the variation is atan(-h11 / 30000) = -3 degrees, west
    // being negative.
    const double h11 = 30000.0 * std::tan(3.0 * kRad);
    MagneticDataDrive drive;
    drive.Put("IGRF99.COF", MakeCof({{"TEST2020", 2020.0, 1, 1, {{1, 0, -30000.0, 0.0, 0.0, 0.0},
                                                                 {1, 1, 0.0, h11, 0.0, 0.0}}}}));
    // Loaded while the local drive exists; the returned object keeps the model, but a later
    // LoadModel fails.
    CMagVar magVar;
    EXPECT_EQ(magVar.Initialise(), 1);
    return magVar;
}

// A deviation card of up to 6 degrees either way.
CMagHdgDevnGraph Card()
{
    CMagHdgDevnGraph card;
    // One entry per 10 degrees: entry 0 is 0 + 2 = 2, entry 27 (270 degrees) is -4 - 2 = -6. Entry
    // 36 repeats entry 0 to close the circle.
    for (int i = 0; i < 36; ++i)
        card.m_deviation[i] = 4.0 * std::sin(i * 10.0 * kRad) + 2.0 * std::cos(i * 20.0 * kRad);
    card.m_deviation[36] = card.m_deviation[0];
    card.UpdateMaxDeviation();
    return card;
}

// Signed difference the short way round, from -180 to 180: 359.95 against 0.05 gives -0.1, not
// 359.9, so comparisons hold across north.
double Circular(double a, double b) { return std::remainder(a - b, 360.0); }

TEST_F(HeadingReference, ReferenceTexts)
{
    // The degree escape stands apart from C because C is a hex digit and would be read into it; T
    // and M are not. References outside 0 to 2 give empty text.
    struct Case {
        int reference;
        bool degree;
        const char* text;
    } const cases[] = {{0, false, "T"}, {1, false, "M"}, {2, false, "C"}, {0, true, "\xB0T"},
                       {1, true, "\xB0M"}, {2, true, "\xB0" "C"}, {3, true, ""}, {-1, false, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(GetHeadingReferenceText(c.reference, c.degree), c.text) << c.reference;
    SetHeadingType(kHeadingCompass);
    EXPECT_EQ(GetHeadingType(), kHeadingCompass);
    EXPECT_EQ(GetHeadingSuffix(true), "\xB0" "C");
    EXPECT_EQ(drive_.Read(kHeadingTypeSettings), "Heading Type = 2\r\nNo Dps = 1\r\n");
}

TEST_F(HeadingReference, FormatHeading)
{
    // Exactly -1.0 and DBL_MAX mean no heading, while other negatives wrap. -0.02 becomes 359.98,
    // which would round to 360.0, hence 00.0. 725.25 less two turns is 5.25, a tie exact in binary
    // that goes to the even digit, 5.2.
    struct Case {
        int reference;
        double heading;
        bool withReference;
        const char* text;
    } const cases[] = {
        {kHeadingTrue, 5.04, false, "05.0"},
        {kHeadingTrue, -1.0, true, "n/a"},
        {kHeadingTrue, DBL_MAX, false, "n/a"},
        {kHeadingTrue, 95.5, true, "95.5 \xB0T"},
        {kHeadingMagnetic, 95.5, true, "95.5 \xB0M"},  // no position: nothing applied
        {kHeadingTrue, 0.0, false, "00.0"},
        {kHeadingTrue, 359.94, false, "359.9"},
        {kHeadingTrue, 359.96, false, "00.0"},  // never "360.0"
        {kHeadingTrue, -0.02, false, "00.0"},
        {kHeadingTrue, -10.0, false, "350.0"},
        {kHeadingTrue, 725.25, false, "05.2"},
    };
    for (const Case& c : cases) {
        SetHeadingType(c.reference);
        EXPECT_EQ(FormatHeading(c.heading, nullptr, c.withReference, nullptr, nullptr), c.text) << c.heading;
    }
}

TEST_F(HeadingReference, MagneticIsTrueMinusTheVariationAcrossNorth)
{
    // Variation is -3: 358 - (-3) = 361 wraps to 1, and back, 1 + (-3) = -2 wraps to 358.
    CMagVar magVar = ThreeDegreesWest();
    const tagXY equator{0.0, 0.0};
    EXPECT_NEAR(ConvertTrueHeadingOn(kHeadingMagnetic, 100, 2024, &equator, &magVar, 358.0, nullptr), 1.0, 1e-4);
    EXPECT_NEAR(ConvertTrueHeadingOn(kHeadingMagnetic, 100, 2024, &equator, &magVar, 90.0, nullptr), 93.0, 1e-4);
    EXPECT_NEAR(ConvertHeadingToTrueOn(kHeadingMagnetic, 100, 2024, &equator, &magVar, 1.0, nullptr), 358.0, 1e-4);
    EXPECT_NEAR(ConvertHeadingToTrueOn(kHeadingMagnetic, 100, 2024, &equator, &magVar, 2.0, nullptr), 359.0, 1e-4);

    // Today's date and the program's reference.
    SetHeadingType(kHeadingMagnetic);
    EXPECT_NEAR(ConvertTrueHeading(&equator, &magVar, 358.0, nullptr), 1.0, 1e-4);
    EXPECT_EQ(FormatHeading(358.0, &equator, true, &magVar, nullptr), "01.0 \xB0M");
    EXPECT_NEAR(ConvertHeadingToTrue(&equator, &magVar, 1.0, nullptr), 358.0, 1e-4);
}

TEST_F(HeadingReference, TrueToMagneticToCompassAndBack)
{
    MagneticDataDrive drive;
    drive.Copy(SharedIgrf("IGRF13.COF"), "IGRF13.COF");
    CMagVar magVar;
    ASSERT_EQ(magVar.Initialise(), 1);
    const CMagHdgDevnGraph card = Card();
    // Off Cape Horn (variation about 14 degrees east) and in the Solent (about 1 east).
    for (const tagXY position : {tagXY{-67.3 * kRad, -56.0 * kRad}, tagXY{-1.3 * kRad, 50.8 * kRad}}) {
        // x is the longitude and y the latitude, in radians, but GetVariation takes the latitude
        // first; its result in radians becomes degrees here.
        const double variation = magVar.GetVariation(150, 2026, position.y, position.x, 0.0) / kRad;
        for (const double t : {0.0, 0.05, 1.0, 13.9, 14.0, 90.0, 180.0, 270.0, 345.5, 358.0, 359.95}) {
            SCOPED_TRACE(testing::Message() << "true " << t << " variation " << variation);
            const double m = ConvertTrueHeadingOn(kHeadingMagnetic, 150, 2026, &position, &magVar, t, &card);
            const double c = ConvertTrueHeadingOn(kHeadingCompass, 150, 2026, &position, &magVar, t, &card);
            for (const double h : {m, c}) {
                EXPECT_GE(h, 0.0);
                EXPECT_LT(h, 360.0);
            }
            EXPECT_NEAR(Circular(m, t - variation), 0.0, 1e-9);
            // The card is read at the compass heading: magnetic = compass - deviation(compass).
            EXPECT_NEAR(Circular(m, c - card.DeviationAt(c)), 0.0, 1e-9);
            EXPECT_NEAR(Circular(ConvertHeadingToTrueOn(kHeadingMagnetic, 150, 2026, &position, &magVar, m, &card), t),
                        0.0, 1e-9);
            // The way back can read the card at c. The way there must find the c for which c = m +
            // deviation(c); reading the card at m would not close to 1e-9.
            EXPECT_NEAR(Circular(ConvertHeadingToTrueOn(kHeadingCompass, 150, 2026, &position, &magVar, c, &card), t),
                        0.0, 1e-9);
            EXPECT_NEAR(Circular(ConvertTrueHeadingOn(kHeadingTrue, 150, 2026, &position, &magVar, t, &card), t), 0.0, 1e-9);
        }
    }
}

TEST_F(HeadingReference, NothingIsAppliedWithoutAPositionAndNoVariationWithoutAModel)
{
    CMagVar magVar = ThreeDegreesWest();
    const CMagHdgDevnGraph card = Card();
    const tagXY none{DBL_MAX, DBL_MAX};
    const tagXY noLatitude{0.0, DBL_MAX};
    for (const int reference : {kHeadingMagnetic, kHeadingCompass}) {
        // Without a position the deviation is left out too, though a card is given. The heading is
        // still wrapped, 370 to 10, but the no-heading values come back unchanged: -1 does not
        // become 359.
        EXPECT_EQ(ConvertTrueHeadingOn(reference, 1, 2024, nullptr, &magVar, 370.0, &card), 10.0);
        EXPECT_EQ(ConvertTrueHeadingOn(reference, 1, 2024, &none, &magVar, 10.0, &card), 10.0);
        EXPECT_EQ(ConvertTrueHeadingOn(reference, 1, 2024, &noLatitude, &magVar, -10.0, &card), 350.0);
        EXPECT_EQ(ConvertTrueHeadingOn(reference, 1, 2024, nullptr, &magVar, -1.0, &card), -1.0);
        EXPECT_EQ(ConvertTrueHeadingOn(reference, 1, 2024, nullptr, &magVar, DBL_MAX, &card), DBL_MAX);
        EXPECT_EQ(ConvertHeadingToTrueOn(reference, 1, 2024, nullptr, &magVar, -1.0, &card), -1.0);
    }

    // A missing coefficient file: the variation stays at its last value, but no heading uses it.
    const tagXY equator{0.0, 0.0};
    EXPECT_NE(magVar.GetVariation(1, 2024, 0.0, 0.0, 0.0), 0.0);
    EXPECT_EQ(magVar.LoadModel(), 0);  // the test drive has gone
    // With the old variation of -3 this would be 1. Compass still gets its deviation: a lost model
    // drops the variation alone, a lost position both.
    EXPECT_EQ(ConvertTrueHeadingOn(kHeadingMagnetic, 1, 2024, &equator, &magVar, 358.0, &card), 358.0);
    EXPECT_NEAR(ConvertTrueHeadingOn(kHeadingCompass, 1, 2024, &equator, &magVar, 358.0, &card),
                card.CompassFromMagnetic(358.0), 1e-12);
    EXPECT_EQ(ConvertTrueHeadingOn(kHeadingMagnetic, 1, 2024, &equator, nullptr, 358.0, &card), 358.0);
}

TEST_F(HeadingReference, AtThePoleThereIsNoMagneticHeading)
{
    MagneticDataDrive drive;
    drive.Copy(SharedIgrf("IGRF13.COF"), "IGRF13.COF");
    CMagVar magVar;
    ASSERT_EQ(magVar.Initialise(), 1);
    const tagXY pole{0.0, std::numbers::pi / 2};
    // Variation has no meaning where the meridians meet, so either direction of conversion gives
    // DBL_MAX, which FormatHeading writes as n/a. True needs no variation and passes through.
    EXPECT_EQ(ConvertTrueHeadingOn(kHeadingMagnetic, 1, 2024, &pole, &magVar, 10.0, nullptr), DBL_MAX);
    EXPECT_EQ(ConvertHeadingToTrueOn(kHeadingCompass, 1, 2024, &pole, &magVar, 10.0, nullptr), DBL_MAX);
    EXPECT_EQ(ConvertTrueHeadingOn(kHeadingTrue, 1, 2024, &pole, &magVar, 10.0, nullptr), 10.0);
    SetHeadingType(kHeadingMagnetic);
    EXPECT_EQ(FormatHeading(10.0, &pole, true, &magVar, nullptr), "n/a");
}

}  // namespace
