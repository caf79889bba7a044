/*
 * Tests the page models and the run of the sheet without any widgets. Lambdas stand in for the
 * mark editor and for the sheet, and a recording sink keeps the message boxes and supplies
 * scripted answers to questions. Most boundaries come from Square, whose default mark names and
 * known corners give the expected texts. Answers have to be scripted before the call that asks for
 * them.
 */
#include "routes/qt/BoundarySheetModel.h"

#include <gtest/gtest.h>

#include "controls/TestSettingsDrive.h"
#include "foundation/DisplayMode.h"
#include "geodesy/Datum.h"
#include "outside/notifex/RecordingSink.h"
#include "routes/BoundaryList.h"
#include "tests/support/TestSupport.h"

namespace {

// Radians in one degree; mark positions are held in radians.
constexpr double kDeg = 0.017453292519943295;

// Builds a boundary with the given number of marks, named BM1, BM2 and so on. Past four the
// corners repeat, so a fifth mark lies on the first.
CBoundary Square(const std::string& name, int marks)
{
    CBoundary b;
    b.name = name;
    const double corners[4][2] = {{50.0, -1.0}, {50.0, -0.5}, {50.5, -0.5}, {50.5, -1.0}};
    for (int i = 0; i < marks; ++i) {
        BoundaryMarkDef m;
        b.MakeDefaultMarkName(m.name);
        // The table lists latitude before longitude, while the position takes longitude as x,
        // hence the swapped indexes.
        m.position = {corners[i % 4][1] * kDeg, corners[i % 4][0] * kDeg};
        b.AddMark(m);
    }
    return b;
}

// GoogleTest builds a new fixture for each test, so recorded boxes and scripted answers do not
// carry over from one test to another.
struct BoundarySheet : ::testing::Test {
    TestSettingsDrive drive;
    notifex::RecordingSink boxes;
};

TEST_F(BoundarySheet, GeneralPageRefusesTheNameOfAnotherBoundary)
{
    CBoundaryList list;
    list.Add(Square("Harbour", 3));
    list.Add(Square("Approach", 3));
    // GetAt counts from 1, so this is Approach, which becomes the starting name in the cases
    // below.
    BoundaryGeneralPageModel page(*list.GetAt(2), &list);
    struct Case {
        const char* typed;
        const char* shown;
        const char* warning;
    };
    const Case cases[] = {
        {"Fairway", "Fairway", nullptr},
        {"Approach", "Approach", nullptr},  // its own name
        {"Harbour", "Approach", "A boundary with this name already exists\nPlease specify a different name."},
        {"", "", "You must specify a boundary name."},
    };
    for (const Case& c : cases) {
        // The boxes pile up over the cases, so each case compares with the count before its own
        // call.
        const std::size_t before = boxes.boxes.size();
        EXPECT_EQ(page.OnNameLeft(c.typed), c.shown);
        if (c.warning) {
            // Has to stop the test on failure, because the next line reads the last box.
            ASSERT_EQ(boxes.boxes.size(), before + 1);
            EXPECT_EQ(boxes.boxes.back().text, c.warning);
        } else {
            EXPECT_EQ(boxes.boxes.size(), before);
        }
    }
}

TEST_F(BoundarySheet, GeneralPageWritesItsFieldsBackAndKeepsAColourOutsideThePalette)
{
    CBoundary b = Square("Harbour", 3);
    b.colour = 0x123456;  // not a palette colour (an imported file)
    // Set so that the check for 0 further down shows that Apply has cleared it.
    b.vesselAlarmRaised = 1;
    BoundaryGeneralPageModel page(b, nullptr);
    page.name = "Outer Harbour";
    page.filled = false;
    page.fillStyle = 2;
    page.alarmOnEntry = false;
    page.logAisTargets = true;
    page.showLabel = true;
    page.Apply(b);
    // No palette entry has been chosen yet, so Apply must write back the colour the page was
    // loaded with.
    EXPECT_EQ(b.colour, 0x123456u);
    EXPECT_EQ(b.name, "Outer Harbour");
    EXPECT_FALSE(b.filled);
    EXPECT_EQ(b.fillStyle, 2);  // kept while not filled, used again when filled
    EXPECT_FALSE(b.alarmOnEntry);
    EXPECT_TRUE(b.logAisTargets);
    EXPECT_TRUE(b.IsLabelShown());
    EXPECT_EQ(b.vesselAlarmRaised, 0);

    page.ChooseColourIndex(3);
    page.Apply(b);
    EXPECT_EQ(b.colour, GetStandardColour(3));
}

// (marks, selection) -> (Properties, Remove)
TEST_F(BoundarySheet, MarkButtonsKeepAtLeastThreeMarks)
{
    struct Case {
        int marks;
        std::vector<int> rows;
        bool properties;
        bool remove;
    };
    // Marks left after removal are 3, 2, 3 and 2 in the first four cases, and Remove needs 3.
    // Properties needs exactly one selected row, whatever the count. The last case selects
    // nothing, so both are off although enough marks exist.
    const Case cases[] = {
        {5, {0, 1}, false, true}, {4, {0, 1}, false, false}, {4, {2}, true, true},
        {3, {0}, true, false},    {5, {}, false, false},
    };
    for (const Case& c : cases) {
        CBoundary b = Square("B", c.marks);
        BoundaryMarksPageModel page(b, false, nullptr, {});
        // Needed even for the empty case, because the constructor has already selected the first
        // row.
        page.Select(c.rows);
        EXPECT_EQ(page.GetButtons().properties, c.properties) << c.marks;
        EXPECT_EQ(page.GetButtons().remove, c.remove) << c.marks;
        EXPECT_EQ(page.ContextMenu()[2].enabled, c.remove);
    }
}

TEST_F(BoundarySheet, MarkPageAddsEditsAndRemovesMarks)
{
    CBoundary b = Square("B", 4);
    bool confirm = true;
    // The editor captures confirm by reference, so the test can switch between cancelling and
    // confirming on the same page. It moves the mark in both cases, which shows that a cancelled
    // Add discards the edited mark.
    BoundaryMarksPageModel page(b, false, nullptr, [&](BoundaryMarkDef& m, const CBoundary&) {
        m.position = {-0.75 * kDeg, 50.25 * kDeg};
        return confirm;
    });
    ASSERT_EQ(page.RowCount(), 4);
    EXPECT_EQ(page.Row(0)[0], "00001");
    EXPECT_EQ(page.Columns()[2], "Latitude");

    confirm = false;
    EXPECT_FALSE(page.Add());
    EXPECT_EQ(b.GetMarkCount(), 4);
    confirm = true;
    EXPECT_TRUE(page.Add());
    EXPECT_EQ(b.GetMarkCount(), 5);
    EXPECT_EQ(b.GetMark(5)->name, "BM5");
    EXPECT_EQ(page.Row(4)[1], "BM5");

    // Rows 0 and 2 are the first and third of five marks. The three left over take the names BM1
    // to BM3, so the last row then reads BM3.
    page.Select({0, 2});
    boxes.Script({notifex::kYes});
    EXPECT_TRUE(page.Remove());
    EXPECT_EQ(boxes.boxes.back().text, "Are you sure you want to remove the selected marks?");
    ASSERT_EQ(b.GetMarkCount(), 3);
    EXPECT_EQ(b.GetMark(1)->name, "BM1");  // renumbered
    EXPECT_EQ(page.Row(2)[1], "BM3");
    // The row before the first removed one would be -1, which is held at 0.
    EXPECT_EQ(page.Selection(), (std::vector<int>{0}));
    // One of three marks is now selected, and removing it would leave 2.
    EXPECT_FALSE(page.GetButtons().remove);
}

TEST_F(BoundarySheet, CsvListingClosesTheRingUnlessItIsClosedAlready)
{
    CBoundary square = Square("Square", 4);
    BoundaryMarksPageModel page(square, false, nullptr, {});
    auto lines = page.CsvLines();
    // Four marks and the repeated first line.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines.front(), lines.back());
    EXPECT_EQ(lines.front(), "BM1, 50.00000000, -1.00000000\n");

    CBoundary closed = Square("Closed", 5);  // the fifth mark lies on the first
    // The name has to match as well as the position, because whole lines are compared; as BM5 the
    // mark would get a sixth line after it.
    closed.GetMark(5)->name = "BM1";
    BoundaryMarksPageModel closedPage(closed, false, nullptr, {});
    EXPECT_EQ(closedPage.CsvLines().size(), 5u);
}

TEST_F(BoundarySheet, CsvListingNameStaysInTheBoundaryFolder)
{
    // Both variables point into the test drive for the length of this test, because the listing is
    // really written to disk below.
    quorl::test::ScopedEnv home("HOME", drive.drive.path().c_str());
    quorl::test::ScopedEnv xdg("XDG_CONFIG_HOME", drive.drive.path().c_str());
    CBoundary b = Square("../../escape", 3);
    BoundaryMarksPageModel page(b, false, nullptr, {});
    const std::string path = page.CsvPath();
    EXPECT_EQ(path.find("../"), std::string::npos);
    EXPECT_NE(path.find("/Boundary/"), std::string::npos);
    EXPECT_TRUE(page.WriteCsvListing());
    EXPECT_EQ(boxes.boxes.back().title, "Boundary File");
    // Only the start of the first line is checked, enough to show that the listing reached the
    // path CsvPath gave.
    EXPECT_EQ(quorl::test::ReadFileBytes(path).substr(0, 5), "BM1, ");
}

TEST_F(BoundarySheet, GridMarksPageShowsEastingsAndNorthings)
{
    CDatum datum;
    CBoundary b = Square("B", 3);
    BoundaryMarksPageModel page(b, true, &datum, {});
    EXPECT_EQ(page.Columns()[2], "Easting");
    // The expected value comes from the same conversion the page uses, so this checks the column,
    // the mark and the three decimals, not the conversion itself.
    const tagXY g = GetGridFromGeog(b.GetMark(1)->position.x, b.GetMark(1)->position.y, &datum);
    char e[64];
    std::snprintf(e, sizeof e, "%.3f", g.x);
    EXPECT_EQ(page.Row(0)[2], e);
}

// (marks after the sheet, answers) -> (result, boundary changed, sheet runs)
TEST_F(BoundarySheet, ConfirmingNeedsThreeMarks)
{
    struct Case {
        int marksAdded;  // by the user on the first run
        std::vector<int> answers;
        int secondRunAdds;
        int result;
        int marks;
        int runs;
    };
    // In turn: three marks pass without a question; two marks and no give cancel; two marks, yes
    // and one more make three on the second run; none, yes, then one mark and no end in cancel
    // after two runs. Where the result is 2 the boundary keeps its 0 marks.
    const Case cases[] = {
        {3, {}, 0, 1, 3, 1},
        {2, {notifex::kNo}, 0, 2, 0, 1},
        {2, {notifex::kYes}, 1, 1, 3, 2},
        {0, {notifex::kYes, notifex::kNo}, 1, 2, 0, 2},
    };
    for (const Case& c : cases) {
        CBoundary b;
        b.name = "New";
        int runs = 0;
        std::vector<int> pages;
        for (int a : c.answers)
            boxes.Script({a});
        const int result = RunBoundarySheet(b, [&](CBoundary& working, int firstPage) {
            pages.push_back(firstPage);
            // The count is compared before it goes up, so the first run sees 0 and later runs use
            // the second number.
            const int add = runs++ == 0 ? c.marksAdded : c.secondRunAdds;
            for (int i = 0; i < add; ++i)
                working.AddMark(BoundaryMarkDef{});
            return 1;
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(b.GetMarkCount(), c.marks);
        EXPECT_EQ(runs, c.runs);
        if (runs > 1) {
            EXPECT_EQ(pages[1], 1);  // again, on the Marks page
        }
    }
}

TEST_F(BoundarySheet, TooFewMarksQuestionNamesTheBoundaryAndCount)
{
    CBoundary b = Square("Harbour", 2);
    // The whole text is compared, so spacing and line break count too.
    EXPECT_EQ(TooFewMarksQuestion(b), "Boundary - \"Harbour\" only consists of 2 mark(s). A Boundary must consist of "
                                      "at least 3 marks.\nDo you want to add the required mark(s)?");
    CBoundary none;
    none.name = "Empty";
    EXPECT_EQ(TooFewMarksQuestion(none), "Boundary -\"Empty\" doesn't contain any marks. A Boundary must consist of "
                                         "at least 3 marks.\nDo you want to add the required mark(s)?");
}

TEST_F(BoundarySheet, CancelLeavesTheBoundaryAsItWas)
{
    CBoundary b = Square("Harbour", 4);
    const int result = RunBoundarySheet(b, [](CBoundary& working, int) {
        working.name = "Changed";
        // Three marks remain, enough for a confirmed sheet, so only the cancel result keeps these
        // changes from being given back.
        working.RemoveMark(1);
        return 2;
    });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(b.name, "Harbour");
    EXPECT_EQ(b.GetMarkCount(), 4);
}

}  // namespace
