/*
 * Checks the reading of notices: titles, categories, chart prefixes, positions and whole files.
 * Small functions are called straight from tables of cases, while title splitting is reached by
 * writing a two-line file and reading it back, so it is tested together with the line, source and
 * category handling. The last test follows one file from the NTM folder through to its display
 * lines and its points in radians.
 */
#include "charts/NoticeText.h"

#include "charts/CatalogueTestCharts.h"
#include "foundation/DataFolders.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Pi/180 cut to 15 decimals. At 180 degrees the cut amounts to about 5e-14 radians, well inside
// the 1e-12 the position tests allow.
constexpr double kDeg = 0.017453292519943;

// A position as the publishers write it: degrees, 0xF8, minutes, "'", 0xF9, decimals, letter.
std::string Pos(const char* lat, const char* lon)
{
    std::string text = lat;
    text += ", ";
    text += lon;
    // The swap touches each 'o' of the text, not just those after digits: "no longitude" loses
    // both of its letters o to degree bytes and must still be refused as a position.
    for (char& c : text) {
        if (c == 'o') c = kNoticeDegreeByte;
        if (c == '~') c = kNoticeMiddleDotByte;
    }
    return text;
}

TEST(NoticeTitle, SplitsNumberYearTitlesPlaceAndSubject)
{
    // The expected split depends on how many parts " - " gives. Five parts fill both titles, join
    // the middle two as the place and leave the last as subject; three parts leave title2 empty;
    // two give place and subject; one gives the place alone. Without a slash nothing is filled.
    struct Case {
        const char* line;
        const char* number, *year, *title1, *title2, *place, *subject;
        int category;
    };
    const Case cases[] = {
        {"1234/2019 ENGLAND - South Coast - Solent - Hamble - Wreck.", "1234", "2019", "ENGLAND", "South Coast",
         "Solent - Hamble", "Wreck", 2},
        {"77/2020 SCOTLAND - Firth of Forth - Buoyage.", "77", "2020", "SCOTLAND", "", "Firth of Forth", "Buoyage", 1},
        {"5/2021 WALES - Menai Strait.", "5", "2021", "", "", "WALES", "Menai Strait", 0},
        {"12/2022 Notice without dashes.", "12", "2022", "", "", "Notice without dashes", "", 0},
        {"No slash - here - at all", "", "", "", "", "", "", 0},
        {"9/20", "9", "20", "", "", "", "", 0},  // a short line never runs past its end
        {"-/-", "-", "-", "", "", "", "", 0},
    };
    quorl::test::TempDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.folder() + "n.TXT";
        ASSERT_TRUE(quorl::test::WriteFileBytes(path, std::string(c.line) + "\r\nSource: Harbour Master.\r\n"));
        // A new note for each case, so no field of the previous title can make a comparison pass.
        CNTM note;
        ASSERT_TRUE(note.ReadNoticeFileAt(path));
        EXPECT_EQ(note.m_number, c.number) << c.line;
        EXPECT_EQ(note.m_year, c.year) << c.line;
        EXPECT_EQ(note.m_title1, c.title1) << c.line;
        EXPECT_EQ(note.m_title2, c.title2) << c.line;
        EXPECT_EQ(note.m_place, c.place) << c.line;
        EXPECT_EQ(note.m_subject, c.subject) << c.line;
        EXPECT_EQ(note.m_category, c.category) << c.line;
        // The label "Source:" and the final full stop are both gone from the stored source.
        EXPECT_EQ(note.m_source, "Harbour Master");
        // Both lines end in CR LF, and the last line end must not add an empty third line.
        EXPECT_EQ(note.m_lines.size(), 2u);
    }
}

TEST(NoticeCategory, TakesTheFirstRowThatOccurs)
{
    struct Case {
        const char* text;
        int category;
    };
    // The mixed-case and lower-case texts show that letter case does not matter here, although the
    // key words are upper case. Empty text and text without a key word both give 0.
    const Case cases[] = {{"WRECKED FOUL GROUND", 2}, {"BUOYED CHANNEL", 1}, {"light on the route", 7},
                          {"Firing practice area", 3}, {"Data", 4},           {"Marine farm", 13},
                          {"Virtual aids to navigation", 21}, {"", 0},          {"Nothing known", 0}};
    for (const Case& c : cases) EXPECT_EQ(GetNoteCategory(c.text), c.category) << c.text;
}

