// The casualty dialogs' rules without widgets: naming on opening, when OK is offered, a new
// position restarting the drift (kept even when the dialog is then cancelled), the predicted
// texts, the list's columns with and without a grid, and the add, edit and delete steps.

#include "tides/CasualtyEditor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Units.h"
#include "geodesy/Datum.h"
#include "geodesy/Grid.h"
#include "geodesy/Spheroid.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// The members are constructed in declaration order before the constructor body runs: the temporary
// directory first, then the environment naming it, then the datums and the list. Keep the
// environment ahead of the list, since constructing a CCasualty reads its saved display settings.
class CasualtyEditorTest : public ::testing::Test {
protected:
    CasualtyEditorTest()
    {
        toGrid.SetSpheroid(&toSpheroid);
        grid.SetGrid(&toGrid);
        grid.SetNtv2FileForTests(drive.path().string() + "/none.gsb");
        // Datum type -1 has geographical positions only, so this datum stands for the case where
        // one is given but has no grid.
        geographicals.SelectDatum(-1, 0, 1);
        for (int i = 0; i < 2; ++i) {
            CasualtyDef c;
            // The reset time of 100 differs from the clock's 5000, so a report time taken from the
            // clock can be told from one left alone.
            c.Reset(100.0);
            list.casualties.push_back(c);
        }
    }
    // The clock captures the fixture and reads now at each call, so a test may move time on after
    // making an editor. The editor refers to the list and an index, so it sees direct changes to
    // the list as well.
    CCasualtyEditor Editor(std::size_t index, CDatum* datum = nullptr)
    {
        return CCasualtyEditor(list, datum, index, true, [this] { return now; });
    }

    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    quorl::test::ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    quorl::test::ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    CSpheroid toSpheroid;
    CGrid toGrid;
    CDatum grid;
    CDatum geographicals;
    CCasualty list;
    double now = 5000.0;
};

TEST_F(CasualtyEditorTest, OpeningNamesAnUnnamedCasualtyAfterItsCaption)
{
    // Index 1 gives the number 2, as captions count from 1. The expected spelling is the one the
    // program shows and must match letter for letter.
    CCasualtyEditor second = Editor(1);
    EXPECT_EQ(second.Caption(), "Casulty 2");
    second.Open();
    EXPECT_EQ(list.casualties[1].name, "Casulty 2");

    list.casualties[0].name = "Liferaft";
    CCasualtyEditor first = Editor(0);
    first.Open();
    EXPECT_EQ(list.casualties[0].name, "Liferaft");
}

TEST_F(CasualtyEditorTest, OkOnlyWithANameAndAPosition)
{
    // Positions are longitude, then latitude, in radians. Only (0, 0) counts as no position; a
    // single zero coordinate is valid.
    struct Case {
        const char* name;
        tagXY position;
        bool ok;
    } cases[] = {
        {"", {-1.0 * kDeg, 50.5 * kDeg}, false},
        {"Dinghy", {0.0, 0.0}, false},
        {"Dinghy", {0.0, 50.5 * kDeg}, true},  // on the meridian is a position
        {"Dinghy", {-1.0 * kDeg, 50.5 * kDeg}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.position.x);
        CCasualtyEditor editor = Editor(0);
        list.casualties[0].name = c.name;
        list.casualties[0].reportedPosition = c.position;
        // Each case reuses casualty 0, so without clearing, a comment stored by one case could
        // satisfy or spoil the check of the next.
        list.casualties[0].comment.clear();
        EXPECT_EQ(editor.IsOkVisible(), c.ok);
        int logged = 0;
        EXPECT_EQ(editor.Accept("seen drifting", [&](const CasualtyLogEntry&) { ++logged; }), c.ok);
        EXPECT_EQ(list.casualties[0].comment, c.ok ? "seen drifting" : "");
        EXPECT_EQ(logged, c.ok ? 1 : 0);
    }
}

