/*
 * Checks the chart window's menus without opening a window, by comparing the lines from Describe
 * or looking up single item numbers. The first test changes one chart state step by step, the
 * second runs a table of object menus, and the third applies choices to one divider whose state
 * carries over from step to step. The order of statements in the first and third tests therefore
 * matters.
 */
#include "chartview/ContextMenus.h"

#include <gtest/gtest.h>

#include "chartview/Dividers.h"

using Lines = std::vector<std::string>;

TEST(ContextMenus, ChartMenuFollowsZoomFavouritesAndLists)
{
    ChartMenuStateDef s;
    s.zoomLevel = 0;
    s.sketchPlans = {"1234A", "1234B"};
    // Zoom level 0 drops item 3. Since no centring flag is set, "Centre ON ..." is expected as an
    // empty sub-menu, and item 14 appears although hasFavourites is false.
    EXPECT_EQ(BuildChartMenu(s).Describe(),
              (Lines{"1 Properties", "> Sketch Plans", "100 1234A", "101 1234B", "<", "-", "2 Magnetic Variation", "-",
                     "4 Zoom Out", "-", "> Centre ON ...", "<", "-", "10 Charts Available", "11 Scale IN",
                     "12 Scale OUT", "-", "14 Add to Chart Favourites"}));
    // The other end of the zoom range: "Zoom In" must come back and "Zoom Out" must go.
    s.zoomLevel = 18;
    s.sketchPlans.clear();
    s.vesselPositionValid = s.hasRoutes = true;
    s.hasFavourites = s.chartInFavourites = true;
    const CContextMenu m = BuildChartMenu(s);
    EXPECT_TRUE(m.Has(3));
    EXPECT_FALSE(m.Has(4));
    EXPECT_TRUE(m.Has(5));
    EXPECT_FALSE(m.Has(7));
    EXPECT_TRUE(m.Has(8));
    // The expected spelling is the text the menu really shows, so it has to match letter for
    // letter.
    EXPECT_EQ(m.Find(13)->text, "Chart Favourities");
    EXPECT_EQ(m.Find(15)->text, "Remove Chart from Chart Favourities");
    EXPECT_FALSE(m.Has(14));
    // Any other name switches items 13 to 15 to the folio wording.
    s.favouritesName = "Solent";
    const CContextMenu folio = BuildChartMenu(s);
    EXPECT_EQ(folio.Find(13)->text, "Open Solent Folio");
    EXPECT_EQ(folio.Find(15)->text, "Remove Chart from Solent Folio");
    s.chartInFavourites = false;
    s.hasFavourites = false;
    // The menu is a temporary that lives until the end of the full expression, so the pointer from
    // Find is still valid while its text is compared.
    EXPECT_EQ(BuildChartMenu(s).Find(14)->text, "Add Chart to Solent Folio");
    EXPECT_FALSE(BuildChartMenu(s).Has(13));
}

TEST(ContextMenus, ObjectMenusOfferWhatTheObjectAllows)
{
    struct Case {
        const char* name;
        CContextMenu menu;
        Lines lines;
    };
    // Pairs on either side of a limit are listed where an item depends on a count: three marks
    // offer no "Remove", four do. The two route point cases differ likewise, with two points and
    // three.
    const Case cases[] = {
        {"route point of a two-point route", BuildRoutePointMenu(false, true, 2, false),
         {"1 Properties", "2 [x] Active", "> Attachment", "4 Add/Change", "<", "> Add to Route", "6 By Mouse",
          "7 By Keyboard", "<"}},
        {"route point during man overboard", BuildRoutePointMenu(true, false, 3, true),
         {"1 Properties", "3 Remove", "> Attachment", "4 Add/Change", "5 View", "<", "> Add to Route", "6 By Mouse",
          "7 By Keyboard", "<"}},
        {"boundary of three marks", BuildBoundaryMarkMenu(3), {"1 Properties", "-"}},
        {"boundary of four marks", BuildBoundaryMarkMenu(4), {"1 Properties", "-", "2 Remove"}},
        {"bearing line", BuildBearingLineMenu(true), {"1 Clear", "-", "2 [x] Display as Great Circle"}},
        {"buoy", BuildBuoyMenu("Bembridge"), {"1 Properties", "2 Remove Bembridge"}},
        {"selected AIS target", BuildAisTargetMenu(true, false, true),
         {"2 Deactivate Target", "3 [ ] AIS Display", "5 Log Note"}},
        {"vessel without anchor alarm", BuildVesselMenu(false),
         {"1 Properties", "2 Course to Steer", "-", "> Anchor Alarm", "3 Create", "<", "-", "5 Charts Available"}},
        {"notices", BuildNoticeMenu({{"1234", "2024"}, {"99", "2023"}}, 1), {"1 [ ] 1234/2024", "2 [x] 99/2023"}},
        {"waypoint", BuildWaypointMenu(false, false, false),
         {"1 Properties", "2 [ ] Active", "3 Remove", "> Attachment", "4 Add/Change", "<"}},
    };
    // The case name is printed on failure, as all rows share this one line.
    for (const Case& c : cases) EXPECT_EQ(c.menu.Describe(), c.lines) << c.name;
}

TEST(ContextMenus, DividerMenuTogglesTheDivider)
{
    CDivider d;
    // Selects an end first, so that the later check for kNoEnd proves the choice cleared it.
    d.SetSelectedEnd(1);
    // Also pins the state of a new divider: rings off, a position shown and a sailing method other
    // than 0.
    EXPECT_EQ(BuildDividerMenu(d, false).Describe(),
              (Lines{"1 Clear", "-", "2 Reverse", "-", "3 [ ] Draw Ring", "-", "5 [x] Display Geographical Co-ordinates",
                     "7 [ ] Display As Great Circle"}));
    EXPECT_TRUE(BuildDividerMenu(d, true).Has(6));
    EXPECT_TRUE(ApplyDividerMenuChoice(d, 3));
    EXPECT_TRUE(d.GetRangeRings());
    EXPECT_TRUE(ApplyDividerMenuChoice(d, 5));
    EXPECT_FALSE(d.GetShowPosition(0));
    EXPECT_FALSE(d.GetShowPosition(1));
    // Shows one end only, the mixed state in which the toggle has to clear rather than set.
    d.SetShowPosition(true, 1);
    ApplyDividerMenuChoice(d, 5);  // either end shown: both are cleared
    EXPECT_FALSE(d.GetShowPosition(1));
    EXPECT_FALSE(ApplyDividerMenuChoice(d, 6));
    EXPECT_FALSE(d.GetShowGrid(0));
    EXPECT_TRUE(ApplyDividerMenuChoice(d, 7));
    EXPECT_EQ(d.GetSailingMethod(), 0);
    EXPECT_EQ(d.GetSelectedEnd(), CDivider::kNoEnd);
    // Selects an end again because choice 7 has already cleared the selection; otherwise the check
    // after "Reverse" would pass without testing anything.
    d.SetSelectedEnd(0);
    ApplyDividerMenuChoice(d, 2);
    EXPECT_EQ(d.GetSelectedEnd(), CDivider::kNoEnd);
    EXPECT_FALSE(ApplyDividerMenuChoice(d, 0));  // dismissed
}