TEST(NoticeChartKey, StripsOnePrefixWithItsExactCase)
{
    EXPECT_EQ(StripChartPrefix("UK0002"), "0002");
    EXPECT_EQ(StripChartPrefix("AR12"), "12");
    // "GB" is not among the prefixes, so the key comes back whole, as do keys shorter than a
    // prefix.
    EXPECT_EQ(StripChartPrefix("GB12"), "GB12");
    EXPECT_EQ(StripChartPrefix("uk12"), "uk12");
    EXPECT_EQ(StripChartPrefix("SHNL1"), "NL1");  // only one prefix goes
    EXPECT_EQ(StripChartPrefix("U"), "U");
    EXPECT_EQ(StripChartPrefix(""), "");
}

TEST(NoticePosition, ReadsBothHemispheresFromTheLettersAfterTheMinutes)
{
    struct Case {
        std::string text;
        bool ok;
        double lat, lon;
    };
    // Expected values are degrees plus minutes / 60, negative for S and W: 33 degrees 52.10 S is
    // -(33 + 0.868333). A latitude without a longitude fails as a whole, and so does a text with a
    // plain letter o where the degree byte belongs.
    const Case cases[] = {
        {Pos("50o 45'~30N", "001o 20'~50W"), true, 50 + 45.30 / 60, -(1 + 20.50 / 60)},
        {Pos("33o 52'~10S", "151o 12'~80E"), true, -(33 + 52.10 / 60), 151 + 12.80 / 60},
        // A following word holding S or W does not turn the hemisphere.
        {Pos("50o 45'~30N", "001o 20'~50E SEE WEST"), true, 50 + 45.30 / 60, 1 + 20.50 / 60},
        {Pos(" 5o 05'~00N", "179o 59'~99E"), true, 5 + 5.0 / 60, 179 + 59.99 / 60},
        {Pos("50o 45'~30N", "no longitude"), false, 0, 0},
        {"50o 45 30N", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        tagXY p;
        ASSERT_EQ(ParseNoticePosition(c.text, p), c.ok) << c.text;
        // After a refusal the position is not looked at, so these cases promise nothing about its
        // content.
        if (!c.ok) continue;
        EXPECT_NEAR(p.y, c.lat * kDeg, 1e-12) << c.text;
        EXPECT_NEAR(p.x, c.lon * kDeg, 1e-12) << c.text;
    }
}

TEST(NoticeFile, ReadsDisplayLinesAndEveryPositionFromTheNtmFolder)
{
    charttest::PrivateDrive drive;
    // The second position is split after its comma: the first Pos call ends in ", " and substr(2)
    // takes the same two characters off the front of the next line. Joined, the lines read as one
    // ordinary position.
    const std::string text = "4321/2024 ENGLAND - East Coast - Harwich - Wreck.\r\n"
                              "Source: Trinity House.\r\n"
                              "Wreck located in " + Pos("51o 56'~20N", "001o 17'~45E") + ".\r\n" +
                              // A degree sign that is not a position, then one split over two lines.
                              "Bearing 045\xF8 then " + Pos("51o 57'~10N", "") + "\r\n" +
                              Pos("", "001o 18'~00E").substr(2) + ".\r\n";
    ASSERT_TRUE(quorl::test::WriteFileBytes(GetNtmFolder() + "4321.TXT", text));
    CNTM note;
    ASSERT_TRUE(note.ReadNoticeFile("4321"));
    EXPECT_EQ(note.m_number, "4321");
    EXPECT_EQ(note.m_category, 2);
    ASSERT_EQ(note.m_lines.size(), 5u);
    // For display the degree byte 0xF8 becomes 0xB0 and the middle dot becomes a plain point,
    // which stays after the minute sign.
    EXPECT_EQ(note.m_lines[2], "Wreck located in 51\xB0 56'.20N, 001\xB0 17'.45E.");
    // Three degree signs start no point of their own: the bearing's, and the one inside each
    // longitude. What remains is the whole position and the split one.
    ASSERT_EQ(note.m_points.size(), 2u);
    EXPECT_NEAR(note.m_points[0].y, (51 + 56.20 / 60) * kDeg, 1e-12);
    EXPECT_NEAR(note.m_points[0].x, (1 + 17.45 / 60) * kDeg, 1e-12);
    EXPECT_NEAR(note.m_points[1].y, (51 + 57.10 / 60) * kDeg, 1e-12);
    EXPECT_NEAR(note.m_points[1].x, (1 + 18.00 / 60) * kDeg, 1e-12);

    CNTM missing;
    EXPECT_FALSE(missing.ReadNoticeFile("NM2"));
    // A name from the index cannot reach outside the NTM folder.
    ASSERT_TRUE(quorl::test::WriteFileBytes(GetMyChartsFolder() + "secret.TXT", "1/2020 X - Y - Z\r\n"));
    // The file is written first because a refusal would prove nothing if there were no file to
    // find.
    CNTM outside;
    EXPECT_FALSE(outside.ReadNoticeFile("../secret"));
}

}  // namespace
