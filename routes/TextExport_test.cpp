// The texts of the databases' text exports: every byte a text holds comes back, the files
// earlier versions wrote read as they did (¶ for CR LF) and their records that a bare line feed
// split over two lines read whole again, and an import says how many records it read and on
// which lines those it could not read begin.
#include "routes/TextExport.h"

#include "routes/Boundary.h"
#include "routes/BoundaryFile.h"
#include "routes/BoundaryList.h"
#include "routes/Route.h"
#include "routes/RouteFile.h"
#include "routes/RouteList.h"
#include "routes/Waypoint.h"
#include "routes/WaypointFile.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using routes::ExportBanner;
using routes::ImportReport;
using routes::ToFileLineEnds;

// What a file of an earlier version holds before its records: the banner and version line.
std::string Head() { return ExportBanner() + "\"1.26.12.1\"\n"; }

}  // namespace

TEST(ExportTexts, EveryByteOfATextComesBack)
{
    const std::vector<std::string> texts = {
        "",
        "plain",
        "a\nb",
        "a\r\nb",
        "a\rb",
        "a\tb",
        "\n\r\n\r\r\n\n",
        "\xAB" "open \xBB close \xB6 pilcrow",
        "\x7F",
        "\x7Fn \x7Fr \x7Fp \x7F" "c \x7F\x7F",
        "ends in CR\r",
        std::string("nul\0inside", 10),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::string quoted = routes::QuoteExportText(text);
        // One line, one closing mark, at its end.
        EXPECT_EQ(quoted.find('\n'), std::string::npos);
        EXPECT_EQ(quoted.find('\r'), std::string::npos);
        EXPECT_EQ(quoted.find('\xBB'), quoted.size() - 1);
        EXPECT_EQ(routes::ExportTextField(quoted.substr(0, quoted.size() - 1), 4095), text);
    }
    // A text of CR LF line breaks only is written as earlier versions wrote it.
    EXPECT_EQ(routes::QuoteExportText("Cowes to\r\nLymington"), "\xAB" "Cowes to\xB6Lymington\xBB");
    // The cut applies to the text, not to its escapes.
    EXPECT_EQ(routes::ExportTextField(routes::QuoteExportText(std::string(300, '\n')), 256), std::string(256, '\n'));
}

TEST(ExportTexts, RecordsEarlierVersionsSplitAtABareLineFeedReadWhole)
{
    const quorl::test::TempDir dir;
    const std::string path = dir.folder() + "old.txt";
    // As an earlier version wrote them: the text's bare line feed as it stood, ¶ for CR LF.
    const std::string waypoints = Head() +
                                  "\xABOne\xBB,\xAB" "first\nsecond\xBB,\xAB\xBB,\xAB" "50 00.0000000N\xBB,\xAB"
                                  "001 00.0000000W\xBB,1,8,00000000,0,0.000\n"
                                  "\xABTwo\xBB,\xAB" "a\xB6" "b\xBB,\xAB\xBB,\xAB" "50 01.0000000N\xBB,\xAB"
                                  "001 00.0000000W\xBB,1,8,00000000,0,0.000\n";
    ASSERT_TRUE(quorl::test::WriteFileBytes(path, ToFileLineEnds(waypoints)));
    CWaypointList w;
    ImportReport report;
    ASSERT_EQ(CWaypointFile().ImportText(path, w, &report), 1);
    ASSERT_EQ(w.GetCount(), 2);
    EXPECT_EQ(w.GetAt(1)->description.str(), "first\nsecond");
    EXPECT_EQ(w.GetAt(2)->description.str(), "a\r\nb");
    EXPECT_EQ(report.read, 2);
    EXPECT_TRUE(report.skippedLines.empty());

    const std::string routeFile = Head() + "1\n\xABPassage\xBB,\xAB" "Leave at HW-2\nWatch the race\xBB,1,1,0,1,0.250,"
                                           "00065280,00000255,3,00000077,2\n"
                                           "\xAB" "A\xBB,\xAB\xBB,\xAB\xBB,\xAB" "50 00.0000000N\xBB,\xAB"
                                           "001 00.0000000W\xBB,1,8,00000000,0,0.000\n"
                                           "\xAB" "B\xBB,\xAB" "x\ny\xBB,\xAB\xBB,\xAB" "50 10.0000000N\xBB,\xAB"
                                           "001 00.0000000W\xBB,1,8,00000000,0,0.000\n";
    ASSERT_TRUE(quorl::test::WriteFileBytes(path, ToFileLineEnds(routeFile)));
    CRouteList r;
    ASSERT_EQ(CRouteFile().ImportText(path, r, &report), 1);
    ASSERT_EQ(r.GetCount(), 1);
    EXPECT_EQ(r.GetAt(1)->description, "Leave at HW-2\nWatch the race");
    ASSERT_EQ(r.GetAt(1)->GetPointCount(), 2);
    EXPECT_EQ(r.GetAt(1)->PlacedWaypoint(2)->description.str(), "x\ny");

    const std::string boundaries = Head() +
                                   "1,\xABSolent\xBB,\xAB" "Keep out\nof the fairway\xBB,1,0,-1,0,1,00065280,00000001\n"
                                   "\xABM1\xBB,\xAB" "a\nb\xBB,\xAB" "50 00.0000000N\xBB,\xAB"
                                   "001 00.0000000W\xBB,0,2,00000000\n";
    ASSERT_TRUE(quorl::test::WriteFileBytes(path, ToFileLineEnds(boundaries)));
    CBoundaryList b;
    ASSERT_EQ(CBoundaryFile().ImportText(path, b, &report), 1);
    ASSERT_EQ(b.GetCount(), 1);
    EXPECT_EQ(b.GetAt(1)->description, "Keep out\nof the fairway");
    ASSERT_EQ(b.GetAt(1)->GetMarkCount(), 1);
    EXPECT_EQ(b.GetAt(1)->GetMark(1)->description.str(), "a\nb");
    EXPECT_TRUE(report.skippedLines.empty());
}

