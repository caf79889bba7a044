/*
 * Checks the code-to-box rules first as plain values, then once more through Notifex with a
 * recording sink in place of real boxes. The table test covers kind and wording together; the
 * second test covers how the number is taken from a chart, the null chart and the datum warning.
 */
#include "libs/duzoduzoz/ArcsErrors.h"

#include "outside/notifex/RecordingSink.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using duzoduzoz::ArcsErrorBox;
using Kind = duzoduzoz::ArcsErrorBox::Kind;

const std::string kReload = "\nPlease re-load from the original media.";

TEST(ArcsErrors, EveryCodeHasItsTextAndBox)
{
    struct Case {
        int code;
        Kind kind;
        std::string text;
    };
    // The codes below -27 in the list test the box rule apart from the texts: 12 and 11 get a box
    // with no wording, -100 is a warning by its "1", and -300 gets no box because of its "3".
    const Case cases[] = {
        {-238, Kind::Error, "Chart 1234 is corrupt." + kReload},
        {-215, Kind::Error, "Chart 1234 is corrupt." + kReload},
        {-212, Kind::Error, "Chart 1234, does not exist in the chart catalog." + kReload},
        {-218, Kind::Error, "Chart 1234, does not exist in the chart catalog." + kReload},
        {-228, Kind::Error, "Chart index files for 1234 are corrupt." + kReload},
        {-226, Kind::Error, "Chart notes file(s) for 1234, are corrupt." + kReload},
        {-225, Kind::Error, "Chart panel files for 1234, do not exist." + kReload},
        {-223, Kind::Error, "The chart panel files for 1234 are corrupt." + kReload},
        {-221, Kind::Error, "Could not read chart panel files for 1234." + kReload},
        {-216, Kind::Error, "Chart plan catalog not found." + kReload},
        {-211, Kind::Error, "Cannot find chart catalog." + kReload},
        {-213, Kind::Error, "Cannot find chart catalog." + kReload},
        {-210, Kind::Error, "Missing code table file: 1234.\nSome codes will not be expanded."},
        {-27, Kind::Error, "Missing code table file: 1234.\nSome codes will not be expanded."},
        {-1, Kind::None, ""},
        {-10, Kind::None, ""},
        {7, Kind::None, ""},
        {12, Kind::Error, ""},
        {11, Kind::Warning, ""},
        {-100, Kind::Warning, ""},
        {-300, Kind::None, ""},
    };
    for (const Case& c : cases) {
        // The number goes in with blanks on both sides, so each text that names 1234 also proves
        // the trimming.
        const ArcsErrorBox box = duzoduzoz::ArcsErrorBoxFor(c.code, "  1234 ");
        EXPECT_EQ(box.kind, c.kind) << c.code;
        EXPECT_EQ(box.text, c.text) << c.code;
    }
}

TEST(ArcsErrors, ShowsThroughNotifexAndTakesANullChart)
{
    notifex::RecordingSink sink;
    duzoduzoz::CArcsChart chart{};
    // These 8 characters and the terminator fill the 9-byte field exactly.
    std::strcpy(chart.ChartNumber, " 2045   ");
    EXPECT_EQ(ARCSErrorMessage(-212, &chart), 1);
    EXPECT_EQ(ARCSErrorMessage(-211, nullptr), 1);
    EXPECT_EQ(ARCSErrorMessage(-1, nullptr), 1);
    ARCSWGS84ShiftNotValidWarningMessage("  2045 ");
    // Four calls leave three boxes, since -1 shows nothing; the datum warning is therefore at
    // index 2.
    ASSERT_EQ(sink.boxes.size(), 3u);
    EXPECT_EQ(sink.boxes[0].text, "Chart 2045, does not exist in the chart catalog." + kReload);
    EXPECT_EQ(sink.boxes[0].style, notifex::kErrorStyle);
    EXPECT_EQ(sink.boxes[1].text, "Cannot find chart catalog." + kReload);
    EXPECT_EQ(sink.boxes[2].text, "Chart: 2045 cannot be referenced to WGS84 Datum.");
    EXPECT_EQ(sink.boxes[2].style, notifex::kWarningStyle);
}

}  // namespace
