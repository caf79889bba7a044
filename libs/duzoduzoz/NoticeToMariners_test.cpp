/*
 * Checks the notice functions against small files written to a temporary folder, and the path and
 * heading helpers on plain strings. The first three tests go through ReadNtmText, covering a full
 * notice, a heading without a dash and a missing file; the last two need no files.
 */
#include "libs/duzoduzoz/NoticeToMariners.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace duzoduzoz;

TEST(NoticeToMariners, ReadsHeadingSourceLinesAndPositions)
{
    quorl::test::TempDir dir;
    const std::string path = dir.folder() + "14_00023.TXT";
    // The literals are split after \xF9 because a hex escape takes every hex digit that follows,
    // so "30" would otherwise join it. The reader is expected to turn \xF8 into \xB0 and a blank
    // with \xF9 into a decimal point.
    ASSERT_TRUE(quorl::test::WriteFileBytes(
        path, "23/2014 ENGLAND - South Coast - Solent - Wreck.\r\n"
              "Source: Hydrographic Office.\r\n"
              "\r\n"
              "Wreck at 50\xF8 45' \xF9" "30N, 001\xF8 20' \xF9" "50W.\r\n"));
    NtMDef notice;
    // A value from an earlier notice must not survive the read.
    notice.Number = "stale";
    ASSERT_EQ(ReadNtmText(path, &notice), 1);
    EXPECT_EQ(notice.Number, "23");
    EXPECT_EQ(notice.Year, "2014");
    EXPECT_EQ(notice.Part1, "ENGLAND");
    EXPECT_EQ(notice.Part2, "South Coast");
    EXPECT_EQ(notice.Part3, "Solent");
    EXPECT_EQ(notice.Subject, "Wreck");
    EXPECT_EQ(notice.Source, "Hydrographic Office");
    // The line break that ends the file adds no fifth line.
    ASSERT_EQ(notice.Lines.size(), 4u);
    EXPECT_EQ(notice.Lines[3], "Wreck at 50\xB0 45'.30N, 001\xB0 20'.50W.");
    ASSERT_EQ(notice.Positions.size(), 1u);
    // 50 degrees 45.30 minutes is 50.755 degrees, turned into radians; the west longitude below is
    // negative.
    EXPECT_NEAR(notice.Positions[0].y, (50 + 45.30 / 60) * 0.017453292519943, 1e-9);
    EXPECT_NEAR(notice.Positions[0].x, -(1 + 20.50 / 60) * 0.017453292519943, 1e-9);
    EXPECT_EQ(NtmCaption(notice, 0).rfind("Notice to Mariners :  ", 0), 0u);
    EXPECT_EQ(NtmCaption(notice, -1), "Notice to Mariners");
    EXPECT_EQ(NtmCaption(notice, 1), "Notice to Mariners");  // past the positions
    // Heading and source are skipped by position and the empty third line as a leading blank,
    // which leaves the last line alone.
    EXPECT_EQ(NtmBodyText(notice), "Wreck at 50\xB0 45'.30N, 001\xB0 20'.50W.\r\n");
}

TEST(NoticeToMariners, AHeadingWithoutDashIsAllPart3)
{
    quorl::test::TempDir dir;
    const std::string path = dir.folder() + "n.TXT";
    ASSERT_TRUE(quorl::test::WriteFileBytes(path, "7/2020 Solent buoyage.\n"));
    NtMDef notice;
    ASSERT_EQ(ReadNtmText(path, &notice), 1);
    // With no dash nothing counts as the subject, and the heading's closing full stop is dropped.
    EXPECT_EQ(notice.Subject, "");
    EXPECT_EQ(notice.Part3, "Solent buoyage");
}

TEST(NoticeToMariners, MissingFileEmptiesTheRecord)
{
    NtMDef notice;
    notice.Year = "2014";
    notice.Lines = {"old"};
    EXPECT_EQ(ReadNtmText("/nonexistent/14_00001.TXT", &notice), 0);
    EXPECT_TRUE(notice.Year.empty());
    EXPECT_TRUE(notice.Lines.empty());
    // A null record gives 0 whatever the path.
    EXPECT_EQ(ReadNtmText("/nonexistent", nullptr), 0);
}

TEST(NoticeToMariners, TextPath)
{
    EXPECT_EQ(GetNtmTextPath("/a/", 2014, 23), "/a/TEMP_NM/14_00023.TXT");
    EXPECT_EQ(GetNtmTextPath("/a/", 2000, 12345), "/a/TEMP_NM/00_12345.TXT");
}

TEST(NoticeToMariners, ListRowAreaAndDescription)
{
    struct Case {
        const char* line;
        const char* area;
        const char* description;
    };
    // The third case has only blank pieces before its dashes, so the area stays empty. Full stops
    // remain here, unlike in ReadNtmText's subject.
    const Case cases[] = {
        {"ENGLAND - South Coast - Wreck.", "South Coast", "Wreck."},
        {"No dashes here", "", "No dashes here"},
        {" - - Subject", "", "Subject"},
        {"SCOTLAND - Clyde - Light-buoy moved.\r", "Clyde", "Light-buoy moved."},  // a hyphen in a word stays
    };
    for (const Case& c : cases) {
        const NoticeRowText row = SplitNoticeHeading(c.line);
        EXPECT_EQ(row.area, c.area) << c.line;
        EXPECT_EQ(row.description, c.description) << c.line;
    }
}

}  // namespace
