/*
 * Checks the built-in areas against known corners and labels, and the settings against files
 * written line by line. Each check builds its own CSeaAreas rather than using the shared instance,
 * because the settings are read in the constructor.
 */
#include "overlays/SeaAreas.h"

#include <cmath>
#include <gtest/gtest.h>

#include "controls/TestSettingsDrive.h"
#include "foundation/ConfigFile.h"

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

struct SeaAreasTest : ::testing::Test, TestSettingsDrive {};

TEST_F(SeaAreasTest, TheThirtyOneAreasAreClosedAndLabelledAtTheirCentres)
{
    const CSeaAreas areas;
    ASSERT_EQ(areas.size(), 31u);
    EXPECT_EQ(areas.front().name, "Viking");
    // Together with the first and last names this pins the table order, on which saved selections
    // depend.
    EXPECT_EQ(areas[22].name, "Irish Sea");
    EXPECT_EQ(areas.back().name, "Southeast Iceland");
    EXPECT_EQ(areas[0].count, 5);
    EXPECT_EQ(areas[22].count, 10);
    // Halfway between 58.5 and 61 degrees north; the longitude below is halfway between 0 and 4
    // east.
    EXPECT_NEAR(areas[0].label.y, (59.0 + 45.0 / 60.0) * kDeg, 1e-12);
    EXPECT_NEAR(areas[0].label.x, 2.0 * kDeg, 1e-12);
    for (const SeaAreaDef& area : areas) {
        // These two stop the test on failure, so the index `count - 1` below stays inside the
        // array of ten.
        ASSERT_GE(area.count, 5) << area.name;
        ASSERT_LE(area.count, 10) << area.name;
        const auto& first = area.corners[0];
        const auto& last = area.corners[static_cast<std::size_t>(area.count) - 1];
        // Exact equality holds because both corners are converted from the same whole minutes by
        // the same arithmetic.
        EXPECT_EQ(first.position.x, last.position.x) << area.name;
        EXPECT_EQ(first.position.y, last.position.y) << area.name;
        EXPECT_EQ(first.edge, 1) << area.name;
        for (int i = 0; i < area.count; ++i) {
            // Trafalgar lies exactly on 35 degrees and Southeast Iceland on 65, hence the small
            // allowance for rounding.
            EXPECT_GT(area.corners[i].position.y, 35.0 * kDeg - 1e-12) << area.name;
            EXPECT_LT(area.corners[i].position.y, 65.0 * kDeg + 1e-12) << area.name;
        }
    }
    // West is negative; a coastline edge is not drawn.
    const SeaAreaDef& cromarty = areas[4];
    EXPECT_NEAR(cromarty.corners[4].position.x, -(4.0 + 34.0 / 60.0) * kDeg, 1e-12);
    EXPECT_EQ(cromarty.corners[3].edge, 1);
    EXPECT_EQ(cromarty.corners[4].edge, 0);
    const SeaAreaDef& iceland = areas[30];
    EXPECT_NEAR(iceland.corners[3].position.y, 65.0 * kDeg, 1e-12);
    EXPECT_NEAR(iceland.corners[3].position.x, -(13.0 + 35.0 / 60.0) * kDeg, 1e-12);
}

TEST_F(SeaAreasTest, SettingsAreReadByPositionWithTheirDefaults)
{
    {
        const CSeaAreas areas;  // no settings file: nothing shown, nothing selected
        EXPECT_FALSE(areas.showAreas);
        EXPECT_FALSE(areas.showNames);
        EXPECT_EQ(areas.selectedArea, -1);
        EXPECT_EQ(areas.Selected(), nullptr);
        EXPECT_EQ(areas.areaColour, 255u);
        EXPECT_EQ(areas.highlightColour, 65280u);
    }
    struct Case {
        std::vector<std::string> lines;
        int selected;
        bool show, names;
        std::uint32_t colour, highlight;
        // Null when Selected must return null.
        const char* selectedName;
    } const cases[] = {
        {{"Selected = 8", "Show = 1", "Names = 1", "Third = 0", "Colour = 16711680", "Highlight = 255"}, 8, true, true,
         0xFF0000, 0xFF, "Fisher"},
        {{"Selected = 31", "Show = 1"}, 31, true, false, 255, 65280, nullptr},  // past the last area
        {{"Selected = -1"}, -1, false, false, 255, 65280, nullptr},
    };
    for (const Case& c : cases) {
        CConfigFile config;
        ASSERT_TRUE(config.OpenForWrite("Sea Areas"));
        // The labels differ from those WriteSettings uses ("Show", not "Show Areas"), which shows
        // that only the place of a line counts. The shorter cases leave out later lines, whose
        // values must then be the defaults.
        for (const std::string& line : c.lines)
            config.WriteString(line + "\n");
        // Closed before the areas are built, since their constructor reads this file.
        ASSERT_TRUE(config.Close());
        const CSeaAreas areas;
        // An index past the end, such as 31, is kept as read; only Selected turns it away.
        EXPECT_EQ(areas.selectedArea, c.selected);
        EXPECT_EQ(areas.showAreas, c.show);
        EXPECT_EQ(areas.showNames, c.names);
        EXPECT_EQ(areas.areaColour, c.colour);
        EXPECT_EQ(areas.highlightColour, c.highlight);
        if (c.selectedName) {
            ASSERT_NE(areas.Selected(), nullptr);
            EXPECT_EQ(areas.Selected()->name, c.selectedName);
        } else {
            EXPECT_EQ(areas.Selected(), nullptr);
        }
    }
}

}  // namespace