TEST_F(CasualtyEditorTest, NewPositionRestartsTheDriftEvenWhenCancelled)
{
    // The reference stays valid because this test changes fields of the casualty but never adds to
    // or removes from the list.
    CasualtyDef& c = list.casualties[0];
    c.reportedPosition = {-1.0 * kDeg, 50.5 * kDeg};
    c.driftTrack.push_back({-1.0 * kDeg, 50.5 * kDeg});
    c.driftTrack.push_back({-0.99 * kDeg, 50.5 * kDeg});
    {
        CCasualtyEditor editor = Editor(0);
        // The same expression yields the same double as the stored latitude, so the setter finds
        // no difference and keeps both track points.
        EXPECT_FALSE(editor.SetLatitude(50.5 * kDeg));  // unchanged: nothing happens
        EXPECT_EQ(c.driftTrack.size(), 2u);
        EXPECT_TRUE(editor.SetLatitude(50.6 * kDeg));
        // The dialog is cancelled here: nothing is rolled back.
    }
    EXPECT_TRUE(c.driftTrack.empty());
    EXPECT_DOUBLE_EQ(c.reportedTime, now);
    EXPECT_DOUBLE_EQ(c.driftTime, now);
    EXPECT_DOUBLE_EQ(c.updateTime, now);
    EXPECT_DOUBLE_EQ(c.reportedPosition.y, 50.6 * kDeg);
    // The prediction starts again from the new report, so it must equal the reported position
    // until the next drift step.
    EXPECT_DOUBLE_EQ(c.predictedPosition.y, 50.6 * kDeg);

    now = 6000.0;
    // The track was just emptied, so a point is put back to show that UpdateTime clears it without
    // any change of position.
    c.driftTrack.push_back({});
    Editor(0).UpdateTime();
    EXPECT_TRUE(c.driftTrack.empty());
    EXPECT_DOUBLE_EQ(c.reportedTime, 6000.0);
}

TEST_F(CasualtyEditorTest, GridPositionRoundTripsThroughTheDatum)
{
    CCasualtyEditor editor = Editor(0, &grid);
    ASSERT_TRUE(editor.HasGrid());
    ASSERT_TRUE(editor.SetLatitude(50.5 * kDeg));
    ASSERT_TRUE(editor.SetLongitude(-1.25 * kDeg));
    const tagXY en = editor.ReportedGridPosition();
    // Going back to (0, 0) makes the grid position a real change, and proves that the coordinates
    // checked below come from the easting and northing.
    list.casualties[0].reportedPosition = {};
    EXPECT_TRUE(editor.SetGridPosition(en.x, en.y));
    // Through the datum and back: within a decimetre.
    EXPECT_NEAR(list.casualties[0].reportedPosition.y / kDeg, 50.5, 1e-6);
    EXPECT_NEAR(list.casualties[0].reportedPosition.x / kDeg, -1.25, 1e-6);

    CCasualtyEditor plain = Editor(0, &geographicals);
    EXPECT_FALSE(plain.HasGrid());
    EXPECT_FALSE(plain.SetGridPosition(en.x, en.y));
    EXPECT_EQ(plain.GridName(), "");
}

TEST_F(CasualtyEditorTest, PredictedTextsShowTheStreamOrNotAvailable)
{
    CasualtyDef& c = list.casualties[0];
    c.predictedPosition = {-1.0 * kDeg, 50.5 * kDeg};
    c.streamRate = 0.5;
    c.streamSet = 87.6;
    c.reportedTime = 3600.0;
    // The update lies 5400 s after the report, which must read as 01:30 below.
    c.updateTime = 3600.0 + 5400.0;
    CCasualtyEditor editor = Editor(0);
    // Tides have not been switched on for this casualty, so even the filled-in stream and position
    // must show as not available.
    const CasualtyPredictionTexts off = editor.PredictionTexts();
    EXPECT_EQ(off.drift, "N/A");
    EXPECT_EQ(off.latitude, "N/A");
    EXPECT_EQ(off.sinceReported, "N/A");

    ASSERT_TRUE(SetSpeedUnit(1));  // knots
    editor.SetUseTides(true);
    const CasualtyPredictionTexts on = editor.PredictionTexts();
    // 0.5 m/s times 1.9438 is 0.97 knots, shown with one decimal as 1.0. The set of 87.6 degrees
    // rounds to 88 and is padded to three digits.
    EXPECT_EQ(on.drift, "1.0");
    EXPECT_EQ(on.set, "088");
    EXPECT_NE(on.sinceReported.find("01:30"), std::string::npos) << on.sinceReported;
    EXPECT_NE(on.latitude, "N/A");
    EXPECT_TRUE(on.easting.empty());  // no datum: no grid texts
}

