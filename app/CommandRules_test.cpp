/*
 * Checks the rules that decide how menu and tool bar commands look and act, without opening a
 * window. The item functions take a command number and a plain state struct and give back an
 * ItemState: enabled, ticked, and a text that is empty when no wording is expected. Other
 * functions work out what follows from pressing a command, either as a returned value or through
 * reference arguments. The tests share no state, but several change one struct step by step, so
 * later expectations there depend on the assignments before them. The last test also writes small
 * files in a temporary folder.
 */
#include "app/CommandRules.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace menurules;

namespace {

// A row for the table in the ViewItems test. The name goes into the failure trace, since a bare
// command number would not tell which row failed.
struct Case {
    const char* name;
    int command;
    ItemState expected;
};

}  // namespace

TEST(CommandRules, InterfaceItemsByProgramMode)
{
    // (mode) -> enabled for the set-up items.
    struct Row {
        int mode;
        bool gps, gyro, autopilot, satellites, aisProperties, comms;
    };
    // Mode 2 takes away the first four items but leaves AIS properties and communications; mode 3
    // takes away all six.
    const Row rows[] = {
        {0, true, true, true, true, true, true},     {1, true, true, true, true, true, true},
        {2, false, false, false, false, true, true}, {3, false, false, false, false, false, false},
        {4, true, true, true, true, true, true},
    };
    for (const Row& r : rows) {
        InterfaceState s;
        s.programMode = r.mode;
        // Communications set-up is disabled without serial ports in any case, so ports are granted
        // here to leave the mode as the sole cause of a difference.
        s.haveSerialPorts = true;
        SCOPED_TRACE(r.mode);
        EXPECT_EQ(InterfaceItem(kGpsSetup, s).enabled, r.gps);
        EXPECT_EQ(InterfaceItem(kGyroSetup, s).enabled, r.gyro);
        EXPECT_EQ(InterfaceItem(kAutopilotSetup, s).enabled, r.autopilot);
        EXPECT_EQ(InterfaceItem(kSatelliteInfo, s).enabled, r.satellites);
        EXPECT_EQ(InterfaceItem(kAisProperties, s).enabled, r.aisProperties);
        EXPECT_EQ(InterfaceItem(kCommsSetup, s).enabled, r.comms);
    }
}

