/*
 * Checks that drawing settings kept per shape file survive a save and a read, come back within
 * their limits from a damaged settings file, and reach the shapes when the list of shape files is
 * reloaded. The tests share one pattern: write the files on the fixture's own drive, close them,
 * then read through the functions under test.
 */
#include "overlays/ShapeDisplay.h"

#include <gtest/gtest.h>

#include "controls/TestSettingsDrive.h"
#include "foundation/ConfigFile.h"
#include "overlays/Shape.h"
#include "overlays/ShapeTestFiles.h"

namespace {

struct ShapeDisplay : ::testing::Test, TestSettingsDrive {};

TEST_F(ShapeDisplay, SavedSettingsReadBackAndReplaceByPath)
{
    EXPECT_TRUE(ReadShapeDisplaySettings().empty());
    std::vector<ShapeDisplayDef> settings;
    SetShapeDisplay(settings, {"C:\\Charts\\a.shp", false, 0x0000FF, 3, true});
    SetShapeDisplay(settings, {"/data/b.shp", true, 0x00FF00, 1, false});
    // The path of the first call again, so its entry is replaced and two settings remain, not
    // three.
    SetShapeDisplay(settings, {"C:\\Charts\\a.shp", true, 0xFF0000, 2, true});
    ASSERT_EQ(settings.size(), 2u);
    ASSERT_TRUE(SaveShapeDisplaySettings(settings));
    EXPECT_EQ(ReadShapeDisplaySettings(), settings);

    EXPECT_EQ(ShapeDisplayFor(settings, "/data/b.shp").colour, 0x00FF00u);
    const ShapeDisplayDef fresh = ShapeDisplayFor(settings, "/data/c.shp");
    EXPECT_EQ(fresh.path, "/data/c.shp");
    EXPECT_TRUE(fresh.visible);
    EXPECT_EQ(fresh.width, 1);
}

TEST_F(ShapeDisplay, OutOfRangeAndCutShortFilesReadSafely)
{
    CConfigFile config;
    ASSERT_TRUE(config.OpenForWrite("Shape File Display"));
    // Claims three groups, but only one whole group and one without its "Filled" line follow. The
    // reader has to stop at the end of the lines, not trust the count.
    config.WriteInt("Count", 3);
    config.WriteText("Path", "a.shp");
    config.WriteBool("Visible", true);
    // The top byte lies outside a Windows colour, so 0xFF123456 is expected back as 0x123456.
    config.WriteUInt("Colour", 0xFF123456u);
    config.WriteInt("Width", 500);
    config.WriteBool("Filled", false);
    config.WriteText("Path", "b.shp");
    config.WriteBool("Visible", false);
    config.WriteUInt("Colour", 1);
    // The last line of the file. The unfinished second group still counts, with its width raised
    // from -4 to 1, while the third, of which nothing was written, does not: two settings in all.
    config.WriteInt("Width", -4);
    ASSERT_TRUE(config.Close());

    const auto settings = ReadShapeDisplaySettings();
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_EQ(settings[0].colour, 0x123456u);
    EXPECT_EQ(settings[0].width, kMaxShapeLineWidth);
    EXPECT_EQ(settings[1].width, 1);
    EXPECT_FALSE(settings[1].visible);
}

TEST_F(ShapeDisplay, ReloadedShapesTakeTheirFilesSettings)
{
    using shape_test::Part;
    using shape_test::Record;
    const std::string a = drive.folder() + "A.shp", b = drive.folder() + "B.shp";
    ASSERT_TRUE(shape_test::WriteShapeFile(drive.folder() + "A", SHPT_POLYGON,
                                           {Record{SHPT_POLYGON, {Part{{1, 2, 2, 1}, {50, 50, 51, 50}}}}}));
    ASSERT_TRUE(shape_test::WriteShapeFile(drive.folder() + "B", SHPT_ARC, {Record{SHPT_ARC, {Part{{1, 2}, {50, 51}}}}}));
    CConfigFile list;
    ASSERT_TRUE(list.OpenForWrite("Shape Files", "FLS"));
    list.WriteSection("Shape Files", {a, b});
    ASSERT_TRUE(list.Close());
    // Only A gets a group. B has to come out visible, grey and unfilled, which also shows that A's
    // settings do not spill over to the next shape.
    ASSERT_TRUE(SaveShapeDisplaySettings({{a, false, 0x0000FF, 4, true}}));

    CShapeFileList shapes;
    ASSERT_TRUE(shapes.Reload());
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0]->visible, 0);
    EXPECT_EQ(shapes[0]->colour, 0x0000FFu);
    EXPECT_EQ(shapes[0]->lineWidth, 4);
    EXPECT_EQ(shapes[0]->filled, 1);
    EXPECT_EQ(shapes[1]->visible, 1);
    EXPECT_EQ(shapes[1]->colour, 0x808080u);
    EXPECT_EQ(shapes[1]->filled, 0);
}

}  // namespace
