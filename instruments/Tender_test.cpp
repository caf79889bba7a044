// The tender's sentence rules, its range and bearing against GeodSolve, and the base station's
// settings.
#include "instruments/Tender.h"

#include <gtest/gtest.h>

#include <cmath>

#include "instruments/BaseStation.h"
#include "instruments/InstrumentTestSupport.h"
#include "instruments/TargetTestSupport.h"

namespace {

using instruments_test::Nmea;
using targets_test::kDeg;

// Latitudes are degrees and minutes run together: 4807.038 is 48 degrees 7.038 minutes. The GGA,
// RMC and GLL lines lie near 48, 49 and 50 degrees, so the latitude alone tells which one was
// used. The 0.9 is the HDOP.
const std::string kGga = Nmea("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
const std::string kRmc = Nmea("$GPRMC,123520,A,4916.45,N,12311.12,W,005.5,054.7,150324,020.3,E");
const std::string kGll = Nmea("$GPGLL,5000.00,N,00100.00,W,123521,A");
const std::string kVtg = Nmea("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K");

// The CTender constructor already reads the settings file, so the drive must exist before a test
// makes its first tender; as a fixture member it does.
class TenderTest : public ::testing::Test {
protected:
    instruments_test::SettingsDrive drive;
};

TEST_F(TenderTest, TheFirstGgaLocksThePositionToGga)
{
    CTender t;
    ASSERT_EQ(t.source, kTenderNmea);
    // A new tender counts as fed by GLL, which lets an RMC through until the first GGA.
    EXPECT_TRUE(t.ParseSentence(kRmc));
    EXPECT_NEAR(t.position.y, (49 + 16.45 / 60) * kDeg, 1e-12);
    EXPECT_EQ(t.sog, 5.5);
    EXPECT_TRUE(t.ParseSentence(kGga));
    EXPECT_NEAR(t.position.y, (48 + 7.038 / 60) * kDeg, 1e-12);
    EXPECT_EQ(t.furtherValue, 0.9);
    // After GGA, RMC and GLL are ignored.
    EXPECT_FALSE(t.ParseSentence(kRmc));
    EXPECT_FALSE(t.ParseSentence(kGll));
    EXPECT_NEAR(t.position.y, (48 + 7.038 / 60) * kDeg, 1e-12);
}

TEST_F(TenderTest, AfterRmcNoGllAndNoVtg)
{
    CTender t;
    EXPECT_TRUE(t.ParseSentence(kGll));
    EXPECT_NEAR(t.position.y, 50 * kDeg, 1e-12);
    // False means only that the position did not move; the next check shows that the speed was
    // taken.
    EXPECT_FALSE(t.ParseSentence(kVtg));
    EXPECT_EQ(t.sog, 5.5);  // VTG is taken while GLL gives the position
    EXPECT_TRUE(t.ParseSentence(kRmc));
    EXPECT_FALSE(t.ParseSentence(kGll));
    EXPECT_NEAR(t.position.y, (49 + 16.45 / 60) * kDeg, 1e-12);
    // RMC and VTG both carry 5.5 knots, so a different speed is planted to show whether the second
    // VTG is ignored.
    t.sog = 1.0;
    t.ParseSentence(kVtg);
    EXPECT_EQ(t.sog, 1.0);
}

TEST_F(TenderTest, HeadingsMadeTrue)
{
    CTender t;
    // One tender takes the cases in turn, each overwriting the heading before it. The last leaves
    // 200, which the out-of-range sentence after the loop must not change.
    struct Case {
        std::string sentence;
        double heading;
    } cases[] = {
        {Nmea("$HEHDT,123.4,T"), 123.4},
        {Nmea("$HCHDG,350.0,,,15.0,E"), 5.0},  // magnetic 350 with variation 15 E
        {Nmea("$HCHDG,10.0,,,15.0,W"), 355.0},
        {Nmea("$HCHDM,200.0,M"), 200.0},       // no variation in the sentence
    };
    for (const Case& c : cases) {
        t.ParseSentence(c.sentence);
        EXPECT_NEAR(t.heading, c.heading, 1e-9) << c.sentence;
    }
    // A heading out of range changes nothing.
    t.ParseSentence(Nmea("$HEHDT,400.0,T"));
    EXPECT_NEAR(t.heading, 200.0, 1e-9);
}

TEST_F(TenderTest, OtherSourcesIgnoreThePortsSentences)
{
    for (std::int16_t source : {kTenderAis, kTenderLog, kTenderNoSource}) {
        CTender t;
        t.source = source;
        EXPECT_FALSE(t.ParseSentence(kGga));
        EXPECT_FALSE(t.HasPosition());
    }
    CTender t;
    t.source = kTenderAis;
    // The call takes latitude first, while tagXY holds longitude first.
    t.SetFromAis(0.5, 0.1, 90, 4, 95);
    EXPECT_EQ(t.position, (tagXY{0.1, 0.5}));
    EXPECT_EQ(t.heading, 90);
    EXPECT_EQ(t.cog, 95);
}

TEST_F(TenderTest, RangeAndBearingAgainstGeodSolve)
{
    const auto rows = targets_test::ReadReferenceTable("range_ring_positions.txt");
    for (const auto& r : rows) {
        CTender t;
        t.source = kTenderAis;
        // Columns 4 and 5 are the great-circle end of the row, matching the GreatCircle course
        // that the tender computes; the rhumb end would not fit.
        t.SetFromAis(r[4] * kDeg, r[5] * kDeg, 0, 0, 0);
        // With no own ship position there is nothing to measure from yet; the next call supplies
        // it and triggers the computation.
        EXPECT_EQ(t.range, kNoValue);
        t.SetOwnShipPosition(r[0] * kDeg, r[1] * kDeg);
        EXPECT_NEAR(t.range, r[2] / 1852.0, 1e-6) << r[0] << " " << r[1] << " " << r[3];
        // The remainder lets a bearing just below 360 match one of 0.
        EXPECT_NEAR(std::remainder(t.bearing - r[3], 360.0), 0.0, 1e-5) << r[0] << " " << r[1] << " " << r[3];
    }
}

TEST_F(TenderTest, DrawingAngleWithoutAHeading)
{
    CTender t;
    EXPECT_DOUBLE_EQ(t.GetDrawingAngle(), std::numbers::pi);
    t.cog = 90;
    // The course stands in for the missing heading: 90 + 180 = 270 degrees, or 1.5 pi.
    EXPECT_DOUBLE_EQ(t.GetDrawingAngle(), 1.5 * std::numbers::pi);
    // Zero is a valid heading and must win over the course of 90, giving 180 degrees again.
    t.heading = 0;
    EXPECT_DOUBLE_EQ(t.GetDrawingAngle(), std::numbers::pi);
}

TEST_F(TenderTest, SettingsByPositionWithDefaults)
{
    CTender missing;
    EXPECT_FALSE(missing.LoadSettings());
    EXPECT_EQ(missing.name, "Tender");
    EXPECT_EQ(missing.colour, 0x00FF00u);
    EXPECT_EQ(missing.size, 1);

    // The last two lines are read as the ports although their keys are A and B, because only the
    // place of a line counts.
    drive.Write("Tender", "Colour = 255\r\nSize = 2\r\nSymbol = 1\r\nName = \r\nShow Label = 0\r\nSource = 2\r\n"
                          "MMSI = 235000123\r\nA = 7\r\nB = 9\r\n");
    CTender t;
    EXPECT_EQ(t.colour, 255u);
    EXPECT_EQ(t.symbol, 1);
    EXPECT_EQ(t.name, "Tender");  // an empty name reads as the default
    EXPECT_FALSE(t.showLabel);
    EXPECT_EQ(t.source, kTenderAis);
    EXPECT_EQ(t.mmsi, 235000123u);
    EXPECT_EQ(t.positionPort, 7);
    EXPECT_EQ(t.headingPort, 9);
}

// The NMEA tender's ports survive a save and a load, UDP ports above 32767 included.
TEST_F(TenderTest, NmeaPortsAreSavedAndReadBack)
{
    CTender t;
    t.source = kTenderNmea;
    t.positionPort = 5;
    t.headingPort = 60001;
    ASSERT_TRUE(t.SaveSettings());
    // The constructor loads the file just saved, so no separate call is needed.
    CTender back;
    EXPECT_EQ(back.positionPort, 5);
    EXPECT_EQ(back.headingPort, 60001);
}

TEST_F(TenderTest, BaseStationSettings)
{
    CBaseStation missing;
    EXPECT_FALSE(missing.active);
    EXPECT_EQ(missing.name, "Base Station");
    EXPECT_EQ(missing.GetSymbolSize(), 6);

    // Steps 7, -1 and 5 are all replaced by 2, while the 4 saved further down is kept.
    for (const char* step : {"7", "-1", "5"}) {
        drive.Write("Base Station", std::string("Active = 1\r\nName = \r\nLatitude = 0.88\r\nLongitude = -0.02\r\n"
                                                "Size = ") + step + "\r\nSymbol = 9\r\nColour = 65280\r\nShow Label = 0\r\n"
                                                "Draw Rings = 1\r\nRange Units = 1\r\nNo Rings = 3\r\n");
        CBaseStation b;
        EXPECT_TRUE(b.active);
        EXPECT_EQ(b.name, "Base Station");
        EXPECT_EQ(b.position, (tagXY{-0.02, 0.88}));
        EXPECT_EQ(b.sizeStep, 2) << step;
        EXPECT_EQ(b.symbol, 9);
        EXPECT_FALSE(b.showLabel);
        EXPECT_EQ(b.rings.settings.rangeUnits, 1);
        EXPECT_EQ(b.rings.settings.ringCount, 3);
    }
    // This station starts from the last file the loop wrote, which is why three rings are still
    // there after the save and reload below.
    CBaseStation b;
    b.name = "Ness Point";
    b.sizeStep = 4;
    ASSERT_TRUE(b.SaveSettings());
    CBaseStation back;
    EXPECT_EQ(back.name, "Ness Point");
    EXPECT_EQ(back.sizeStep, 4);
    // Step 4 gives a size of 10, against 6 for a station without a file.
    EXPECT_EQ(back.GetSymbolSize(), 10);
    EXPECT_EQ(back.rings.settings.ringCount, 3);
}

}  // namespace