TEST_F(CasualtyEditorTest, ListColumnsFollowTheDatum)
{
    const std::vector<std::string> geographical{"Name", "Latitude", "Longitude", "Comment"};
    const std::vector<std::string> gridded{"Name", "Latitude", "Longitude", "Easting", "Northing", "Comment"};
    EXPECT_EQ(CCasualtyListEditor(list, &geographicals, [] { return 0.0; }).Columns(), geographical);
    // A missing datum is treated like one without a grid.
    EXPECT_EQ(CCasualtyListEditor(list, nullptr, [] { return 0.0; }).Columns(), geographical);
    CCasualtyListEditor withGrid(list, &grid, [] { return 0.0; });
    EXPECT_EQ(withGrid.Columns(), gridded);
    list.casualties[0].name = "A";
    list.casualties[0].comment = "note";
    list.casualties[0].reportedPosition = {-1.0 * kDeg, 50.5 * kDeg};
    const auto rows = withGrid.Rows();
    // The fixture's two casualties give two rows, the unnamed one included.
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), 6u);
    EXPECT_EQ(rows[0][0], "A");
    EXPECT_EQ(rows[0][5], "note");
    EXPECT_NE(rows[0][3].find('.'), std::string::npos);  // "%.3lf"
    // The point and three decimals make four characters from the point to the end.
    EXPECT_EQ(rows[0][3].size() - rows[0][3].find('.'), 4u);
}

TEST_F(CasualtyEditorTest, AddEditAndDeleteFromTheList)
{
    CCasualtyListEditor editor(list, nullptr, [this] { return now; });
    const std::size_t added = editor.Add();
    EXPECT_EQ(added, 2u);
    // An added casualty is opened without the offer to delete; cancelling removes it anyway
    // through FinishAdd. The empty logger passed to Accept below is never called, as Accept
    // refuses before logging.
    CCasualtyEditor dialog(list, nullptr, added, false, [this] { return now; });
    dialog.Open();
    EXPECT_EQ(list.casualties[added].name, "Casulty 3");
    EXPECT_FALSE(dialog.ShowsDelete());
    // At (0, 0) it cannot be accepted, so the new casualty goes again.
    editor.FinishAdd(added, dialog.Accept("", {}));
    // The dialog object still holds index 2, which no longer exists, so it must not be used from
    // here on.
    EXPECT_EQ(list.casualties.size(), 2u);

    list.casualties[1].name = "Keep";
    editor.FinishEdit(1, false, false);  // cancelled: kept
    EXPECT_EQ(list.casualties.size(), 2u);
    // Removing entry 0 moves the later ones down, so Keep goes from index 1 to 0 and any index
    // held across a removal is stale.
    editor.FinishEdit(0, false, true);  // cancelled by Delete: removed
    ASSERT_EQ(list.casualties.size(), 1u);
    EXPECT_EQ(list.casualties[0].name, "Keep");
    editor.Remove(5);  // outside the list: nothing
    editor.Remove(0);
    EXPECT_TRUE(list.casualties.empty());
    EXPECT_EQ(CCasualtyListEditor::MenuTitle(0), "Casaulty 1");
}

}  // namespace