TEST(CommandRules, InterfaceItemsByState)
{
    // Left at its defaults on purpose: the "without" rows rely on a fresh state having no AIS
    // selection, no serial ports and no magnetic model.
    InterfaceState none;
    InterfaceState selected;
    selected.aisTargetSelected = true;
    selected.aisPaneVisible = true;
    selected.haveSerialPorts = true;
    selected.magVarLoaded = true;
    // Copied after the flags above are set, so it differs from `selected` in one field. Losing the
    // pane disables the item, yet the tick stays because aisPaneVisible is still true.
    InterfaceState noPane = selected;
    noPane.aisPaneExists = false;
    const struct {
        const char* name;
        InterfaceState state;
        int command;
        ItemState expected;
    } cases[] = {
        {"AIS target without selection", none, kAisActiveTarget, {false, false, {}}},
        {"AIS target selected and shown", selected, kAisActiveTarget, {true, true, {}}},
        {"AIS target without its pane", noPane, kAisActiveTarget, {false, true, {}}},
        {"large AIS without selection", none, kLargeAisDisplay, {false, false, {}}},
        {"large AIS selected", selected, kLargeAisDisplay, {true, false, {}}},
        {"magnetic variation without model", none, kMagneticVariation, {false, false, {}}},
        {"magnetic variation with model", selected, kMagneticVariation, {true, false, {}}},
        {"comms without ports", none, kCommsSetup, {false, false, {}}},
        {"SMS without ports", none, kSmsSetup, {false, false, {}}},
        {"SMS with ports", selected, kSmsSetup, {true, false, {}}},
        {"echo sounder set-up always", none, kEchoSounderSetup, {true, false, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InterfaceItem(c.command, c.state), c.expected);
    }
}

TEST(CommandRules, AisPaneTogglesChooseThePreferredPaneAndTheSelectionFlag)
{
    // The last argument of each call comes back as openOnSelection, while the command decides
    // preferLarge: the active target item clears it and the large display item sets it.
    const AisPaneFlags start{true, false};
    EXPECT_EQ(AfterAisPaneToggle(kAisActiveTarget, start, true).preferLarge, false);
    EXPECT_EQ(AfterAisPaneToggle(kAisActiveTarget, start, true).openOnSelection, true);
    EXPECT_EQ(AfterAisPaneToggle(kLargeAisDisplay, {false, true}, false).preferLarge, true);
    EXPECT_EQ(AfterAisPaneToggle(kLargeAisDisplay, {false, true}, false).openOnSelection, false);
    // The tool bar's button keeps the preference.
    EXPECT_EQ(AfterAisPaneToggle(kAisPanelButton, {false, false}, true).preferLarge, false);
    EXPECT_EQ(AfterAisPaneToggle(kAisPanelButton, {false, false}, true).openOnSelection, true);
}

TEST(CommandRules, ViewItems)
{
    ViewState s;
    // Slots are addressed by position; the large icons test below relies on slot 4 being logging
    // and slot 9 replay.
    s.toolBarVisible = {true, true, false, true, false, false, false, false, false, true};
    s.largeIcons = true;
    // 2 is the night mode, as DisplayModeOf(kNight) confirms further down, so both the night menu
    // item and the night button must show as ticked.
    s.displayMode = 2;
    s.showGridLines = true;
    // The item's text names the thickness in force, so false gives "Thin Grid Lines" and the item
    // carries no tick.
    s.thickGridLines = false;
    const Case cases[] = {
        {"standard shown", kStandardToolbar, {true, true, {}}},
        {"nav aids hidden", kNavAidsToolbar, {true, false, {}}},
        {"vessel shown", kVesselToolbar, {true, true, {}}},
        {"large icons", kLargeIcons, {true, true, {}}},
        {"night ticked", kNight, {true, true, {}}},
        {"day not ticked", kDay, {true, false, {}}},
        {"night button", kNightButton, {true, true, {}}},
        {"grid shown", kShowGridLines, {true, true, {}}},
        {"thin grid text", kThickGridLines, {true, false, "Thin Grid Lines"}},
        {"status bar", kStatusBar, {true, true, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ViewItem(c.command, s), c.expected);
    }
    // The toolbar flags stay as they were, so the mode alone explains the changes. Mode 3 disables
    // both items, but the vessel bar keeps its tick while the interfacing bar loses the one it
    // shows in mode 2.
    s.programMode = 3;
    EXPECT_EQ(ViewItem(kInterfacingToolbar, s), (ItemState{false, false, {}}));
    EXPECT_EQ(ViewItem(kVesselToolbar, s), (ItemState{false, true, {}}));
    s.programMode = 2;
    EXPECT_EQ(ViewItem(kInterfacingToolbar, s), (ItemState{true, true, {}}));
    s.thickGridLines = true;
    EXPECT_EQ(ViewItem(kThickGridLines, s).text, "Thick Grid Lines");
}

TEST(CommandRules, LargeIconsNeedAVisibleBarOtherThanReplay)
{
    ViewState s;
    s.largeIcons = true;
    // Clears every slot first, so the result does not hang on the default visibility. With replay
    // alone visible the item loses its tick too, although largeIcons is still true.
    s.toolBarVisible.fill(false);
    s.toolBarVisible[9] = true;  // replay
    EXPECT_EQ(ViewItem(kLargeIcons, s), (ItemState{false, false, {}}));
    s.toolBarVisible[4] = true;  // logging
    EXPECT_EQ(ViewItem(kLargeIcons, s), (ItemState{true, true, {}}));
}

TEST(CommandRules, DisplayModesAndGridLines)
{
    EXPECT_EQ(DisplayModeOf(kDay), 0);
    EXPECT_EQ(DisplayModeOf(kTwilightButton), 1);
    EXPECT_EQ(DisplayModeOf(kNight), 2);
    EXPECT_FALSE(DisplayModeOf(kShowGridLines));
    // (shown, thick) -> (shown, thick) after "Thick Grid Lines".
    const struct {
        // With the grid hidden, the command shows it and leaves the thickness alone: (false,
        // false) becomes (true, false). With the grid already shown it flips the thickness: (true,
        // true) becomes (true, false).
        bool shown, thick, shownAfter, thickAfter;
    } rows[] = {{false, true, true, true}, {false, false, true, false}, {true, true, true, false}, {true, false, true, true}};
    for (const auto& r : rows) {
        // ApplyThickGridLines changes its arguments in place, so it gets copies and the constant
        // row keeps the expected values.
        bool shown = r.shown, thick = r.thick;
        ApplyThickGridLines(shown, thick);
        EXPECT_EQ(shown, r.shownAfter);
        EXPECT_EQ(thick, r.thickAfter);
    }
}

TEST(CommandRules, DividerAndBearingLineItems)
{
    // One state is built up through the whole test, so the order of the assignments matters: each
    // check sees everything set above it.
    MeasuringState s;
    s.chartOpen = true;
    s.dividers = 1;
    s.bearingLines = 2;
    EXPECT_TRUE(MeasuringItem(32775, s).enabled);
    EXPECT_TRUE(MeasuringItem(32776, s).enabled);
    EXPECT_FALSE(MeasuringItem(32777, s).enabled);  // a single divider: "Clear Last" serves it
    EXPECT_TRUE(MeasuringItem(32796, s).enabled);
    EXPECT_FALSE(MeasuringItem(32793, s).enabled);  // no vessel position
    s.vesselActiveWithPosition = true;
    EXPECT_TRUE(MeasuringItem(32793, s).enabled);
    EXPECT_FALSE(MeasuringItem(33158, s).enabled);
    // The vessel still has its position, yet 32793 goes off and 33158 comes on: in mode 2 the two
    // swap availability.
    s.programMode = 2;
    EXPECT_FALSE(MeasuringItem(32793, s).enabled);
    EXPECT_TRUE(MeasuringItem(33158, s).enabled);
    s.newDividerToolActive = true;
    EXPECT_FALSE(MeasuringItem(32775, s).enabled);
    s.chartOpen = false;
    EXPECT_FALSE(MeasuringItem(32794, s).enabled);
    // The chart was closed just above, so this also shows that 33081 stays enabled without one and
    // takes its tick from rblGreatCircle.
    s.rblGreatCircle = true;
    EXPECT_EQ(MeasuringItem(33081, s), (ItemState{true, true, {}}));
}

TEST(CommandRules, ChartItemsAndSwitches)
{
    ChartState s;
    EXPECT_EQ(ChartItem(kPlans, s), (ItemState{false, false, {}}));
    EXPECT_EQ(ChartItem(kTemporaryNotices, s).text, "No NMs on this Chart");
    EXPECT_FALSE(ChartItem(kRemoveChartPack, s).enabled);
    // Plans need an item on the chart to be enabled and plansOn to be ticked. Photographs stay
    // disabled because nothing here says the chart has them.
    s.chartOpen = true;
    s.hasPlans = true;
    s.plansOn = true;
    s.hasNotices = true;
    s.catalogueNamesEmpty = false;
    EXPECT_EQ(ChartItem(kPlans, s), (ItemState{true, true, {}}));
    EXPECT_EQ(ChartItem(kPhotographs, s), (ItemState{false, false, {}}));
    EXPECT_EQ(ChartItem(kTemporaryNotices, s), (ItemState{true, false, "Display"}));
    EXPECT_TRUE(ChartItem(kRemoveChartPack, s).enabled);

    // (on, has items) -> (on, boundaries off, redraw)
    EXPECT_EQ(PressChartSwitch(false, false), (SwitchResult{false, false, false}));  // no plans: nothing
    EXPECT_EQ(PressChartSwitch(false, true), (SwitchResult{true, true, true}));
    EXPECT_EQ(PressChartSwitch(true, true), (SwitchResult{false, false, true}));
    // A switch left on for a chart without items drops to off, but asks for no redraw, unlike the
    // ordinary switching off above.
    EXPECT_EQ(PressChartSwitch(true, false), (SwitchResult{false, false, false}));
}

TEST(CommandRules, WebPagesAreHttps)
{
    for (int command : {int(kRadioWarnings), int(kGermanWeather), int(kPlaNotices), int(kPlaRegulations), int(kThamesTides)}) {
        const std::string page = WebPageOf(command);
        // Searching backwards from position 0 can match at the very start or not at all, which
        // makes this a prefix test.
        EXPECT_EQ(page.rfind("https://", 0), 0u) << command;
    }
    EXPECT_TRUE(WebPageOf(kPlans).empty());
}

TEST(CommandRules, TideItems)
{
    TideState s;
    EXPECT_EQ(TideItem(kTideStatus, s), (ItemState{false, false, "No Tidal Data Loaded"}));
    EXPECT_EQ(TideItem(kStandardPorts, s), (ItemState{false, false, {}}));
    EXPECT_FALSE(TideItem(kTideListing, s).enabled);
    // The status item reports the count in its text and stays disabled before and after loading;
    // it is a label, not a command.
    s.portCount = 3;
    s.tidesLoaded = 3;
    s.standardPorts = true;
    // Mode 3 ticks the real-time streams item and leaves the tidal diamonds item enabled but
    // unticked.
    s.streamMode = 3;
    s.threadExists = true;
    s.threadRealTime = true;
    s.clockVisible = true;
    EXPECT_EQ(TideItem(kTideStatus, s), (ItemState{false, false, "3 Tides Loaded"}));
    EXPECT_EQ(TideItem(kStandardPorts, s), (ItemState{true, true, {}}));
    EXPECT_EQ(TideItem(kSecondaryPorts, s), (ItemState{true, false, {}}));
    EXPECT_EQ(TideItem(kRealTimeStreams, s), (ItemState{true, true, {}}));
    EXPECT_EQ(TideItem(kTidalDiamonds, s), (ItemState{true, false, {}}));
    EXPECT_EQ(TideItem(kTidalClock, s), (ItemState{true, true, "Real-Time Tidal Streams"}));
    // The clock's wording follows the thread's real-time flag, so changing that one field switches
    // the text.
    s.threadRealTime = false;
    EXPECT_EQ(TideItem(kTidalClock, s).text, "Simulating Tidal Streams");
}

TEST(CommandRules, StreamModesPauseAndResumeTheThread)
{
    // (mode, now on, thread) -> effect
    const struct {
        int mode;
        bool on, thread;
        // Switching mode 1 or mode 3 off with a thread present gives the same effect. Mode 3
        // switched on is the one row that sets the third flag, and mode 4 sets none even when
        // switched on.
        StreamEffect effect;
    } rows[] = {
        {1, true, true, {true, true, false, true}},   {1, false, true, {false, true, false, true}},
        {2, true, false, {true, false, false, true}}, {3, true, true, {true, false, true, false}},
        {3, false, true, {false, true, false, true}}, {4, true, false, {false, false, false, false}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.mode);
        EXPECT_EQ(AfterStreamMode(r.mode, r.on, r.thread), r.effect);
    }
    EXPECT_EQ(StreamModeOf(kSetAndDrift), 4);
    // A mixed start tells a joint toggle from two separate flips: flipping each would give (false,
    // true), but any visible kind makes the command hide both. From both hidden it shows both.
    bool standard = true, secondary = false;
    TogglePortSymbols(standard, secondary);
    EXPECT_FALSE(standard || secondary);
    TogglePortSymbols(standard, secondary);
    EXPECT_TRUE(standard && secondary);
}

TEST(CommandRules, RecentreButtonsSetAndTheMenuItemFlips)
{
    EXPECT_FALSE(RecentreAfter(kRecentreVessel, true));
    EXPECT_TRUE(RecentreAfter(kRecentreVessel, false));
    // The buttons are tried from the state they already name, where a flip would give the opposite
    // answer.
    EXPECT_TRUE(RecentreAfter(kRecentreOnButton, true));
    EXPECT_FALSE(RecentreAfter(kRecentreOffButton, false));
}

TEST(CommandRules, TenderSourcesStartWithNoneAndEndWithTheNetworkPorts)
{
    EXPECT_EQ(TenderSources({}, 2000, 10110), (std::vector<std::uint32_t>{0, 2000, 10110}));
    // A network port of 0 is still appended, so the list is always three longer than the serial
    // ports passed in and may hold 0 at both ends.
    EXPECT_EQ(TenderSources({1, 4}, 2000, 0), (std::vector<std::uint32_t>{0, 1, 4, 2000, 0}));
}

TEST(CommandRules, GeneralInformationPictures)
{
    const auto first = GeneralInformationPicture(29703, "/opt/q/");
    // Stops the test here if there is no picture, because the next lines dereference the result.
    ASSERT_TRUE(first);
    EXPECT_EQ(first->file, "/opt/q/G1.TIF");
    EXPECT_EQ(first->title, "Beaufort Scale");
    EXPECT_EQ(GeneralInformationPicture(29706, "")->title, "Symbols and Abbreviations");
    // The file number is the command less 29702, so 29710 gives G8. The folder is put in front as
    // it stands and must bring its own final slash.
    EXPECT_EQ(GeneralInformationPicture(29710, "/")->file, "/G8.TIF");
    // The commands just below and just above the range 29703 to 29710 give no picture.
    EXPECT_FALSE(GeneralInformationPicture(29702, "/"));
    EXPECT_FALSE(GeneralInformationPicture(29711, "/"));
}

// Beside the program (the build tree) or in share/quorl of an installation.
TEST(CommandRules, InformationPicturesAreFoundBesideOrInstalled)
{
    quorl::test::TempDir root;
    // The closing slash matters, because file names and "../share/quorl/" are joined on as plain
    // text.
    const std::string bin = (root.path() / "bin").string() + "/";
    const std::string share = (root.path() / "share" / "quorl").string() + "/";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(share);
    EXPECT_EQ(InformationPicturesFolder(bin), bin);  // neither: the program's folder is named
    ASSERT_TRUE(quorl::test::WriteFileBytes(share + "G1.TIF", "II*"));
    // The answer is spelled through the program's folder and not tidied, so it is compared with
    // that spelling rather than with `share`, which names the same place.
    EXPECT_EQ(InformationPicturesFolder(bin), bin + "../share/quorl/");
    // Written last because a picture beside the program wins over the installed one; written
    // earlier, it would hide the installed case. Three bytes are enough, so the search does not
    // need a readable picture.
    ASSERT_TRUE(quorl::test::WriteFileBytes(bin + "G1.TIF", "II*"));
    EXPECT_EQ(InformationPicturesFolder(bin), bin);
}
