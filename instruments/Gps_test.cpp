/*
 * Feeds NMEA and GGK sentences to CGps one at a time and checks both the returned type and the
 * public members it leaves behind. A positive result names the sentence that was taken, 0 means it
 * did not count as data for the device, and -1 that its checksum failed. State builds up inside
 * one CGps, since the sentence type that supplies the position decides what later types may still
 * change, so the order of calls within a test matters. Time comes from a SteppedClock that is
 * moved by hand, which makes the time-out checks exact.
 */
#include "instruments/Gps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/Units.h"
#include "instruments/InstrumentTestSupport.h"

namespace {

using instruments_test::Nmea;
using instruments_test::SettingsDrive;
using instruments_test::SteppedClock;

// Degrees to radians: the sentences give degrees and minutes, while CGps holds latitude and
// longitude in radians.
constexpr double kDeg = 0.017453292519943;

// The three shared fixes lie at clearly different latitudes (48, 49 and 50 degrees), so the
// latitude alone shows which sentence supplied the position.
const std::string kGga = Nmea("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
const std::string kRmc = Nmea("$GPRMC,123520,A,4916.45,N,12311.12,W,005.5,054.7,150324,020.3,E");
const std::string kGll = Nmea("$GPGLL,5000.00,N,00100.00,W,123521,A");

TEST(Gps, DayStartSeconds)
{
    // Zero is the start of day 2 of 2000. As 2000 has 366 days, day 1 of 2001 begins 365 days
    // later, and day 1 of 2000 one day before zero.
    EXPECT_EQ(DayStartSeconds(2, 2000), 0.0);
    EXPECT_EQ(DayStartSeconds(1, 2001), 365.0 * 86400);
    EXPECT_EQ(DayStartSeconds(1, 2000), -86400.0);
}

TEST(Gps, RmcGivesOnlyTimeAfterGga)
{
    SteppedClock clock;
    CGps gps;
    EXPECT_EQ(gps.ParseSentence(kRmc), kSentenceRMC);
    // 4916.45 is 49 degrees and 16.45 minutes, so the minutes must be divided by 60 before the two
    // are added.
    EXPECT_NEAR(gps.m_latitude, (49 + 16.45 / 60) * kDeg, 1e-12);
    EXPECT_EQ(gps.m_lastSentenceId, "GPRMC");
    EXPECT_EQ(gps.ParseSentence(kGga), kSentenceGGA);
    EXPECT_EQ(gps.m_positionSource, kSentenceGGA);
    EXPECT_NEAR(gps.m_latitude, (48 + 7.038 / 60) * kDeg, 1e-12);
    const double stale = gps.m_lastDataTime;
    // Without this step the clock would still equal the stored time, and the check of
    // m_lastDataTime below would pass even if the time-out had been renewed.
    clock.Advance(1);
    const std::string later = Nmea("$GPRMC,123530,A,4916.45,N,12311.12,W,006.5,064.7,160324,020.3,E");
    // GGA is the source now, so RMC no longer counts as position data and gives 0. Its time, date,
    // speed and course are still taken, as the next checks show.
    EXPECT_EQ(gps.ParseSentence(later), 0);
    EXPECT_NEAR(gps.m_latitude, (48 + 7.038 / 60) * kDeg, 1e-12);  // position kept
    EXPECT_EQ(gps.m_utcSeconds, 12 * 3600 + 35 * 60 + 30);
    // 16 March in a leap year: 31 + 29 + 16 = 76.
    EXPECT_EQ(gps.m_dayOfYear, 76);
    EXPECT_EQ(gps.m_sog, 6.5);
    EXPECT_EQ(gps.m_cog, 64.7);
    EXPECT_EQ(gps.m_lastDataTime, stale);  // a result of 0 does not reset the time-out
    EXPECT_EQ(gps.m_utcDateTime, DayStartSeconds(76, 2024) + gps.m_utcSeconds);
    EXPECT_EQ(gps.m_timeText, "12:35:30");
    EXPECT_EQ(gps.m_dateText, "16 Mar 2024");
}

TEST(Gps, GllThenRmcMovesTheSource)
{
    SteppedClock clock;
    CGps gps;
    EXPECT_EQ(gps.ParseSentence(kGll), kSentenceGLL);
    // GLL carries no height, so the starting value is still there.
    EXPECT_EQ(gps.m_height, 0.0);
    EXPECT_EQ(gps.ParseSentence(kRmc), kSentenceRMC);
    EXPECT_EQ(gps.m_positionSource, kSentenceRMC);
    // The change of source goes one way: once RMC has taken over from GLL, a further GLL gives 0
    // and the RMC latitude stays.
    EXPECT_EQ(gps.ParseSentence(kGll), 0);
    EXPECT_NEAR(gps.m_latitude, (49 + 16.45 / 60) * kDeg, 1e-12);
    // VTG is not used while RMC is the source.
    EXPECT_EQ(gps.ParseSentence(Nmea("$GPVTG,100.0,T,,M,9.0,N,,K")), 0);
    EXPECT_EQ(gps.m_sog, 5.5);
}

TEST(Gps, VtgWithGgaAndChecksums)
{
    SteppedClock clock;
    CGps gps;
    ASSERT_EQ(gps.ParseSentence(kGga), kSentenceGGA);
    EXPECT_EQ(gps.ParseSentence(Nmea("$GPVTG,100.0,T,,M,9.0,N,,K")), kSentenceVTG);
    EXPECT_EQ(gps.m_cog, 100.0);
    EXPECT_EQ(gps.m_sog, 9.0);
    // 9 knots is about 4.63 m/s. The tolerance leaves room for the length of a minute of latitude,
    // which varies with the position.
    EXPECT_NEAR(gps.m_sogMetresPerSecond, 9.0 * 1852.3 / 3600, 0.01);
    // A bad checksum: -1 and nothing changes, but the source has already followed it.
    CGps other;
    EXPECT_EQ(other.ParseSentence("$GPRMC,123520,A,4916.45,N,12311.12,W,005.5,054.7,150324,020.3,E*00"), -1);
    EXPECT_EQ(other.m_positionSource, kSentenceRMC);
    EXPECT_EQ(other.m_latitude, 0.0);
    // Without the test the same sentence is taken.
    other.m_computeChecksum = false;
    EXPECT_EQ(other.ParseSentence("$GPRMC,123520,A,4916.45,N,12311.12,W,005.5,054.7,150324,020.3,E*00"), kSentenceRMC);
    // This object still tests checksums, unlike the one above, so a sentence with none is refused
    // with -1.
    EXPECT_EQ(gps.ParseSentence("$GPXXX"), -1);  // no checksum
    // Empty text and sentences that begin with an exclamation mark, as AIS ones do, give 0 and not
    // -1: they are passed over, not reported as damaged.
    EXPECT_EQ(gps.ParseSentence(""), 0);
    EXPECT_EQ(gps.ParseSentence("!AIVDM,1,1,,A,13aEOK?P00PD2wVMdLDRhgvL289?,0*26"), 0);
}

TEST(Gps, GgkIsTakenWithoutChecksum)
{
    SteppedClock clock;
    CGps gps;
    EXPECT_EQ(gps.ParseSentence("$PTNL,GGK,102939.00,051910,5000.97323841,N,00827.62010742,E,2,09,1.9,EHT150.790,M*00"),
              kSentenceGGK);
    // The identifier is put together from the first two letters after the dollar sign and the GGK
    // of the next field, which gives it the five-letter form of the NMEA ones.
    EXPECT_EQ(gps.m_lastSentenceId, "PTGGK");
    EXPECT_EQ(gps.m_fixQuality, 2);
    EXPECT_EQ(gps.m_satellitesUsed, 9);
    EXPECT_EQ(gps.m_pdop, 1.9);
    // The height field reads EHT150.790, so the letters in front have to be skipped to reach the
    // number.
    EXPECT_EQ(gps.m_height, 150.79);
    EXPECT_TRUE(gps.HasNewPosition());
    EXPECT_FALSE(gps.m_timedOut);
}

TEST(Gps, PoorFixTests)
{
    SteppedClock clock;
    // A limit of 0 for the dilution switches that test off, as the last case shows with values
    // above 9.
    struct Case {
        int minSats;
        double minHdop;
        std::string sentence;
        bool poor;
    };
    // The satellite count has to exceed its limit: with a limit of 4, four satellites are poor and
    // five are not.
    const Case cases[] = {
        {4, 0, Nmea("$GPGGA,123519,4807.038,N,01131.000,E,1,04,0.9,545.4,M,46.9,M,,"), true},
        {4, 0, Nmea("$GPGGA,123519,4807.038,N,01131.000,E,1,05,0.9,545.4,M,46.9,M,,"), false},
        {0, 2.0, Nmea("$GPGGA,123519,4807.038,N,01131.000,E,1,05,2.5,545.4,M,46.9,M,,"), true},
        {0, 2.0, Nmea("$GPGGA,123519,4807.038,N,01131.000,E,1,05,1.5,545.4,M,46.9,M,,"), false},
        // GGK and GSA flag the poor fixes, like GGA: a dilution above the limit.
        {0, 2.0, "$PTNL,GGK,102939.00,051910,5000.97,N,00827.62,E,2,09,3.5,EHT150.790,M", true},
        {0, 2.0, "$PTNL,GGK,102939.00,051910,5000.97,N,00827.62,E,2,09,1.5,EHT150.790,M", false},
        {0, 2.0, Nmea("$GPGSA,A,3,02,07,14,,,,,,,,,,3.0,2.5,1.2"), true},
        {0, 2.0, Nmea("$GPGSA,A,3,02,07,14,,,,,,,,,,1.5,0.9,1.2"), false},
        {0, 0, Nmea("$GPGSA,A,3,02,07,14,,,,,,,,,,9.5,9.9,9.2"), false},
    };
    for (const Case& c : cases) {
        // A new object for each case, so that a poor flag left by one sentence cannot decide the
        // next.
        CGps gps;
        gps.m_minNoSats = c.minSats;
        gps.m_minHdop = c.minHdop;
        // A poor fix is still an accepted sentence. Only the flag tells the two apart.
        EXPECT_GT(gps.ParseSentence(c.sentence), 0) << c.sentence;
        EXPECT_EQ(gps.m_poorFix, c.poor) << c.sentence;
    }
}

TEST(Gps, GsvGroupShownOnItsLastMessage)
{
    SteppedClock clock;
    CGps gps;
    EXPECT_EQ(gps.ParseSentence(Nmea("$GPGSV,3,1,10,01,10,100,41,02,20,200,42,03,30,300,43,04,40,040,44")), 0);
    EXPECT_EQ(gps.ParseSentence(Nmea("$GPGSV,3,2,10,05,50,050,45,06,60,060,46,07,70,070,47,08,80,080,48")), 0);
    // Eight satellites have arrived by now, but the visible list is untouched until the group is
    // complete, so a reader does not see half a group.
    EXPECT_EQ(gps.m_satellites[0].prn, 0);
    EXPECT_FALSE(gps.m_gsvReceived);
    // The third of three messages completes the group: 4 + 4 + 2 = 10 satellites appear together.
    EXPECT_EQ(gps.ParseSentence(Nmea("$GPGSV,3,3,10,09,10,100,31,10,05,005,30")), kSentenceGSV);
    EXPECT_TRUE(gps.m_gsvReceived);
    EXPECT_EQ(gps.m_satellitesInView, 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(gps.m_satellites[i].prn, i + 1);
    // The entry behind the last satellite keeps a prn of 0.
    EXPECT_EQ(gps.m_satellites[10].prn, 0);
}

// GPS, GLONASS and BeiDou groups and GSAs of one receiver do not write over each other.
TEST(Gps, ConstellationsAreKeptApart)
{
    SteppedClock clock;
    CGps gps;
    // The GSAs come before the GSVs, so the numbers of the used satellites must be remembered
    // until the satellites themselves are listed. The talker GN does not tell the system; the last
    // GSA field does (1 GPS, 2 GLONASS, 4 BeiDou).
    const char* epoch[] = {
        "$GNGSA,A,3,02,07,,,,,,,,,,,1.5,0.9,1.2,1",
        "$GNGSA,A,3,13,,,,,,,,,,,,1.5,0.9,1.2,4",
        "$GNGSA,A,3,73,84,,,,,,,,,,,1.5,0.9,1.2,2",
        "$GPGSV,1,1,03,02,79,041,29,07,31,297,21,30,54,166,28,0",
        "$GLGSV,1,1,03,73,52,302,33,84,25,034,33,85,59,049,31,0",
        "$BDGSV,1,1,02,13,19,043,17,27,38,127,33,0",
    };
    for (const char* body : epoch)
        gps.ParseSentence(Nmea(body));
    // In view are 3 + 3 + 2 = 8. Used are the GSA entries, 2 + 1 + 2 = 5, so a later GSA must add
    // to the earlier ones and not replace them.
    EXPECT_EQ(gps.m_satellitesInView, 8);
    EXPECT_EQ(gps.m_satellitesUsed, 5);
    const int expectedPrn[] = {2, 7, 30, 73, 84, 85, 13, 27};
    const int expectedSystem[] = {GNSS_GPS, GNSS_GPS, GNSS_GPS, GNSS_GLONASS, GNSS_GLONASS,
                                  GNSS_GLONASS, GNSS_BEIDOU, GNSS_BEIDOU};
    // 30, 85 and 27 are in view but stand in no GSA, hence their zeros.
    const int expectedUsed[] = {1, 1, 0, 1, 1, 0, 1, 0};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(gps.m_satellites[k].prn, expectedPrn[k]) << k;
        EXPECT_EQ(gps.m_satellites[k].system, expectedSystem[k]) << k;
        EXPECT_EQ(gps.m_satellites[k].used, expectedUsed[k]) << k;
    }
    EXPECT_EQ(gps.m_satellites[8].prn, 0);
}

TEST(Gps, ZdaOnlyMovesTimeForward)
{
    SteppedClock clock;
    CGps gps;
    EXPECT_EQ(gps.ParseSentence(Nmea("$GPZDA,201530.00,04,07,2002,00,00")), kSentenceZDA);
    EXPECT_EQ(gps.m_year, 2002);
    // 4 July in a common year: 181 days up to the end of June, plus 4.
    EXPECT_EQ(gps.m_dayOfYear, 185);
    EXPECT_EQ(gps.m_timeText, "20:15:30");
    EXPECT_EQ(gps.m_dateText, "04 Jul 2002");
    // The same moment again is not news, nor is one a second earlier, so both give 0.
    EXPECT_EQ(gps.ParseSentence(Nmea("$GPZDA,201530.00,04,07,2002,00,00")), 0);
    EXPECT_EQ(gps.ParseSentence(Nmea("$GPZDA,201529.00,04,07,2002,00,00")), 0);
    // The year 2003 lies ahead of the stored time, so it is the impossible date and not the order
    // that gives 0 here.
    EXPECT_EQ(gps.ParseSentence(Nmea("$GPZDA,201529.00,31,02,2003,00,00")), 0);  // no such day
    // The time of day is smaller than the stored 20:15:30 but the date is a day later, so date and
    // time must be compared together.
    EXPECT_EQ(gps.ParseSentence(Nmea("$GPZDA,000001.00,05,07,2002,00,00")), kSentenceZDA);
}

TEST(Gps, ComputedSpeedAndCourseNeedThreeFixes)
{
    SteppedClock clock;
    CGps gps;
    gps.m_computeSogCog = true;
    // Due north at 0.001 minute of latitude a second.
    for (int k = 0; k < 12; ++k) {
        char body[96];
        // The loop counter sets both the seconds and the thousandths of a minute, so time and
        // position advance in step. At 50 degrees north 0.001 minute is about 1.853 m, hence the
        // speed expected below.
        std::snprintf(body, sizeof body, "$GPGGA,1200%02d,5000.%03d,N,00100.000,W,1,08,0.9,5.0,M,46.9,M,,", k, k);
        ASSERT_EQ(gps.ParseSentence(Nmea(body)), kSentenceGGA);
        // The first two fixes leave speed and course at 0; values appear from the third on.
        if (k < 2) {
            EXPECT_EQ(gps.m_sog, 0.0);
            EXPECT_EQ(gps.m_cog, 0.0);
        } else {
            EXPECT_NEAR(gps.m_sogMetresPerSecond, 1.853 * 1.0, 0.01) << k;
            EXPECT_NEAR(gps.m_cog, 0.0, 1e-6) << k;
        }
        // Twelve fixes go in, yet no more than ten are held, so the history does not grow with the
        // length of the run.
        EXPECT_LE(gps.m_sogCogComputer.size(), 10u);
        clock.Advance(1.0);
    }
    // Computed speed becomes knots with the fixed 1852 m mile, whereas a speed handed to SetFix is
    // turned into metres with the minute length at its latitude.
    EXPECT_NEAR(gps.m_sog, gps.m_sogMetresPerSecond * 3600 / 1852, 1e-12);
}

TEST(Gps, SetFixMakesRmcTheSource)
{
    SteppedClock clock;
    CGps gps;
    ASSERT_EQ(gps.ParseSentence(kGga), kSentenceGGA);
    // The GGA raised the new position flag. It has to be taken here, or the check after SetFix
    // could not show that SetFix leaves the flag down.
    ASSERT_TRUE(gps.TakeNewPosition());
    gps.SetFix(0.9, -0.1, 3.0, 1, 1.1, 1.2, 1.3, 10.0, 90.0, 12345.0);
    EXPECT_EQ(gps.m_positionSource, kSentenceRMC);
    EXPECT_FALSE(gps.HasNewPosition());
    EXPECT_EQ(gps.m_latitude, 0.9);
    EXPECT_EQ(gps.m_utcDateTime, 12345.0);
    EXPECT_NEAR(gps.m_sogMetresPerSecond, 10.0 * GetLatitudeMinuteLength(&gps.m_latitude) / 3600, 1e-12);
    EXPECT_EQ(gps.GetFixModeText(), "2D Fix");
}

// Each position sentence a receiver without a fix sends: the time-out is renewed (the receiver
// is talking) but the position is kept, nothing counts as a new position, and the fix is
// lost only once the receiver had one; a sentence with a fix takes the position again.
TEST(Gps, SentencesWithoutAFixKeepThePositionAndLoseTheFix)
{
    // Each case pairs a sentence holding a fix with one of the same type that reports none, so
    // that the source does not change between them.
    struct Case {
        const char* name;
        std::string fix;
        std::string noFix;
        SentenceType type;
    };
    const Case cases[] = {
        {"GGA of quality 0", kGga, Nmea("$GPGGA,123520,,,,,0,00,99.9,,M,,M,,"), kSentenceGGA},
        {"RMC marked V", kRmc, Nmea("$GPRMC,123521,V,,,,,,,150324,,,N"), kSentenceRMC},
        {"GLL marked V", kGll, Nmea("$GPGLL,,,,,123522,V,N"), kSentenceGLL},
        {"GGK of quality 0", "$PTNL,GGK,102939.00,051910,5000.97323841,N,00827.62010742,E,3,09,1.9,EHT150.790,M*00",
         "$PTNL,GGK,102940.00,051910,,,,,0,00,,EHT0.000,M*7A", kSentenceGGK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SteppedClock clock;
        CGps gps;
        // Before its first fix a receiver without one is not a lost fix, and is not placed at 0 N 0 E.
        EXPECT_EQ(gps.ParseSentence(c.noFix), c.type);
        EXPECT_TRUE(gps.SaysNoFix());
        EXPECT_FALSE(gps.IsFixLost());
        EXPECT_FALSE(gps.HasNewPosition());
        ASSERT_EQ(gps.ParseSentence(c.fix), c.type);
        // Kept to compare exactly after the sentence without a fix, whose position fields are
        // empty.
        const double latitude = gps.m_latitude, longitude = gps.m_longitude;
        EXPECT_NE(latitude, 0.0);
        EXPECT_FALSE(gps.IsFixLost());
        // The reader takes the new position once.
        EXPECT_TRUE(gps.TakeNewPosition());
        EXPECT_FALSE(gps.TakeNewPosition());
        clock.Advance(1);
        EXPECT_EQ(gps.ParseSentence(c.noFix), c.type);
        EXPECT_EQ(gps.m_lastDataTime, clock.Get());  // still talking
        EXPECT_FALSE(gps.HasGoneSilent());
        EXPECT_EQ(gps.m_fixQuality, GPS_NO_FIX);
        EXPECT_TRUE(gps.IsFixLost());
        // The loss must also show to code that knows the device only as a CTimeout.
        EXPECT_TRUE(static_cast<const CTimeout&>(gps).IsLost());
        EXPECT_FALSE(gps.HasNewPosition());
        EXPECT_EQ(gps.m_latitude, latitude);
        EXPECT_EQ(gps.m_longitude, longitude);
        EXPECT_EQ(gps.ParseSentence(c.fix), c.type);
        EXPECT_FALSE(gps.IsFixLost());
        EXPECT_TRUE(gps.HasNewPosition());
    }
}

TEST(Gps, SettingsRoundTrip)
{
    SettingsDrive drive;
    CGps gps;
    // The first load finds no settings file and so gives the defaults, with the caller's interval
    // of 15 that appears in the saved text.
    gps.LoadSettings({}, 15);
    EXPECT_EQ(gps.m_antennaColour, CGps::kDefaultAntennaColour);
    gps.m_zadovMode = 2;
    gps.m_minNoSats = 4;
    gps.m_minHdop = 2.5;
    gps.m_antennaColour = 0x123456;
    gps.m_computeSogCog = true;
    gps.m_portNo = 5;
    ASSERT_TRUE(gps.SaveSettings());
    // The whole text is compared, which fixes the order of the lines and their format: the limit
    // 2.5 is written with three decimals and the colour 0x123456 in decimal, 1193046.
    EXPECT_EQ(drive.Read("Gps"),
              "Active = 1\r\nCompute Checksum = 1\r\nPort No = 5\r\nTimeout Interval = 15\r\n"
              "Zadov Mode = 2\r\nOutput Mode = 0\r\nMin No Sats = 4\r\nMin Hdop = 2.500\r\n"
              "Antenna Colour = 1193046\r\nAntenna Symbol = 2\r\nAntenna Symbol Size = 2\r\n"
              "LabelPosition = 2\r\nCompute SOG COG = 1\r\n");
    // A second object, so the values set above can reach it only through the file.
    CGps back;
    back.LoadSettings({}, 15);
    EXPECT_EQ(back.m_zadovMode, 2);
    EXPECT_EQ(back.m_minHdop, 2.5);
    EXPECT_EQ(back.m_antennaColour, 0x123456u);
    EXPECT_TRUE(back.m_computeSogCog);
    EXPECT_EQ(back.m_portNo, 5);
}

TEST(Gps, DataItemsPointAtTheMembers)
{
    CGps gps;
    ASSERT_EQ(gps.size(), 16u);
    EXPECT_EQ(gps[0].name, "WGS84 Latitude");
    // An item holds the address of the member and not a copy, so a reader of the list sees each
    // new fix without the list being rebuilt.
    EXPECT_EQ(gps[0].value, &gps.m_latitude);
    EXPECT_EQ(gps[15].name, "DD-MMM-YYYY");
    EXPECT_EQ(gps[15].type, DATA_ITEM_TEXT);
    EXPECT_EQ(gps.m_name, "Gps");
}

}  // namespace
