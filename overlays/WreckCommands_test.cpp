/*
 * Checks the menu items and switches against one wreck and one obstruction that sit in both the
 * loaded and the display list. The tests drive the lists through the toggles or directly, then
 * compare the items computed from them. Each test gets a new fixture, so changes to switches or
 * lists do not carry over to the next one.
 */
#include "overlays/WreckCommands.h"

#include <gtest/gtest.h>

#include "controls/TestSettingsDrive.h"
#include "overlays/Wrecks.h"

namespace {

// The settings drive is a base class, so it is set up before the lists are constructed and
// outlives them.
struct WreckCommands : ::testing::Test, TestSettingsDrive {
    WreckCommands()
    {
        // Only this record gets a category; the other keeps its default and is expected to count
        // as an obstruction.
        wreck.data.SetWreckCategory(1);
        wrecks.title = "Wrecks_2024";
        wrecks.push_back(&wreck);
        wrecks.push_back(&obstruction);
        display.AddResult(&wreck);
        display.AddResult(&obstruction);
    }
    ~WreckCommands() override
    {
        // The lists hold addresses of fixture members, so they are emptied before their own
        // destructors run.
        wrecks.clear();
        display.clear();
    }

    WreckDef wreck, obstruction;
    CWreckList wrecks, display;
};

TEST_F(WreckCommands, MenuTextsFollowTheLists)
{
    // The rows share one fixture and nothing refills the lists, so the emptying row has to stay
    // last.
    struct Case {
        const char* what;
        bool loading, empty;
        const char* file;
        const char* wrecksText;
        bool wrecksEnabled;
        bool labelEnabled;
        bool findEnabled;
    } const cases[] = {
        {"loaded", false, false, "Wrecks_2024", "Display 1 Wrecks", true, true, true},
        {"loading", true, false, "Wrecks_2024", "Loading Wrecks...", false, false, false},
        {"nothing loaded", false, true, "No Wreck Data", "No Wrecks Available", false, false, false},
    };
    for (const Case& c : cases) {
        wrecks.loading = c.loading;
        if (c.empty) {
            wrecks.clear();
            display.ClearResults();
        }
        EXPECT_EQ(WreckFileItem(wrecks).text, c.file) << c.what;
        const WreckMenuItem item = DisplayWrecksItem(wrecks, display);
        EXPECT_EQ(item.text, c.wrecksText) << c.what;
        EXPECT_EQ(item.enabled, c.wrecksEnabled) << c.what;
        EXPECT_EQ(ShowLabelItem(wrecks, display).enabled, c.labelEnabled) << c.what;
        EXPECT_EQ(FindWrecksItem(wrecks).enabled, c.findEnabled) << c.what;
        EXPECT_EQ(SearchWrecksItem(wrecks).enabled, c.findEnabled) << c.what;
    }
}

TEST_F(WreckCommands, SwitchesAndTheirTicks)
{
    EXPECT_EQ(DisplayObstructionsItem(wrecks, display).text, "Display 1 Obstructions");
    // Relies on a new list having showWrecks on, as the fixture does not set it.
    EXPECT_TRUE(DisplayWrecksItem(wrecks, display).checked);
    ToggleShowWrecks(display);
    EXPECT_FALSE(DisplayWrecksItem(wrecks, display).checked);
    ToggleWrecksAndObstructions(display);  // obstructions still on: both go off
    EXPECT_FALSE(display.showWrecks);
    EXPECT_FALSE(display.showObstructions);
    EXPECT_FALSE(ShowLabelItem(wrecks, display).enabled);  // nothing shown
    // Turning both on again also enables the label item, without which its tick below would stay
    // false.
    ToggleWrecksAndObstructions(display);
    EXPECT_TRUE(display.showWrecks && display.showObstructions);

    const bool label = display.label;
    ToggleWreckLabels(display);
    EXPECT_EQ(ShowLabelItem(wrecks, display).checked, !label);
    // A second list reads the settings back, which shows that the toggle stored the value and did
    // not just change `display`.
    CWreckList saved;
    saved.ReadSettings();
    EXPECT_EQ(saved.label, !label);

    ToggleWreckSearchArea(display);
    EXPECT_EQ(ShowSearchAreaItem(wrecks, display).checked, display.showSearchRadius);
}

TEST_F(WreckCommands, SearchNeedsWrecksAndAnObject)
{
    EXPECT_EQ(StartWreckSearch(wrecks, 0, 0, 0, 0), WreckSearchStart::kNoObjects);
    EXPECT_EQ(StartWreckSearch(wrecks, 0, 0, 1, 0), WreckSearchStart::kDialog);
    CWreckList none;
    EXPECT_EQ(StartWreckSearch(none, 3, 0, 0, 0), WreckSearchStart::kNoWrecks);
}

}  // namespace
