/*
 * Runs the sentence decoders over tables of sample lines and compares what they write with
 * worked-out values. Outputs are usually preset to values no sample yields, so a field that was
 * skipped can be told from one written as zero. Most samples pass through Nmea first to gain a
 * checksum; others go in bare, since the decoders accept both. The GSV and GSA tests carry one
 * satellite table from call to call, so the order of their sentences matters. The last test
 * asserts nothing and depends on a sanitizer build to report a bad read.
 */
#include "instruments/SentenceDecoders.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <string>

#include "foundation/DelimitedText.h"
#include "instruments/SentenceType.h"

namespace {

// Radians per degree, cut after 15 decimals. At the largest angle tested, about 123 degrees, the
// cut costs some 4e-14 rad, well inside the 1e-12 tolerances.
constexpr double kDeg = 0.017453292519943;

// The sentence with its checksum and CR LF, as a receiver sends it.
std::string Nmea(std::string body)
{
    // The checksum is appended in place, so body is taken by value and the literals in the case
    // tables stay as they are for the failure messages.
    AppendNmeaChecksum(body);
    return body;
}

// An ordinary sentence needs six characters before it has a type: the start character, two talker
// letters and three type letters. "$GPGG" is one short and gives 0. After "$PTNL," the type is
// read from the second field instead, so that prefix alone gives 0 too.
TEST(SentenceType, TalkerLettersDoNotCount)
{
    struct Case {
        const char* sentence;
        SentenceType type;
    };
    const Case cases[] = {
        {"$GPGGA,", kSentenceGGA},
        {"$GNGGA,", kSentenceGGA},
        {"$IIGGA,", kSentenceGGA},
        {"$PTNL,GGK,", kSentenceGGK},
        {"$PTNL,PJK,", kSentencePJK},
        {"!AIVDM,1", kSentenceVDM},
        {"$PSXN,20", kSentenceXN},
        // Too short to hold the type letters: no type, nothing read beyond the end.
        {"", 0},
        {"$", 0},
        {"$G", 0},
        {"$GPGG", 0},
        {"$PTNL,", 0},
        {"$PTNL,GG", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSentenceType(c.sentence), c.type) << c.sentence;
    // The cast makes the argument a C string pointer; a null one must give no type, just as an
    // empty text does.
    EXPECT_EQ(GetSentenceType(static_cast<const char*>(nullptr)), 0);
    // The three letters form a number in base 256 with the first letter lowest: 71 + 256 * 71 +
    // 65536 * 65 = 4278087. SentenceTypeText turns such a number back into its letters.
    EXPECT_EQ(kSentenceGGA, 'G' + 256 * 'G' + 65536 * 'A');
    EXPECT_EQ(SentenceTypeText(kSentenceGSV), "GSV");
    // The identifier is the five characters after the "$" whatever they are, so the Trimble one
    // ends in a comma.
    EXPECT_EQ(GetSentenceIdentifier("$PTNL,GGK,1"), "PTNL,");
    EXPECT_EQ(GetSentenceIdentifier("$GPGGA,1"), "GPGGA");
}

TEST(SentenceDecoders, GgaQualityAndHeights)
{
    struct Case {
        const char* body;
        int quality;
        bool separationOutput;
        double height;
        double separation;
    };
    // Time and position are the same in each row, so the loop checks them against constants. Only
    // the quality field, the separation field and the presence of a separation output vary. In the
    // fourth row the output is null, so 545.4 + 46.9 = 592.3 is expected; in the fifth there is
    // nothing to add and 545.4 stays.
    const Case cases[] = {
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", 2, true, 545.4, 46.9},
        {"$GPGGA,123519,4807.038,N,01131.000,E,,08,0.9,545.4,M,46.9,M,,", 2, true, 545.4, 46.9},
        {"$GPGGA,123519,4807.038,N,01131.000,E,0,08,0.9,545.4,M,46.9,M,,", 0, true, 545.4, 46.9},
        // Without a separation output the height becomes the ellipsoid height.
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", 2, false, 592.3, 0},
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,,M,,", 2, false, 545.4, 0},
    };
    for (const Case& c : cases) {
        double utc = 0, lat = 0, lon = 0, height = 0, sep = -7, hdop = 0;
        int quality = -1, sats = 0;
        ASSERT_TRUE(ParseGgaSentence(Nmea(c.body), &utc, &lat, &lon, &height,
                                     c.separationOutput ? &sep : nullptr, &quality, &sats, &hdop))
            << c.body;
        EXPECT_EQ(quality, c.quality) << c.body;
        EXPECT_NEAR(height, c.height, 1e-9) << c.body;
        // In the rows that pass a null separation output, sep keeps its preset and the separation
        // column means nothing.
        if (c.separationOutput) {
            EXPECT_NEAR(sep, c.separation, 1e-9);
        }
        EXPECT_NEAR(utc, 12 * 3600 + 35 * 60 + 19, 1e-9);
        // Positions are sent as degrees and minutes run together: 4807.038 is 48 degrees and
        // 07.038 minutes.
        EXPECT_NEAR(lat, (48 + 7.038 / 60) * kDeg, 1e-12);
        EXPECT_NEAR(lon, (11 + 31.0 / 60) * kDeg, 1e-12);
        EXPECT_EQ(sats, 8);
        EXPECT_NEAR(hdop, 0.9, 1e-12);
    }
    // Null outputs are skipped; other types and "!" lines are not read.
    EXPECT_TRUE(ParseGgaSentence("$GPGGA,,,,,,0,,,,M,,M,,*66", nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr));
    // Must still be 5 after both refusals: the first line is of another type, the second has the
    // right type letters but starts with "!".
    double lat = 5;
    EXPECT_FALSE(ParseGgaSentence("$GPRMC,1,A", nullptr, &lat, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr));
    EXPECT_FALSE(ParseGgaSentence("!GPGGA,1", nullptr, &lat, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr));
    EXPECT_EQ(lat, 5);
}

TEST(SentenceDecoders, RmcDate)
{
    struct Case {
        const char* date;
        int dayOfYear;
        int year;  // -1: not written
    };
    // Dates are day, month, year. Two-digit years from 80 up belong to the 1900s and those up to
    // 79 to the 2000s, which 010180 and 311279 check at the boundary. 290224 is day 31 + 29 = 60.
    // 30 February still gives a year because its month is valid, whereas month 13, a missing year
    // or letters in the day leave the year unwritten.
    const Case cases[] = {
        {"290224", 60, 2024}, {"300224", 0, 2024}, {"010199", 1, 1999}, {"311279", 365, 2079},
        {"010180", 1, 1980},  {"290223", 0, 2023}, {"311299", 365, 1999}, {"151324", 0, -1},
        {"1503", 0, -1},      {"", 0, -1},          {"ab0324", 0, -1},     {"01012024", 1, 2024},
    };
    for (const Case& c : cases) {
        const std::string body = std::string("$GPRMC,225446,A,4916.45,N,12311.12,W,000.5,054.7,") +
                                 c.date + ",020.3,E";
        // The day of year must be overwritten with 0 for a bad date, so it starts at -5; the year
        // must then be left alone, so its preset -1 is also the value expected in the table.
        int doy = -5, year = -1, quality = -1;
        double sog = -1, cog = -1;
        ASSERT_TRUE(ParseRmcSentence(Nmea(body), nullptr, nullptr, nullptr, &quality, &doy, &year,
                                     &sog, &cog));
        EXPECT_EQ(doy, c.dayOfYear) << c.date;
        EXPECT_EQ(year, c.year) << c.date;
        EXPECT_EQ(quality, 1);
        EXPECT_NEAR(sog, 0.5, 1e-12);
        EXPECT_NEAR(cog, 54.7, 1e-12);
    }
    int quality = -1;
    double sog = -1, cog = -1, lon = 0;
    // A void status lowers the quality to 0 but does not stop the position from being decoded, and
    // west comes out negative.
    ASSERT_TRUE(ParseRmcSentence("$GPRMC,225446,V,4916.45,N,12311.12,W,,,,,", nullptr, nullptr,
                                 &lon, &quality, nullptr, nullptr, &sog, &cog));
    EXPECT_EQ(quality, 0);
    EXPECT_EQ(sog, 0);
    EXPECT_EQ(cog, 0);
    EXPECT_NEAR(lon, -(123 + 11.12 / 60) * kDeg, 1e-12);
}

TEST(SentenceDecoders, GllAndVtg)
{
    double utc = 0, lat = 0, lon = 0;
    int quality = -1;
    // The position and time are expected even though the status is V; only the quality tells the
    // caller not to rely on them.
    ASSERT_TRUE(ParseGllSentence(Nmea("$GPGLL,4916.45,S,12311.12,E,225444,V"), &utc, &lat, &lon, &quality));
    EXPECT_EQ(quality, 0);
    EXPECT_NEAR(lat, -(49 + 16.45 / 60) * kDeg, 1e-12);
    EXPECT_NEAR(utc, 22 * 3600 + 54 * 60 + 44, 1e-9);
    ASSERT_TRUE(ParseGllSentence("$GPGLL,4916.45,N,12311.12,W,225444,", &utc, &lat, &lon, &quality));
    EXPECT_EQ(quality, 1);  // an empty status counts as valid

    struct Vtg {
        const char* body;
        double cog;
        double sog;
    };
    // With both courses present the true one wins; the magnetic one is taken only when the true
    // field is empty. The speed comes from the knots field, 5.5, not from the km/h field, 10.2.
    const Vtg cases[] = {
        {"$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K", 54.7, 5.5},
        {"$GPVTG,,T,034.4,M,005.5,N,010.2,K", 34.4, 5.5},
        {"$GPVTG,,T,,M,,N,,K,N", 99.0, -1.0},  // course unchanged, speed -1
    };
    for (const Vtg& c : cases) {
        // The course preset is the value the third row expects, which shows that nothing was
        // written to it.
        double cog = 99.0, sog = 0;
        ASSERT_TRUE(ParseVtgSentence(Nmea(c.body), &cog, &sog));
        EXPECT_NEAR(cog, c.cog, 1e-12) << c.body;
        EXPECT_NEAR(sog, c.sog, 1e-12) << c.body;
    }
}

TEST(SentenceDecoders, GgkTrimble)
{
    double utc = 0, lat = 0, lon = 0, height = 0, dop = -1;
    // Quality starts at 7, which is not a storable value, so the first sentence can show that an
    // unsupported quality leaves the output alone.
    int quality = 7, sats = 0;
    ASSERT_TRUE(ParseGgkSentence(Nmea("$PTNL,GGK,102939.00,051910,5000.97323841,N,00827.62010742,E,5,09,1.9,EHT150.790,M"),
                                 &utc, &lat, &lon, &height, &quality, &sats, &dop));
    EXPECT_EQ(quality, 7);  // 5 (RTK float) is not one of 0, 1, 2: unchanged
    EXPECT_EQ(sats, 9);
    EXPECT_NEAR(dop, 1.9, 1e-12);
    EXPECT_NEAR(height, 150.79, 1e-9);
    EXPECT_NEAR(lat, (50 + 0.97323841 / 60) * kDeg, 1e-12);
    // The same variables are used again: height and dop still hold 150.79 and 1.9 from the first
    // sentence, so the zeros below prove they were overwritten.
    ASSERT_TRUE(ParseGgkSentence("$PTNL,GGK,102939.00,051910,5000.97,N,00827.62,E,2,,,150.7,M",
                                 &utc, &lat, &lon, &height, &quality, &sats, &dop));
    EXPECT_EQ(quality, 2);
    EXPECT_EQ(sats, INT_MAX);
    EXPECT_EQ(dop, 0);
    EXPECT_EQ(height, 0);  // no "EHT"
}

TEST(SentenceDecoders, DepthFeetAndMetres)
{
    struct Case {
        const char* body;
        SentenceType type;
        bool ok;
        double depth;
    };
    // Feet are converted only when the metres field is empty: 32.8 * 0.3048 = 9.99744 and 10 *
    // 0.3048 = 3.048. In the second row the metres field, 10.0, wins. A depth of -3 is the preset
    // and means that nothing was written.
    const Case cases[] = {
        {"$SDDBT,32.8,f,,M,,F", kSentenceDBT, true, 9.99744},
        {"$SDDBT,32.8,f,10.0,M,5.4,F", kSentenceDBT, true, 10.0},
        {"$SDDBT,,f,,M,,F", kSentenceDBT, false, -3},
        {"$SDDBS,32.8,f,,M,,F", kSentenceDBT, false, -3},  // not the type asked for
        {"$SDDBS,,f,3.5,M,,F", kSentenceDBS, true, 3.5},
        {"$SDDBK,10,f", kSentenceDBK, true, 3.048},
        {"$SDDPT,3.5,0.5", kSentenceDPT, false, -3},  // DPT has its own reading
    };
    for (const Case& c : cases) {
        double depth = -3;
        // The type comes from the row, not from the sentence, so a DBS line can be offered as DBT
        // and must be refused.
        EXPECT_EQ(ParseDepthSentence(Nmea(c.body), &depth, c.type), c.ok) << c.body;
        EXPECT_NEAR(depth, c.depth, 1e-9) << c.body;
    }
}

TEST(SentenceDecoders, HeadingKinds)
{
    struct Case {
        const char* body;
        int kindIn;
        bool ok;
        double heading;
        int kindOut;
        double variation;
    };
    // Deviation changes the heading: 101.5 - 2.0 W = 99.5, and 359.0 + 2.0 E = 361 wraps to 1.0.
    // Variation is only reported, west as negative. A row of -9 means refused before any output
    // was written. An empty or out-of-range heading also returns false, but only after heading,
    // kind and variation have been stored.
    const Case cases[] = {
        {"$HCHDG,101.5,2.0,W,3.1,E", 1, true, 99.5, 1, 3.1},
        {"$HCHDG,101.5,2.0,W,3.1,E", 0, false, -9, -9, -9},
        {"$HCHDG,101.5,,,3.1,W", 1, true, 101.5, 1, -3.1},
        {"$HCHDG,359.0,2.0,E,,", 1, true, 1.0, 1, 0},
        {"$GPHDT,123.4,T", 0, true, 123.4, 0, 0},
        {"$HEHDT,123.4,T", 1, true, 123.4, 0, 0},
        // A magnetic compass sending HDT: magnetic, so refused where only true is wanted.
        {"$HCHDT,123.4,T", 0, false, -9, -9, -9},
        {"$HCHDT,123.4,T", 1, true, 123.4, 1, 0},
        {"$HCHDM,123.4,M", 1, true, 123.4, 1, 0},
        {"$GPHDT,,T", 1, false, -1, 0, 0},
        {"$GPHDT,361,T", 1, false, 361, 0, 0},
        {"$GPHDT,360,T", 1, true, 360, 0, 0},
    };
    for (const Case& c : cases) {
        double heading = -9, variation = -9;
        // Kind is both input and output, so it must be set again for each row; a value left by the
        // row before would change which headings are accepted.
        int kind = c.kindIn;
        EXPECT_EQ(ParseHeadingSentence(Nmea(c.body), &heading, &kind, &variation), c.ok) << c.body;
        EXPECT_NEAR(heading, c.heading, 1e-9) << c.body;
        // Kind cannot start at -9 like the other outputs because it carries the request. For a
        // refused row, marked by -9 in kindOut, it must therefore still hold the 0 that was passed
        // in.
        EXPECT_EQ(kind, c.kindIn == 0 && !c.ok && c.kindOut == -9 ? 0 : c.kindOut) << c.body;
        EXPECT_NEAR(variation, c.variation, 1e-12) << c.body;
    }
}

TEST(SentenceDecoders, GsvGroupClearsAndFills)
{
    SatelliteDef table[kSatelliteTableSize];
    // Each record gets a PRN of its own from 100 up, so that a record left alone, one cleared and
    // one filled can be told apart.
    for (int i = 0; i < kSatelliteTableSize; ++i)
        table[i] = {100 + i, 45, 90, 40, 1, 0};
    bool last = true;
    int inView = 0;
    // Message n fills the four records from 4 * (n - 1), so the second starts at record 4 and the
    // third at record 8. The third carries only two blocks; in the first of these elevation,
    // azimuth and SNR are all beyond their ranges, and the second lacks its SNR.
    const char* group[] = {
        "$GPGSV,3,1,10,01,10,100,41,02,20,200,42,03,30,300,43,04,40,040,44",
        "$GPGSV,3,2,10,05,50,050,45,06,60,060,46,07,70,070,47,08,80,080,48",
        "$GPGSV,3,3,10,09,91,361,101,10,05,005,",
    };
    ASSERT_TRUE(ParseGsvSentence(Nmea(group[0]), table, &inView, &last));
    EXPECT_FALSE(last);
    EXPECT_EQ(inView, 10);
    // Records from 10 on lie beyond the ten satellites announced, so no later message of the group
    // fills them.
    for (int i = 10; i < kSatelliteTableSize; ++i) {
        EXPECT_EQ(table[i].prn, 100 + i);  // the PRN stays, the position goes
        EXPECT_EQ(table[i].elevation, 0);
        EXPECT_EQ(table[i].snr, 0);
        EXPECT_EQ(table[i].used, 1);
    }
    ASSERT_TRUE(ParseGsvSentence(Nmea(group[1]), table, &inView, &last));
    ASSERT_TRUE(ParseGsvSentence(Nmea(group[2]), table, &inView, &last));
    EXPECT_TRUE(last);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(table[i].prn, i + 1);
        EXPECT_EQ(table[i].elevation, 10 * (i + 1));
        EXPECT_EQ(table[i].snr, 41 + i);
    }
    // Out-of-range values read as 0; an empty SNR as 0.
    EXPECT_EQ(table[8].prn, 9);
    // A bad field costs only itself: the PRN of this satellite is kept although its other three
    // values are refused.
    EXPECT_EQ(table[8].elevation, 0);
    EXPECT_EQ(table[8].azimuth, 0);
    EXPECT_EQ(table[8].snr, 0);
    EXPECT_EQ(table[9].prn, 10);
    EXPECT_EQ(table[9].snr, 0);
    // Blocks missing from the last message empty their records.
    EXPECT_EQ(table[10].prn, 0);
    // These two records held PRN 110 and 111 until the third message, whose four-record span also
    // covers them.
    EXPECT_EQ(table[11].prn, 0);
}

TEST(SentenceDecoders, GsvInputNeverIndexesOutsideTheTable)
{
    SatelliteDef table[kSatelliteTableSize] = {};
    bool last = false;
    int inView = 0;
    // Each line has a count or message number that would lead outside the table if used unchecked.
    // Message 7 would start at record 4 * 6 = 24, just past the last one; message -1 would start
    // before the first; the eleven-digit count does not fit in 32 bits. All must still return
    // true.
    const char* bodies[] = {
        "$GPGSV,1,1,-5,01,10,100,41",
        "$GPGSV,9,7,40,01,10,100,41",
        "$GPGSV,1,-1,4,01,10,100,41",
        "$GPGSV,1,1,99999999999,01,10,100,41",
        "$GPGSV,,,,",
    };
    for (const char* body : bodies)
        EXPECT_TRUE(ParseGsvSentence(Nmea(body), table, &inView, &last)) << body;
    EXPECT_FALSE(ParseGsvSentence("$GPGSV,1,1,1", nullptr, &inView, &last));
}

TEST(SentenceDecoders, GsvSignalIdIsNoSatellite)
{
    // NMEA 4.10: a signal id follows the last block.
    SatelliteDef table[kSatelliteTableSize] = {};
    bool last = false;
    int inView = 0;
    // Read as a block, the trailing 1 would put PRN 1 into record 2, which must stay empty.
    ASSERT_TRUE(ParseGsvSentence("$GPGSV,1,1,02,14,79,041,29,15,31,297,21,1*6F", table, &inView, &last));
    EXPECT_EQ(table[0].prn, 14);
    EXPECT_EQ(table[1].prn, 15);
    EXPECT_EQ(table[2].prn, 0);
}

TEST(SentenceDecoders, GsaMarksUsedAndReadsDilutions)
{
    SatelliteDef table[kSatelliteTableSize] = {};
    // All of these start as used, so a decoder that only sets the flag without clearing it would
    // count too many. PRN 65 appears in none of the sentences.
    const int prns[] = {2, 7, 14, 15, 30, 65};
    for (int i = 0; i < 6; ++i)
        table[i] = {prns[i], 10, 10, 30, 1, 0};
    // The sentences leave many satellite fields empty, and such a field must not match a record
    // whose PRN is 0.
    table[6] = {0, 0, 0, 0, 1, 0};  // empty records never count
    struct Case {
        const char* body;
        int fixMode;
        int used;
        double pdop, hdop, vdop;
    };
    // The mode digit 1 to 3 becomes 0 to 2. Only satellites present in the table count: the second
    // row names eight, but 17, 20 and 22 have no record, which leaves 5. The extra field at its
    // end must not shift the dilutions.
    const Case cases[] = {
        {"$GPGSA,A,3,02,07,14,,,,,,,,,,1.5,0.9,1.2", 2, 3, 1.5, 0.9, 1.2},
        {"$GNGSA,A,3,02,07,14,15,17,20,22,30,,,,,1.5,0.9,1.2,1", 2, 5, 1.5, 0.9, 1.2},
        {"$GPGSA,A,2,30,,,,,,,,,,,,,,", 1, 1, 0, 0, 0},
        {"$GPGSA,A,1,,,,,,,,,,,,,4.0,3.0,2.0", 0, 0, 4.0, 3.0, 2.0},
    };
    for (const Case& c : cases) {
        int fix = -1, used = -1;
        double pdop = -1, hdop = -1, vdop = -1;
        // The sentence gives PDOP before HDOP, but the outputs are passed with HDOP first;
        // swapping them would compile without a word. The table is not reset between rows, so each
        // call must recompute the flags left by the last.
        ASSERT_TRUE(ParseGsaSentence(Nmea(c.body), &fix, &used, table, &hdop, &pdop, &vdop)) << c.body;
        EXPECT_EQ(fix, c.fixMode) << c.body;
        EXPECT_EQ(used, c.used) << c.body;
        EXPECT_NEAR(pdop, c.pdop, 1e-12) << c.body;
        EXPECT_NEAR(hdop, c.hdop, 1e-12) << c.body;
        EXPECT_NEAR(vdop, c.vdop, 1e-12) << c.body;
    }
    EXPECT_FALSE(ParseGsaSentence("$GPGSA,A,3", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
}

TEST(SentenceDecoders, GstSystemFromTheTalker)
{
    struct Case {
        const char* body;
        const char* system;
    };
    const Case cases[] = {
        {"$GPGST,172814.0,0.006,0.023,0.020,273.6,0.023,0.020,0.031", "GPS"},
        {"$GLGST,172814.0,0.006,0.023,0.020,273.6,0.023,0.020,0.031", "GLONASS"},
        {"$GNGST,172814.0,0.006,0.023,0.020,273.6,0.023,0.020,0.031", "Several"},
        {"$GAGST,172814.0,0.006,0.023,0.020,273.6,0.023,0.020,0.031", "before"},
    };
    for (const Case& c : cases) {
        std::string system = "before";
        double rms = 0, ellipse[4] = {}, errors[3] = {};
        ASSERT_TRUE(ParseGstSentence(Nmea(c.body), &system, &rms, ellipse, errors));
        EXPECT_EQ(system, c.system);
        EXPECT_NEAR(rms, 0.006, 1e-12);
        EXPECT_NEAR(ellipse[0], 0.023, 1e-12);
        EXPECT_NEAR(ellipse[1], 0.020, 1e-12);
        EXPECT_NEAR(ellipse[2], 273.6, 1e-12);
        // The orientation plus 90 is brought back below 360: 273.6 + 90 = 363.6 gives 3.6.
        EXPECT_NEAR(ellipse[3], 3.6, 1e-9);
        EXPECT_NEAR(errors[0], 0.020, 1e-12);  // longitude first
        EXPECT_NEAR(errors[1], 0.023, 1e-12);
        EXPECT_NEAR(errors[2], 0.031, 1e-12);
    }
    double rms = 0, ellipse[4] = {};
    ASSERT_TRUE(ParseGstSentence("$GPGST,172814.0,,,,,,,", nullptr, &rms, ellipse, nullptr));
    EXPECT_EQ(rms, DBL_MAX);
    // An empty orientation leaves the derived angle at the marker too; no 90 is added and no wrap
    // is done.
    EXPECT_EQ(ellipse[3], DBL_MAX);
}

TEST(SentenceDecoders, TtmOsdTllAbkLog)
{
    ArpaTargetDef target;
    ASSERT_TRUE(ParseTtmSentence(Nmea("$RATTM,11,11.4,13.6,T,7.0,20.0,T,0.2,-3.1,N,ABCDEFGHIJKLMNOPQRST,t,,100023.12,a"), &target));
    EXPECT_EQ(target.number, 11);
    // The twenty letters sent are cut to the first fifteen.
    EXPECT_STREQ(target.name, "ABCDEFGHIJKLMNO");
    // Status and acquisition were sent in lower case and are stored as capitals.
    EXPECT_EQ(target.status, 'T');
    EXPECT_EQ(target.acquisition, 'A');
    EXPECT_EQ(target.referenceTarget, 127);
    EXPECT_EQ(target.units, 'N');
    EXPECT_STREQ(target.time, "100023.12");
    EXPECT_NEAR(target.tcpa, -3.1, 1e-12);
    // The record still holds the first target, so these checks also show that nothing of it
    // survives. A sentence with all fields empty still counts as read, and the markers for absence
    // differ by field: -1, DBL_MAX or 127.
    ASSERT_TRUE(ParseTtmSentence("$RATTM,,,,,,,,,,,,,,,", &target));
    EXPECT_EQ(target.number, -1);
    EXPECT_EQ(target.distance, -1);
    EXPECT_EQ(target.cpaDistance, DBL_MAX);
    EXPECT_EQ(target.status, 127);

    OwnShipDataDef osd;
    ASSERT_TRUE(ParseOsdSentence(Nmea("$RAOSD,35.1,A,36.0,P,10.2,P,15.3,0.5,N"), &osd));
    EXPECT_EQ(osd.valid, 1);
    EXPECT_EQ(osd.headingValid, 1);
    EXPECT_NEAR(osd.speed, 10.2, 1e-12);
    EXPECT_EQ(osd.speedUnits, 'N');
    // Unlike the other refusals tested here, this one writes: the valid byte set by the sentence
    // before must be cleared, so old own-ship data is not taken for current.
    EXPECT_FALSE(ParseOsdSentence("$RATTM,1", &osd));
    EXPECT_EQ(osd.valid, 0);

    int index = -1;
    char status = 0;
    std::string name;
    double lat = 0, lon = 0, utc = 0;
    ASSERT_TRUE(ParseTllSentence(Nmea("$RATLL,101,5030.00,N,00100.00,W,BUOY 7,120000,T,"), &utc, &lat, &lon, &index, &status, &name));
    // The index is (101 - 1) modulo 100 = 0, so targets 1 and 101 share a slot.
    EXPECT_EQ(index, 0);
    EXPECT_EQ(name, "BUOY 7");
    EXPECT_EQ(status, 'T');
    EXPECT_NEAR(lon, -kDeg, 1e-12);
    // Reset so that a write by either of the two refused target numbers below would show.
    index = -1;
    EXPECT_FALSE(ParseTllSentence("$RATLL,0,5030.00,N", &utc, &lat, &lon, &index, &status, &name));
    EXPECT_FALSE(ParseTllSentence("$RATLL,,5030.00,N", &utc, &lat, &lon, &index, &status, &name));
    EXPECT_EQ(index, -1);

    std::uint32_t mmsi = 0;
    char channel = 0;
    std::int16_t id = 0, seq = 0, ack = 0;
    ASSERT_TRUE(ParseAbkSentence("$AIABK,,B,8,99999,3", &mmsi, &channel, &id, &seq, &ack));
    EXPECT_EQ(mmsi, 0xFFFFFFFFu);
    EXPECT_EQ(channel, 'B');
    EXPECT_EQ(id, 8);
    // 99999 does not fit in 16 bits and gives the same marker as an empty field, rather than a
    // wrapped number.
    EXPECT_EQ(seq, 32767);
    EXPECT_EQ(ack, 3);

    struct Log {
        const char* body;
        double a, b, c;
    };
    // The fields come in the order C, A, B. A non-empty C brings a unit field with it, which
    // pushes A and B one place on; in the last two rows C is empty and A follows directly. An A of
    // -1 counts as absent, so the preset 77 stays.
    const Log logs[] = {
        {"$PXLOG,5030.00,N,00100.00,W,12.5,M,3.0,4.0", 3.0, 4.0, 12.5},
        {"$PXLOG,5030.00,N,00100.00,W,,3.0,", 3.0, -1.0, 0.0},
        {"$PXLOG,5030.00,N,00100.00,W,,-1,2", 77.0, 2.0, 0.0},
    };
    for (const Log& l : logs) {
        double a = 77, b = 0, c = 0;
        ASSERT_TRUE(ParseLogSentence(l.body, &lat, &lon, &a, &b, &c)) << l.body;
        EXPECT_EQ(a, l.a) << l.body;
        EXPECT_EQ(b, l.b) << l.body;
        EXPECT_EQ(c, l.c) << l.body;
    }
}

// Every decoder on every prefix of a long, odd sentence of its type: no read beyond the
// text (the sanitizer build checks), whatever is cut off.
TEST(SentenceDecoders, TruncatedAndOddLinesAreSafe)
{
    // Mixes a number too large for any integer type, lone signs and points, a "*" in mid-line and
    // a byte that is negative where char is signed. The comma after \xff is needed: without it the
    // letters abc would be read as part of the hex escape.
    const std::string tails = ",1,2,3,-4,99999999999999999999,?,,e,-,.,*,\xff,abc,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20*00\r\n";
    const char* heads[] = {"$GPGGA", "$PTNL,GGK", "$GPGLL", "$GPRMC", "$GPGSA", "$GPGST", "$GPGSV",
                           "$SDDBT", "$HCHDG", "$HCHDT", "$RAOSD", "$RATTM", "$GPVTG", "$RATLL",
                           "$AIABK", "$PXLOG"};
    for (const char* head : heads) {
        const std::string full = head + tails;
        // Runs from the empty text to the whole line, both included.
        for (std::size_t n = 0; n <= full.size(); ++n) {
            // A copy, not a view into full: with a view, a read past the cut would land in the
            // rest of the line and go unnoticed.
            const std::string s = full.substr(0, n);
            // Eight are needed by the GST call, which writes four ellipse values from d[1] and
            // three errors from d[5], ending at d[7].
            double d[8] = {};
            int i[4] = {};
            bool b = false;
            std::string text;
            SatelliteDef table[kSatelliteTableSize] = {};
            ArpaTargetDef target;
            OwnShipDataDef osd;
            char c = 0;
            std::uint32_t u = 0;
            std::int16_t h[3] = {};
            // Every decoder gets every line, not only its own type, so refusals are exercised on
            // cut and garbled text as well.
            ParseGgkSentence(s, &d[0], &d[1], &d[2], &d[3], &i[0], &i[1], &d[4]);
            ParseGgaSentence(s, &d[0], &d[1], &d[2], &d[3], &d[4], &i[0], &i[1], &d[5]);
            ParseGllSentence(s, &d[0], &d[1], &d[2], &i[0]);
            ParseRmcSentence(s, &d[0], &d[1], &d[2], &i[0], &i[1], &i[2], &d[3], &d[4]);
            ParseGsaSentence(s, &i[0], &i[1], table, &d[0], &d[1], &d[2]);
            ParseGstSentence(s, &text, &d[0], &d[1], &d[5]);
            ParseGsvSentence(s, table, &i[0], &b);
            ParseDepthSentence(s, &d[0], kSentenceDBT);
            // The earlier calls leave other values here. A 0 would make the heading decoder refuse
            // magnetic sentences before reading their fields, and the HCHDG and HCHDT lines would
            // test nothing.
            i[0] = 1;
            ParseHeadingSentence(s, &d[0], &i[0], &d[1]);
            ParseOsdSentence(s, &osd);
            ParseTtmSentence(s, &target);
            ParseVtgSentence(s, &d[0], &d[1]);
            ParseTllSentence(s, &d[0], &d[1], &d[2], &i[0], &c, &text);
            ParseAbkSentence(s, &u, &c, &h[0], &h[1], &h[2]);
            ParseLogSentence(s, &d[0], &d[1], &d[2], &d[3], &d[4]);
        }
    }
}

}  // namespace
