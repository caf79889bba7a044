/*
 * Checks the plan list, the fitting of plans and the handling of notes on small charts built in
 * memory. Plan and Note fill in records, and their left edge doubles as a mark by which a test
 * recognises which record ended up in a result. The panels point at local arrays, which must
 * outlive the calls that read them.
 */
#include "libs/duzoduzoz/ChartNotes.h"
#include "libs/duzoduzoz/ChartPlans.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace duzoduzoz;

// The record starts zeroed and strncpy leaves its last byte alone, so the name is terminated even
// when it is cut. Reference repeats the left edge, so one number identifies the plan.
ArcsPlanRecord Plan(const char* name, int left, int right, int top, int bottom)
{
    ArcsPlanRecord plan{};
    std::strncpy(plan.Name, name, sizeof plan.Name - 1);
    plan.Reference = left;
    plan.Left = left;
    plan.Right = right;
    plan.Top = top;
    plan.Bottom = bottom;
    return plan;
}

// The top is fixed at 0, so the height is also the bottom edge. Tests that look only at kind and
// sub-kind can leave the rest to the defaults, which give a drawable 10 x 10 note.
ArcsNoteRecord Note(char kind, char subKind, const char* code = "TS", int left = 0, int width = 10, int height = 10)
{
    ArcsNoteRecord note{};
    note.Left = left;
    note.Right = left + width;
    note.Top = 0;
    note.Bottom = height;
    note.Code[0] = code[0];
    note.Code[1] = code[1];
    note.Kind = kind;
    note.SubKind = subKind;
    return note;
}

TEST(ChartPlans, ListSkipsTheChartItselfAndTrimsNames)
{
    // Two plans in the first panel show that just its first entry is dropped, while "Entrance",
    // also first in its panel, stays.
    ArcsPlanRecord first[] = {Plan(" Whole chart ", 0, 100, 0, 100), Plan("  Harbour  ", 1, 2, 3, 4)};
    ArcsPlanRecord second[] = {Plan("Entrance", 5, 6, 7, 8)};
    ArcsPlanPanel panels[] = {{2, first}, {1, second}};
    CArcsChart chart{};
    chart.PlanPanelCount = 2;
    chart.PlanPanels = panels;
    // Starts with one entry, so the size check below also proves that old content is cleared.
    ArcsPlanArray plans{ARCS_PlanDef{}};
    ASSERT_TRUE(BuildChartPlanList(&chart, plans));
    ASSERT_EQ(plans.size(), 2u);
    EXPECT_EQ(plans[0].Name, "Harbour");
    EXPECT_EQ(plans[0].Bottom, 4);
    EXPECT_EQ(plans[1].Name, "Entrance");
    EXPECT_EQ(plans[1].Reference, 5);

    // A zeroed chart has no plan panels. The list still holds the two plans from before, and the
    // failed call must empty it.
    CArcsChart none{};
    EXPECT_FALSE(BuildChartPlanList(&none, plans));
    EXPECT_TRUE(plans.empty());
    EXPECT_FALSE(BuildChartPlanList(nullptr, plans));
}

TEST(ChartPlans, PlanNumberWithoutAChoiceCountsPlans)
{
    EXPECT_EQ(PlanNumberWithoutChoice({}), 0);
    EXPECT_EQ(PlanNumberWithoutChoice({ARCS_PlanDef{}}), 1);
    EXPECT_EQ(PlanNumberWithoutChoice({ARCS_PlanDef{}, ARCS_PlanDef{}}), -1);
}

