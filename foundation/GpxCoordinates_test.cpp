#include "foundation/GpxCoordinates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The factor positions are read with, a few digits short of the exact one: what a file says
// must come back from it unchanged all the same.
constexpr double kReadDegToRad = 0.017453292519943;

TEST(GpxCoordinates, NineDecimalsWithinRange)
{
    struct Case {
        double radians;
        const char* latitude;
        const char* longitude;
    };
    const Case cases[] = {
        {50.0 * kReadDegToRad, "50.000000000", "50.000000000"},
        {-1.25 * kReadDegToRad, "-1.250000000", "-1.250000000"},
        {179.999999999 * kReadDegToRad, "90.000000000", "179.999999999"},
        {kPi, "90.000000000", "180.000000000"},
        {-kPi, "-90.000000000", "-180.000000000"},
        {kPi / 2, "90.000000000", "90.000000000"},
        {-kPi / 2, "-90.000000000", "-90.000000000"},
        // The rounded factor of earlier versions puts the meridian a little beyond 180.
        {180.0000000000555 * kPi / 180, "90.000000000", "180.000000000"},
        {190.0 * kPi / 180, "90.000000000", "-170.000000000"},
        {-200.0 * kPi / 180, "-90.000000000", "160.000000000"},
        {0.0, "0.000000000", "0.000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radians);
        EXPECT_EQ(FormatGpxLatitude(c.radians), c.latitude);
        EXPECT_EQ(FormatGpxLongitude(c.radians), c.longitude);
    }
}

// Every nine-decimal text of a latitude or longitude, read with the reader's factor and written
// again, is the same text.
TEST(GpxCoordinates, TextReadAndWrittenIsTheSame)
{
    for (const char* text : {"50.000000000", "-0.000000001", "89.999999999", "-179.999999999", "12.345678901",
                             "179.123456789", "-45.500000000", "0.100000000"}) {
        const double radians = std::stod(text) * kReadDegToRad;
        EXPECT_EQ(FormatGpxLongitude(radians), text);
        if (std::abs(std::stod(text)) <= 90)
            EXPECT_EQ(FormatGpxLatitude(radians), text);
    }
}

}  // namespace
