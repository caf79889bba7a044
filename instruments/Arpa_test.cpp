// The radar target list: targets made, updated and lost from a table of sentences, the own
// ship's heading and course sources, and the label and colour rules.

#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <numbers>

#include "foundation/DelimitedText.h"
#include "instruments/Arpa.h"
#include "instruments/InstrumentTestSupport.h"

namespace {

// Drives a CArpa with complete NMEA sentences and checks the target records, own-ship values,
// labels and vectors that result. The fixture gives it a settable clock and a fixed own position,
// and expected positions are computed separately with GeographicLib. A sentence goes through the
// checksum helper unless its rejection, or the switched-off check, is what is tested. The last two
// tests use no fixture: one checks colours by display mode, the other writes settings and reads
// them back with a second object.
constexpr double kDeg = std::numbers::pi / 180.0;

// The body is taken by value, so callers can pass literals and the checksum is added to a private
// copy.
std::string Sentence(std::string body)
{
    AppendNmeaChecksum(body);
    return body;
}

class ArpaList : public ::testing::Test {
protected:
    ArpaList()
    {
        // The clock reads the member at each call, so a test moves time on simply by assigning to
        // now.
        arpa.SetClock([this] { return now; });
        // Longitude comes first, in radians: 1.5 degrees west, 50.5 north, the same point from
        // which ExpectAt measures.
        arpa.SetOwnPosition(-1.5 * kDeg, 50.5 * kDeg);
    }
    // Where a target at this range (metres) and true bearing should be, by GeographicLib.
    void ExpectAt(const ArpaTargetRecord* t, double metres, double bearingDegrees) const
    {
        // A fatal assertion in a helper leaves only the helper, so the calling test goes on after
        // a missing target.
        ASSERT_NE(t, nullptr);
        double lat = 0.0, lon = 0.0;
        GeographicLib::Geodesic::WGS84().Direct(50.5, -1.5, bearingDegrees, metres, lat, lon);
        // 1e-8 degree of latitude is about a millimetre on the ground.
        EXPECT_NEAR(t->position.y / kDeg, lat, 1e-8);
        EXPECT_NEAR(t->position.x / kDeg, lon, 1e-8);
    }

