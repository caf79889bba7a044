/*
 * Compares built sentences with their exact text, then feeds one back through the matching
 * decoder. Expected bodies are written out by hand, while their checksums come from the same
 * routine the builders use, so the comparison tests fields and blanks rather than checksum
 * arithmetic. Angles are given in radians and dated times on the program clock.
 */
#include "instruments/SentenceBuilders.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "foundation/DateTime.h"
#include "foundation/DelimitedText.h"
#include "instruments/SentenceDecoders.h"

namespace {

// One degree in radians, the unit in which the builders take positions.
constexpr double kDeg = 0.017453292519943;

std::string Nmea(std::string body)
{
    AppendNmeaChecksum(body);
    return body;
}

TEST(SentenceBuilders, ExactText)
{
    const double lat = (50 + 45.906 / 60) * kDeg;
    const double lon = -(1 + 17.925 / 60) * kDeg;
    const double t = 8 * 3600 + 5 * 60 + 30.25;
    // 15 March 2024 08:05:30.25 on the program clock.
    const double when = DayOfYearToSeconds(75, 2024, t);

    struct Case {
        std::string built;
        std::string expected;
    };
    const Case cases[] = {
        {BuildVtgSentence(123.45, 6.78, false), "$ZQVTG,123.5,T,,,6.8,N,,\r\n"},
        {BuildVtgSentence(123.45, 6.78, true), Nmea("$ZQVTG,123.5,T,,,6.8,N,,")},
        {BuildGsaSentence(3, 1.5, 0.94, 1.234, false), "$ZQGSA,A,3,,,,,,,,,,,,,1.50,0.94,1.23\r\n"},
        {BuildGllSentence(t, lat, lon, true, 3), Nmea("$GPGLL,5045.906,N,00117.925,W,080530.250,A")},
        {BuildGllSentence(t, lat, lon, false, 3), Nmea("$GPGLL,5045.906,N,00117.925,W,080530.250,V")},
        {BuildGllSentence(t, DBL_MAX, lon, true, 3), ""},
        {BuildGgaSentence(t, lat, lon, 2, 8, 0.94, 12.26, 47.0, 3),
         Nmea("$ZQGGA,080530.250,5045.906,N,00117.925,W,2,8, 0.9, 12.3,M,47.0,M,,")},
        {BuildGgaSentence(t, lat, DBL_MAX, 2, 8, 0.9, 12.2, 47.0, 3), ""},
        {BuildRmcSentence(when, lat, lon, true, 5.26, 270.04, -2.5, 3),
         Nmea("$ZQRMC,080530.250,A, 5045.906,N,00117.925,W,5.3, 270.0, 150324,2.5,W,")},
        {BuildRmcSentence(when, lat, lon, false, 0, 0, 1.0, 3),
         Nmea("$ZQRMC,080530.250,V, 5045.906,N,00117.925,W,0.0, 0.0, 150324,1.0,E,")},
        {BuildZdaSentence(when), Nmea("$GPZDA,080530.25,15,03,2024,00,00")},
        {BuildZdaSentence(DayOfYearToSeconds(366, 2024, 0)), Nmea("$GPZDA,000000.00,31,12,2024,00,00")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.built, c.expected);
}

TEST(SentenceBuilders, BuiltSentencesDecodeBack)
{
    const double lat = -(33 + 51.5 / 60) * kDeg;
    // Both minute values fit in four decimals, so no rounding is lost. A value that needed more
    // could be off by 0.00005 minute, about 1.5e-8 radian, and miss the 1e-9 tolerance.
    const double lon = (151 + 12.75 / 60) * kDeg;
    const std::string gll = BuildGllSentence(3600, lat, lon, true, 4);
    double utc = 0, la = 0, lo = 0;
    // Starts at a value the decoder does not give, so the 1 below must have been written by it.
    int q = -1;
    ASSERT_TRUE(IsNmeaChecksumValid(gll));
    ASSERT_TRUE(ParseGllSentence(gll, &utc, &la, &lo, &q));
    EXPECT_NEAR(la, lat, 1e-9);
    EXPECT_NEAR(lo, lon, 1e-9);
    EXPECT_EQ(utc, 3600);
    EXPECT_EQ(q, 1);
}

}  // namespace