TEST(ChartPlans, FitKeepsTheShapeAndNeverEnlargesASmallPlan)
{
    struct Case {
        int w, h, cw, ch, fw, fh;
    };
    // Row three: the full height of 300 would need a width of 400, more than the 200 available, so
    // the height becomes 300 * 200 / 400 = 150. Row four: a height of 200 gives a width of 200 *
    // 100 / 400 = 50, which fits.
    const Case cases[] = {
        {200, 100, 400, 300, 200, 100},  // smaller both ways: own size
        {200, 100, 100, 300, 100, 50},   // narrowed to the width
        {400, 300, 200, 300, 200, 150},
        {100, 400, 300, 200, 50, 200},   // fitted to the height
        {200, 100, 200, 100, 200, 100},
        {0, 100, 400, 300, 0, 0},        // no width: nothing drawn, no division by zero
        {200, 0, 400, 300, 0, 0},
        {-5, 100, 400, 300, 0, 0},
        {200, 100, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const FittedSize size = FitPlanRectangle(c.w, c.h, c.cw, c.ch);
        EXPECT_EQ(size.width, c.fw) << c.w << "x" << c.h << " in " << c.cw << "x" << c.ch;
        EXPECT_EQ(size.height, c.fh) << c.w << "x" << c.h << " in " << c.cw << "x" << c.ch;
    }
}

TEST(ChartNotes, TypeTextComesFromTheFirstMatchingCode)
{
    // Two records share the code "TS", so the result shows that the search stops at the first, and
    // the blanks around its text show the trimming.
    ArcsCodeRecord records[] = {{"TS", " Tidal stream "}, {"TS", "Second"}, {"LG", "Legend"}};
    ARCS_CodesDef codes{3, records};
    EXPECT_EQ(NoteTypeText(Note('T', '5', "TS"), &codes), "Tidal stream");
    EXPECT_EQ(NoteTypeText(Note('L', '1', "LG"), &codes), "Legend");
    EXPECT_EQ(NoteTypeText(Note('X', '1', "ZZ"), &codes), "");
    EXPECT_EQ(NoteTypeText(Note('X', '1', "TS"), nullptr), "");
}

TEST(ChartNotes, TabTitleIsTheFirstPlanOfTheSamePanelWhenThereIsOne)
{
    ArcsPlanRecord first[] = {Plan("  Main panel ", 0, 1, 0, 1)};
    // The second panel exists but has no records, a different case from an index past the last
    // panel.
    ArcsPlanPanel panels[] = {{1, first}, {0, nullptr}};
    CArcsChart chart{};
    chart.PlanPanelCount = 2;
    chart.PlanPanels = panels;
    EXPECT_EQ(NotePanelTitle(chart, 0), "Main panel");
    EXPECT_EQ(NotePanelTitle(chart, 1), "");  // a panel without plans
    EXPECT_EQ(NotePanelTitle(chart, 2), "");  // no plan panel of that index
}

TEST(ChartNotes, PiecedNotesAreTidalNotesOutsideTheFirstThreeSubKinds)
{
    EXPECT_TRUE(IsPiecedNote(Note('T', '5')));
    EXPECT_TRUE(IsPiecedNote(Note('T', '7')));
    EXPECT_FALSE(IsPiecedNote(Note('T', '2')));
    EXPECT_FALSE(IsPiecedNote(Note('L', '5')));
}

TEST(ChartNotes, PiecesGoToTheirSlotsAndStack)
{
    // The notes stand out of slot order, so a piece can reach its slot only by its sub-kind. The
    // last two must be left out: 'T' with sub-kind '2' is not pieced, and 'L' is another kind.
    ArcsNoteRecord notes[] = {Note('T', '4', "TS", 0, 30, 20), Note('T', '5', "TS", 40, 50, 10),
                              Note('T', '6', "TS", 100, 20, 25), Note('T', '7', "TS", 200, 60, 15),
                              Note('T', '2', "TS", 300, 5, 5), Note('L', '8', "LG", 400, 5, 5)};
    const ArcsNotePanel panel{6, notes};
    const NotePieces pieces = CollectNotePieces(panel, notes[1]);
    EXPECT_EQ(pieces.a.Left, 40);
    EXPECT_EQ(pieces.b.Left, 0);
    EXPECT_EQ(pieces.c.Left, 100);
    EXPECT_EQ(pieces.d.Left, 200);
    // A starting point with different x and y would reveal swapped axes or an offset left out.
    const PiecePositions at = LayOutPieces(pieces, 5, 7);
    EXPECT_EQ(at.ax, 5);
    EXPECT_EQ(at.ay, 7);
    EXPECT_EQ(at.bx, 5);
    EXPECT_EQ(at.by, 17);       // under A (10 high)
    EXPECT_EQ(at.cx, 35);       // right of B (30 wide)
    EXPECT_EQ(at.cy, 17);
    EXPECT_EQ(at.dx, 5);
    EXPECT_EQ(at.dy, 17 + 25);  // under the taller of B and C
}

TEST(ChartNotes, SlotDTakesTheFirstOtherNoteOrTheOneOfTheChosenSubKind)
{
    ArcsNoteRecord notes[] = {Note('T', '7', "TS", 10), Note('T', '8', "TS", 20), Note('T', '9', "TS", 30)};
    const ArcsNotePanel panel{3, notes};
    // The chosen note has sub-kind '5', which no note of the panel shares, so the first one keeps
    // slot D.
    EXPECT_EQ(CollectNotePieces(panel, Note('T', '5')).d.Left, 10);
    // Here the third note is chosen, and it replaces the first although it comes later in the
    // panel.
    EXPECT_EQ(CollectNotePieces(panel, notes[2]).d.Left, 30);
    // No 'T5' note was given, so slot A keeps its zero rectangle and has nothing to draw.
    EXPECT_FALSE(CollectNotePieces(panel, Note('T', '5')).a.IsDrawable());
}

}  // namespace
