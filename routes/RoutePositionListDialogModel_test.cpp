/*
 * Checks the dialog model against real files in temporary folders, from an empty collection
 * through loading, editing and removal. Each test builds its own folders, collection and model in
 * that order, so the folders are destroyed last. Expected values follow from the small sample
 * lists and from the defaults a list takes when it has no settings file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "routes/RoutePositionListDialogModel.h"
#include "tests/support/TestSupport.h"

using quorl::test::ScopedEnv;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

namespace {

// Member order matters: the drive folder must exist before its path goes into the environment, and
// the data folder before the two file names are built from it.
struct Folders {
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    TempDir data;
    std::string a = data.folder() + "Cable A.csv";
    std::string b = data.folder() + "Pipe B.csv";
    Folders()
    {
        WriteFileBytes(a, "1000,1000,0\n1000,3000,500\n3000,3000,0\n");
        WriteFileBytes(b, "2000,2000,0\n2000,4000,0\n");
    }
};

TEST(RPLDialogModel, EmptyListShowsTheEmptyValuesAndRefusesChanges)
{
    Folders s;
    CRPLList lists;
    RPLDialogModel model(lists);
    EXPECT_EQ(model.Selected(), -1);
    EXPECT_EQ(model.GetFields().portWidth, 1000.0);
    EXPECT_EQ(model.GetFields().corridorColour, 0xFF0000u);
    EXPECT_EQ(model.GetFields().pipelineColour, 0x00FF00u);
    EXPECT_TRUE(model.Rows().empty());
    EXPECT_FALSE(model.SetPortWidth(5));
    EXPECT_FALSE(model.Remove());
}

TEST(RPLDialogModel, LoadSkipsAnExactlyEqualPathAndNamesTheFilesThatFailed)
{
    Folders s;
    CRPLList lists;
    RPLDialogModel model(lists);
    const std::string bad = s.data.folder() + "notes.txt";
    WriteFileBytes(bad, "a,b,c,d\n");
    // Four fields on the first line match no CSV layout, so the text file fails; the repeated path
    // is skipped and not reported.
    EXPECT_EQ(model.Load({s.a, bad, s.a}), std::vector<std::string>{bad});
    EXPECT_EQ(lists.size(), 1u);
    EXPECT_EQ(model.Names(), std::vector<std::string>{"Cable A"});
    EXPECT_EQ(model.Selected(), 0);
    EXPECT_EQ(model.Rows().size(), 6u);
    EXPECT_EQ(model.GetFields().portWidth, 100.0);  // a new list's defaults

    // The same file under a path differing in letter case is another list.
    std::string upper = s.a;
    upper.replace(upper.size() - 3, 3, "CSV");
    // This needs a file system that tells letter case apart, as both names must exist side by
    // side.
    std::filesystem::copy_file(s.a, upper);
    model.Load({upper, s.b});
    EXPECT_EQ(lists.size(), 3u);
}

TEST(RPLDialogModel, FieldsFollowTheSelectedListSoEditsNeverReachAnotherList)
{
    Folders s;
    CRPLList lists;
    RPLDialogModel model(lists);
    model.Load({s.a, s.b});
    ASSERT_TRUE(model.SetPortWidth(250));
    ASSERT_TRUE(model.SetCorridorColour(0x00FFFF));
    EXPECT_EQ(lists[0]->portCorridor, 250.0);
    // The first leg runs north along easting 1000, so port lies west: 1000 - 250 = 750.
    EXPECT_NEAR(lists[0]->at(0).portOut.x, 750, 1e-9);  // corridors recomputed

    model.Select(1);
    EXPECT_EQ(model.GetFields().portWidth, 100.0);
    EXPECT_EQ(model.GetFields().corridorColour, 0x000080u);
    // Writes list 1's own 100 back to it; the 250 set on list 0 must not carry over.
    ASSERT_TRUE(model.SetStbdWidth(model.GetFields().stbdWidth));  // leaving the field unchanged
    EXPECT_EQ(lists[1]->portCorridor, 100.0);
    EXPECT_EQ(lists[0]->portCorridor, 250.0);
    EXPECT_FALSE(model.SetPortWidth(-1));
    EXPECT_FALSE(model.SetPortWidth(std::nan("")));

    // Settings were written: a fresh read of list 0 gets them back.
    CRPL again;
    // Read loads the settings before it parses the points, so the saved width and colour arrive
    // with the list.
    ASSERT_TRUE(again.Read(s.a));
    EXPECT_EQ(again.portCorridor, 250.0);
    EXPECT_EQ(again.corridorPen.colour, 0x00FFFFu);
}

TEST(RPLDialogModel, RemovingSelectsTheListBeforeAndTheLastLeavesNothing)
{
    Folders s;
    CRPLList lists;
    RPLDialogModel model(lists);
    model.Load({s.a, s.b});
    model.Select(1);
    // Index 1 gives way to 0, and removing that last list leaves -1.
    ASSERT_TRUE(model.Remove());
    EXPECT_EQ(model.Selected(), 0);
    EXPECT_EQ(model.Names(), std::vector<std::string>{"Cable A"});
    ASSERT_TRUE(model.Remove());
    EXPECT_EQ(model.Selected(), -1);
    EXPECT_TRUE(model.Rows().empty());
    EXPECT_TRUE(lists.empty());
}

}  // namespace
