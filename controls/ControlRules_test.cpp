// Plain rules of the controls: pane states, the scroll wait cursor, window and grid colours.
#include "controls/PaneStates.h"
#include "controls/PropertyGridSchemes.h"
#include "controls/ScrollWaitCursor.h"
#include "controls/WindowColours.h"

#include <gtest/gtest.h>

TEST(PaneStates, ShowAndToggleFollowTheStateTable)
{
    using A = PaneAction;
    struct Case {
        bool visible, docked, shown;
        A showTrue, showFalse, toggle;
    };
    const Case cases[] = {
        // not visible: show brings it up, hide does nothing
        {false, true, false, A::kShow, A::kNone, A::kShow},
        {false, false, false, A::kShow, A::kNone, A::kShow},
        // docked behind another tab: brought to the front, never hidden by a toggle
        {true, true, false, A::kShow, A::kNone, A::kShow},
        // docked on the screen
        {true, true, true, A::kNone, A::kHide, A::kHide},
        // floating on the screen
        {true, false, true, A::kNone, A::kHide, A::kHide},
        // floating, visible but not shown: left alone by all three
        {true, false, false, A::kNone, A::kNone, A::kNone},
    };
    for (const auto& c : cases) {
        const PaneState s{c.visible, c.docked, c.shown};
        SCOPED_TRACE(testing::Message() << c.visible << c.docked << c.shown);
        EXPECT_EQ(ShowPaneAction(s, true), c.showTrue);
        EXPECT_EQ(ShowPaneAction(s, false), c.showFalse);
        EXPECT_EQ(TogglePaneAction(s), c.toggle);
    }
}

TEST(ScrollWaitCursor, BeginsOnceAndEndsOncePerScrollWhateverTheDragSends)
{
    using C = ScrollWaitCursorLatch::Change;
    ScrollWaitCursorLatch latch;
    EXPECT_EQ(latch.OnScrollCode(kScrollEndCode), C::kNone);  // an end without a beginning
    EXPECT_EQ(latch.OnScrollCode(5), C::kBegin);              // the thumb is taken
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(latch.OnScrollCode(5), C::kNone);  // track codes of the drag
    EXPECT_EQ(latch.OnScrollCode(4), C::kNone);      // thumb position
    EXPECT_TRUE(latch.Active());
    EXPECT_EQ(latch.OnScrollCode(kScrollEndCode), C::kEnd);
    EXPECT_EQ(latch.OnScrollCode(kScrollEndCode), C::kNone);
    EXPECT_FALSE(latch.Active());
    EXPECT_EQ(latch.OnScrollCode(0), C::kBegin);  // a line click is a scroll of its own
    EXPECT_EQ(latch.OnScrollCode(9), C::kNone);   // not a scroll code
    EXPECT_EQ(latch.OnScrollCode(kScrollEndCode), C::kEnd);
}

TEST(WindowColours, DarkByDayDarkerAtDuskAndNight)
{
    struct Case {
        bool night;
        int mode;
        WindowColours expected;
    };
    const Case cases[] = {
        {false, kDisplayModeDay, {0x555555, 0xFFFFFF}},
        {false, kDisplayModeDusk, {0x333333, 0x999999}},
        {false, kDisplayModeNight, {0x1A1A1A, 0x4D4D4D}},
        {true, kDisplayModeDay, {0x000000, 0xC0C0C0}},
        {true, kDisplayModeDusk, {0x000000, 0x737373}},
        {true, kDisplayModeNight, {0x000000, 0x3A3A3A}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColourWindowColours(c.night, c.mode), c.expected) << c.night << c.mode;
}

TEST(PropertyGridSchemes, DayAndNightColoursOfEachScheme)
{
    const auto grey = PropertyGridSchemeColours(1, false);
    ASSERT_TRUE(grey);
    EXPECT_EQ(*grey, (PropertyGridColours{0xD6D6D6, 0, 0x555555, 0xEBEBEB, 0x555555, 0xEBEBEB,
                                          0x555555}));
    const auto greyNight = PropertyGridSchemeColours(1, true);
    ASSERT_TRUE(greyNight);
    EXPECT_EQ(greyNight->background, 0u);
    EXPECT_EQ(greyNight->text, 0xC0C0C0u);
    EXPECT_EQ(greyNight->descriptionText, 0xC0C0C0u);
    EXPECT_EQ(PropertyGridSchemeColours(0, true), PropertyGridSchemeColours(0, false));
    EXPECT_EQ(PropertyGridSchemeColours(3, true)->text, 0x800000u);  // dark blue, BBGGRR
    EXPECT_EQ(PropertyGridSchemeColours(5, true)->text, 0x000080u);  // dark red
    EXPECT_EQ(PropertyGridSchemeColours(7, true)->groupBackground, 0x800000u);
    for (int scheme = 1; scheme < kPropertyGridSchemeCount; ++scheme)
        EXPECT_EQ(PropertyGridSchemeColours(scheme, true)->background, 0u) << scheme;
    EXPECT_FALSE(PropertyGridSchemeColours(8, false));
    EXPECT_FALSE(PropertyGridSchemeColours(-1, true));
}