TEST(ExportTexts, AnImportSaysWhereEachRecordItCouldNotReadBegins)
{
    const quorl::test::TempDir dir;
    const std::string path = dir.folder() + "damaged.txt";
    const std::string good = "\xABOne\xBB,\xAB\xBB,\xAB\xBB,\xAB" "50 00.0000000N\xBB,\xAB"
                             "001 00.0000000W\xBB,1,8,00000000,0,0.000\n";
    // Lines 5 and 7 hold waypoints; 6 is cut, 8 and 9 are no record at all.
    ASSERT_TRUE(quorl::test::WriteFileBytes(
        path, ToFileLineEnds(Head() + good + "\xABTwo\xBB,\xAB" "cut\n" + good + "garbage\nmore garbage\n")));
    CWaypointList w;
    ImportReport report;
    ASSERT_EQ(CWaypointFile().ImportText(path, w, &report), 1);
    EXPECT_EQ(report.read, 2);
    EXPECT_EQ(report.skippedLines, (std::vector<int>{6, 8}));

    // A route whose second point is cut: the file imports nothing and says the route's line;
    // the route the count announces beyond the file's end is said as the end of the file.
    const std::string point = "\xAB" "A\xBB,\xAB\xBB,\xAB\xBB,\xAB" "50 00.0000000N\xBB,\xAB"
                              "001 00.0000000W\xBB,1,8,00000000,0,0.000\n";
    const std::string route = "\xABR\xBB,\xAB\xBB,1,1,0,1,0.250,00065280,00000255,3,00000077,2\n";
    ASSERT_TRUE(quorl::test::WriteFileBytes(
        path, ToFileLineEnds(Head() + "3\n" + route + point + point + route + point + "\xAB" "A\xBB,cut\n")));
    CRouteList r;
    EXPECT_EQ(CRouteFile().ImportText(path, r, &report), kFileShort);
    EXPECT_EQ(r.GetCount(), 0);
    EXPECT_EQ(report.read, 1);
    EXPECT_EQ(report.skippedLines, (std::vector<int>{9, 0}));

    // A boundary line that is cut takes its marks with it; a boundary short of a mark keeps the
    // others and is said by its line.
    const std::string mark = "\xABM\xBB,\xAB\xBB,\xAB" "50 00.0000000N\xBB,\xAB" "001 00.0000000W\xBB,0,2,00000000\n";
    ASSERT_TRUE(quorl::test::WriteFileBytes(
        path, ToFileLineEnds(Head() + "2,\xAB" "A\xBB,\xAB" "cut\n" + mark + mark +
                             "2,\xAB" "B\xBB,\xAB\xBB,1,0,-1,0,1,00065280,00000001\n" + mark +
                             "2,\xAB" "C\xBB,\xAB\xBB,1,0,-1,0,1,00065280,00000001\n" + mark + mark)));
    CBoundaryList b;
    ASSERT_EQ(CBoundaryFile().ImportText(path, b, &report), 1);
    ASSERT_EQ(b.GetCount(), 2);
    EXPECT_EQ(b.GetAt(1)->GetMarkCount(), 1);
    EXPECT_EQ(b.GetAt(2)->GetMarkCount(), 2);
    EXPECT_EQ(report.read, 2);
    EXPECT_EQ(report.skippedLines, (std::vector<int>{5, 8}));
}
