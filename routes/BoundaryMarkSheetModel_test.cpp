// The boundary mark sheet's rules without widgets: name checks, grid positions and Ok/Cancel.

#include "routes/BoundaryMarkSheetModel.h"

#include <gtest/gtest.h>

#include "geodesy/Datum.h"
#include "geodesy/Grid.h"
#include "geodesy/Spheroid.h"
#include "tests/support/TestSupport.h"

namespace {

// Positions are held in radians, so a value in degrees is multiplied by this before it goes into a
// mark.
constexpr double kDeg = 0.017453292519943295;

class BoundaryMarkSheetModelTest : public ::testing::Test {
protected:
    // Builds a boundary with marks BM1, BM2 and Pier, numbered from 1, all at 1 degree west, 50.5
    // north. The grid datum holds pointers to the fixture's own grid and spheroid, while the other
    // datum serves as the one without a grid.
    BoundaryMarkSheetModelTest()
    {
        toGrid.SetSpheroid(&toSpheroid);
        grid.SetGrid(&toGrid);
        grid.SetNtv2FileForTests(drive.path().string() + "/none.gsb");
        geographicals.SelectDatum(-1, 0, 1);
        boundary.name = "Anchorage";
        for (const char* name : {"BM1", "BM2", "Pier"}) {
            BoundaryMarkDef mark;
            mark.name = name;
            mark.position = {-1.0 * kDeg, 50.5 * kDeg};
            boundary.AddMark(mark);
        }
    }
    quorl::test::TempDir drive;
    // Declared after drive because its initializer reads that directory's path.
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    CSpheroid toSpheroid;
    CGrid toGrid;
    CDatum grid;
    CDatum geographicals;
    CBoundary boundary;
};

// (typed name) -> (check, name kept in the copy).
TEST_F(BoundaryMarkSheetModelTest, NamesMustBeGivenAndUniqueWithinTheBoundary)
{
    using Check = CBoundaryMarkSheetModel::NameCheck;
    // The sheet is opened on BM2, so a refused name puts BM2 back in the copy. Pier belongs to the
    // third mark and is refused, while pier passes because names are compared with regard to case.
    struct Case {
        const char* name;
        Check check;
        const char* kept;
    } cases[] = {
        {"BM2", Check::Ok, "BM2"},  // its own name
        {"Jetty", Check::Ok, "Jetty"},
        {"", Check::Empty, "BM2"},
        {"Pier", Check::Duplicate, "BM2"},
        {"pier", Check::Ok, "pier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each case keeps one case's name out of the next, and the boundary itself
        // stays unchanged.
        CBoundaryMarkSheetModel model(boundary, *boundary.GetMark(2), &grid);
        EXPECT_EQ(model.CheckName(c.name), c.check);
        EXPECT_EQ(model.SetName(c.name), c.check == Check::Ok);
        EXPECT_EQ(model.Copy().name, c.kept);
    }
    EXPECT_EQ(CBoundaryMarkSheetModel::NameMessage(Check::Empty), "You must specify a mark name.");
    EXPECT_EQ(CBoundaryMarkSheetModel::NameMessage(Check::Duplicate),
              "A mark with this name already exists.\nPlease specify a different name.");
}

TEST_F(BoundaryMarkSheetModelTest, EditsReachTheMarkOnlyThroughOk)
{
    // A reference into the boundary, so the checks below see at once whether an edit has reached
    // the real mark.
    BoundaryMarkDef& mark = *boundary.GetMark(1);
    CBoundaryMarkSheetModel model(boundary, mark, &grid);
    EXPECT_EQ(model.Caption(), "Boundary - Anchorage    Mark - BM1");
    model.SetName("Buoy");
    model.Copy().description = "Yellow";
    model.Copy().symbol = 4;
    model.Copy().labelMode = 5;
    const tagXY en = model.Grid();
    // Moving 1000 east of the mark's own grid position must raise its longitude above -1 degree,
    // which shows that the grid edit was turned back into radians.
    ASSERT_TRUE(model.SetGrid(en.x + 1000.0, en.y));
    EXPECT_GT(model.Copy().position.x, -1.0 * kDeg);
    EXPECT_EQ(mark.name, "BM1");  // nothing yet: Cancel leaves the mark
    EXPECT_EQ(mark.description, "");
    model.ApplyTo(mark);
    EXPECT_EQ(mark.name, "Buoy");
    EXPECT_EQ(mark.description, "Yellow");
    EXPECT_EQ(mark.symbol, 4);
    EXPECT_EQ(mark.labelMode, 5);

    CBoundaryMarkSheetModel plain(boundary, mark, &geographicals);
    EXPECT_FALSE(plain.HasGrid());
    EXPECT_FALSE(plain.SetGrid(en.x, en.y));
}

}  // namespace