    // Declared before arpa, because CArpa reads its settings while it is constructed and the drive
    // must already be in place.
    instruments_test::SettingsDrive drive;
    double now = 500.0;
    CArpa arpa;
};

TEST_F(ArpaList, TtmCreatesUpdatesAndLosesTargetsInOrderOfFirstReport)
{
    // The return value is the target number in the sentence, not an index into the list.
    EXPECT_EQ(arpa.ParseSentence(Sentence("$RATTM,03,2.0,045.0,T,10.0,090.0,T,0.5,12.0,N,FERRY,T,,120000.00,A")), 3);
    EXPECT_EQ(arpa.ParseSentence(Sentence("$RATTM,07,1.5,180.0,T,5.0,270.0,T,0.2,3.0,N,,Q,,120001.00,A")), 7);
    // The later time tells the update apart from the first report at 500.
    now = 530.0;
    EXPECT_EQ(arpa.ParseSentence(Sentence("$RATTM,03,2.5,046.0,T,11.0,091.0,T,0.4,10.0,N,FERRY,L,,120030.00,A")), 3);

    // The third sentence updated target 3 in place: it keeps index 0, and status L does not take
    // it off the list.
    ASSERT_EQ(arpa.GetCount(), 2);
    const ArpaTargetRecord* first = arpa.GetTarget(0);
    EXPECT_EQ(first->number, 3);
    EXPECT_EQ(first->nameText, "FERRY");
    EXPECT_EQ(first->status, 'L');
    EXPECT_DOUBLE_EQ(first->distance, 2.5);
    EXPECT_DOUBLE_EQ(first->lastReport, 530.0);
    ExpectAt(first, 2.5 * 1852.0, 46.0);
    // The name field of this sentence was empty, so the text is made from the two-digit number.
    EXPECT_EQ(arpa.GetTarget(1)->nameText, "#T07");
    EXPECT_EQ(arpa.FindTarget(7), arpa.GetTarget(1));
    EXPECT_EQ(arpa.FindTarget(8), nullptr);
    ExpectAt(arpa.GetTarget(1), 1.5 * 1852.0, 180.0);
}

TEST_F(ArpaList, DistanceUnitsAndRelativeBearings)
{
    // Relative bearings are added to the heading or course and wrapped at 360: 350 + 20 = 370
    // gives 10, and 350 + 100 = 450 gives 90.
    struct Case {
        const char* body;
        double heading, course;  // own ship; -1 = none
        double metres, bearing;  // expected; bearing -1 = no position
    } cases[] = {
        {"$RATTM,01,2.0,010.0,T,0,,T,,,K,,T,,,", -1, -1, 2000.0, 10.0},
        {"$RATTM,01,2.0,010.0,T,0,,T,,,S,,T,,,", -1, -1, 2.0 * 1609.344, 10.0},
        {"$RATTM,01,2.0,010.0,T,0,,T,,,X,,T,,,", -1, -1, 0.0, 10.0},  // unknown unit: own position
        {"$RATTM,01,1.0,350.0,R,0,,T,,,N,,T,,,", 20.0, 100.0, 1852.0, 10.0},  // gyro first
        {"$RATTM,01,1.0,350.0,R,0,,T,,,N,,T,,,", -1, 100.0, 1852.0, 90.0},    // then own course
        {"$RATTM,01,1.0,350.0,R,0,,T,,,N,,T,,,", -1, -1, 0.0, -1.0},          // neither
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        arpa.Clear();
        // Without this reset a heading or course from the row before could turn the next relative
        // bearing. The fixture's own position has to survive it, since the rows still expect
        // positions measured from there.
        arpa.ownShip = {};
        arpa.SetOwnHeading(c.heading);
        arpa.SetOwnSpeedCourse(5.0, c.course);
        EXPECT_EQ(arpa.ParseSentence(Sentence(c.body)), 1);
        const ArpaTargetRecord* t = arpa.FindTarget(1);
        if (c.bearing < 0.0)
            EXPECT_FALSE(t->HasPosition());
        else
            ExpectAt(t, c.metres, c.bearing);
    }
}

TEST_F(ArpaList, TllStoresPositionWithRangeFromOwnShip)
{
    EXPECT_EQ(arpa.ParseSentence(Sentence("$RATLL,04,5030.600,N,00130.000,W,BUOY,120000.00,T,")), 4);
    const ArpaTargetRecord* t = arpa.FindTarget(4);
    ASSERT_NE(t, nullptr);
    // 5030.600 is 50 degrees and 30.6 minutes, and 30.6 / 60 = 0.51.
    EXPECT_NEAR(t->position.y / kDeg, 50.51, 1e-12);
    double metres = 0.0, azimuth = 0.0, back = 0.0;
    GeographicLib::Geodesic::WGS84().Inverse(50.5, -1.5, 50.51, -1.5, metres, azimuth, back);
    EXPECT_EQ(t->units, 'N');
    // The range is stored in nautical miles, hence the factor 1852; the tolerance is then one
    // millimetre.
    EXPECT_NEAR(t->distance * 1852.0, metres, 1e-3);
    // Target and own ship share the meridian 1.5 west, so the target bears due north, expected as
    // 0 and not as 360.
    EXPECT_NEAR(t->bearing, 0.0, 1e-9);
    EXPECT_EQ(t->bearingReference, 'T');
    // This sentence carries no course, which the record shows as -1.
    EXPECT_EQ(t->course, -1.0);
    // The name BUOY in the sentence is not used here; the text comes from the number.
    EXPECT_EQ(t->nameText, "#T04");

    // A position of exactly zero counts as no fix. The repeated report must then clear the range
    // and bearing stored before, not leave them stale.
    arpa.SetOwnPosition(0.0, 0.0);  // no fix yet
    EXPECT_EQ(arpa.ParseSentence(Sentence("$RATLL,04,5030.600,N,00130.000,W,BUOY,120000.00,T,")), 4);
    EXPECT_EQ(arpa.FindTarget(4)->distance, 0.0);
    EXPECT_EQ(arpa.FindTarget(4)->bearing, 0.0);
}

TEST_F(ArpaList, TtmWithoutOwnPositionHasNoPosition)
{
    arpa.SetOwnPosition(0.0, 0.0);
    // The report is still accepted and listed, although a range and bearing cannot be placed
    // without an own position.
    EXPECT_EQ(arpa.ParseSentence(Sentence("$RATTM,02,2.0,045.0,T,10.0,090.0,T,0.5,12.0,N,,T,,,A")), 2);
    EXPECT_FALSE(arpa.FindTarget(2)->HasPosition());
}

TEST_F(ArpaList, RejectedSentencesStoreNothing)
{
    const std::string good = Sentence("$RATTM,02,2.0,045.0,T,10.0,090.0,T,0.5,12.0,N,,T,,,A");
    std::string badSum = good;
    // Flipping the lowest bit of the first checksum digit makes the sum disagree while the
    // sentence itself stays intact.
    badSum[badSum.find('*') + 1] ^= 1;
    EXPECT_EQ(arpa.ParseSentence(badSum), -1);
    EXPECT_EQ(arpa.ParseSentence("$RATTM,02,2.0,045.0,T,10.0,090.0,T,0.5,12.0,N,,T,,,A"), -1);  // no checksum
    EXPECT_EQ(arpa.ParseSentence(""), -1);
    EXPECT_EQ(arpa.ParseSentence("$RA"), -1);
    // The checksum is right here, so the refusal comes from the sentence type alone.
    EXPECT_EQ(arpa.ParseSentence(Sentence("$GPGGA,120000,5030.000,N,00130.000,W,1,08,1.0,5,M,47,M,,")), -1);
    EXPECT_EQ(arpa.GetCount(), 0);

    arpa.settings.computeChecksums = false;
    EXPECT_EQ(arpa.ParseSentence("$RATTM,02,2.0,045.0,T,10.0,090.0,T,0.5,12.0,N,,T,,,A"), 2);
    arpa.settings.enableZadov = false;
    // Even a sentence with a correct checksum is refused once this switch is off.
    EXPECT_EQ(arpa.ParseSentence(good), -1);
}

TEST_F(ArpaList, OwnShipFromOsdOnlyWhenChosen)
{
    const std::string osd = Sentence("$RAOSD,123.0,A,124.0,B,8.5,B,,,N");
    EXPECT_EQ(arpa.ParseSentence(osd), -1);
    EXPECT_EQ(arpa.ownShip.valid, 0);
    arpa.SetOwnHeading(10.0);
    EXPECT_EQ(arpa.ownShip.heading, 10.0);
    EXPECT_EQ(arpa.ownShip.headingValid, 1);

    arpa.settings.useOsd = true;
    // The result is -1 although the sentence is now used, because it names no target; only ownShip
    // shows the effect.
    EXPECT_EQ(arpa.ParseSentence(osd), -1);
    EXPECT_EQ(arpa.ownShip.valid, 1);
    EXPECT_EQ(arpa.ownShip.heading, 123.0);
    // With OSD chosen, the separate heading and course setters no longer replace its values.
    arpa.SetOwnHeading(10.0);
    arpa.SetOwnSpeedCourse(3.0, 200.0);
    EXPECT_EQ(arpa.ownShip.heading, 123.0);
    EXPECT_EQ(arpa.ownShip.course, 124.0);
}

TEST_F(ArpaList, TrailGrowsOnlyWhenEnabled)
{
    arpa.ParseSentence(Sentence("$RATTM,05,1.0,000.0,T,0,,T,,,N,,T,,,"));
    EXPECT_EQ(arpa.FindTarget(5)->trail.size(), 0u);
    arpa.settings.trail.enable = true;
    arpa.ParseSentence(Sentence("$RATTM,05,1.0,000.0,T,0,,T,,,N,,T,,,"));
    arpa.ParseSentence(Sentence("$RATTM,05,1.1,000.0,T,0,,T,,,N,,T,,,"));
    arpa.ParseSentence(Sentence("$RATTM,05,1.1,000.0,T,0,,T,,,N,,T,,,"));  // same place
    // The report made before enabling left no point, and the repeated 1.1 adds none, so 1.0 and
    // 1.1 remain.
    EXPECT_EQ(arpa.FindTarget(5)->trail.size(), 2u);
}

TEST_F(ArpaList, LabelLines)
{
    arpa.ParseSentence(Sentence("$RATTM,03,2.0,045.0,T,10.0,090.0,T,0.5,12.0,N,FERRY,T,,120000.00,A"));
    const ArpaTargetRecord& t = *arpa.FindTarget(3);
    EXPECT_EQ(arpa.GetTargetLabel(t), "FERRY");
    arpa.settings.labelRangeBearing = arpa.settings.labelCourse = arpa.settings.labelCpa = true;
    // Each switch adds one line below the name. The escape is the Latin-1 degree sign and ends
    // before T, which is not a hexadecimal digit.
    EXPECT_EQ(arpa.GetTargetLabel(t),
              "FERRY\n2.00Nm 45.0\xB0T\nSOG: 10.0Knots COG: 90.0\xB0T\nCPA 12.0 Minutes 0.50 Nm");
    // This switch overrides the other three, which are still on.
    arpa.settings.labelTargets = false;
    EXPECT_EQ(arpa.GetTargetLabel(t), "");
}

TEST_F(ArpaList, VectorDirectionFollowsCourseReference)
{
    arpa.ParseSentence(Sentence("$RATTM,03,2.0,045.0,T,10.0,090.0,R,0.5,12.0,N,,T,,,A"));
    double d = 0.0;
    // The course is relative and no heading is known yet, so there is no direction to give.
    EXPECT_FALSE(arpa.GetVectorDirection(*arpa.FindTarget(3), d));
    arpa.SetOwnHeading(300.0);
    ASSERT_TRUE(arpa.GetVectorDirection(*arpa.FindTarget(3), d));
    // 300 + 90 = 390, wrapped to 30.
    EXPECT_DOUBLE_EQ(d, 30.0);
}

TEST(ArpaColours, ByDisplayMode)
{
    const ArpaColoursDef day = GetArpaColours(0, 0x00FFFF);
    EXPECT_EQ(day.query, 0x0080FFu);
    EXPECT_EQ(day.lostBox, 0xCC99FFu);
    // Dusk takes two thirds of each day component: 0xFF (255) becomes 0xAA (170) and 0x80 (128)
    // becomes 0x55 (85).
    const ArpaColoursDef dusk = GetArpaColours(1, 0x00FFFF);
    EXPECT_EQ(dusk.query, 0x0055AAu);
    EXPECT_EQ(dusk.trail, 0x00AAAAu);
    // Night halves the components, so 0xFF becomes 0x7F in the trail colour.
    const ArpaColoursDef night = GetArpaColours(2, 0x00FFFF);
    EXPECT_EQ(night.tracking, 0x007F00u);
    EXPECT_EQ(night.queryBox, 0x4C667Fu);
    EXPECT_EQ(night.trail, 0x007F7Fu);
}

TEST(ArpaSettings, SavedAndReadBack)
{
    instruments_test::SettingsDrive drive;
    {
        CArpa arpa;
        // No file has been saved on this drive yet, so these are the defaults.
        EXPECT_TRUE(arpa.settings.enableZadov);
        EXPECT_EQ(arpa.settings.rangeFilter, 5);
        arpa.settings.useOsd = true;
        arpa.settings.rangeFilter = 9;
        arpa.settings.trail.enable = true;
        ASSERT_TRUE(arpa.SaveSettings());
    }
    EXPECT_NE(drive.Read("ARPA Settings").find("Label Range and Bearing"), std::string::npos);
    CArpa again;
    EXPECT_TRUE(again.settings.useOsd);
    EXPECT_EQ(again.settings.rangeFilter, 9);
    EXPECT_TRUE(again.settings.trail.enable);
}

}  // namespace
