#include "instruments/SentenceFields.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>

namespace {

TEST(SentenceFields, MarkersAndLimits)
{
    const CSentenceFields f("$GPXYZ,1.5, 2 ,,?,abc,-7,x9.5,70000,A*1F\r\n");
    EXPECT_EQ(f.Count(), 10);
    EXPECT_EQ(f.Text(0), "$GPXYZ");
    EXPECT_EQ(f.Double(1), 1.5);
    EXPECT_EQ(f.Int(2), 2);
    EXPECT_EQ(f.Double(3), DBL_MAX);
    EXPECT_EQ(f.Int(4), INT_MAX);  // "?" is a value the sender does not know
    EXPECT_EQ(f.Double(5), DBL_MAX);
    EXPECT_EQ(f.Int(6), -7);
    EXPECT_EQ(f.Double(7), 9.5);   // junk in front of a number is skipped
    EXPECT_EQ(f.Short(8), 32767);  // out of range
    EXPECT_EQ(f.UInt(8), 70000u);
    EXPECT_EQ(f.Char(9), 'A');     // the checksum tail is not part of the last field
    EXPECT_EQ(f.Char(10), 127);
    EXPECT_EQ(f.Int(-1), INT_MAX);
    EXPECT_EQ(f.Int(1000), INT_MAX);

    // More fields than are kept: the last kept field stops at its own comma.
    std::string many = "$GPMNY";
    for (int i = 1; i < 80; ++i)
        many += "," + std::to_string(i);
    const CSentenceFields g(many);
    EXPECT_EQ(g.Count(), CSentenceFields::kMaxFields);
    EXPECT_EQ(g.Text(CSentenceFields::kMaxFields - 1), std::to_string(CSentenceFields::kMaxFields - 1));

    EXPECT_EQ(CSentenceFields("").Count(), 0);
    EXPECT_EQ(CSentenceFields("\r\n").Count(), 0);
    EXPECT_EQ(CSentenceFields("$*00").Count(), 1);
}

}  // namespace
