/*
 * Drives the options sheet through its real controls and checks where each change ends up: in the
 * sheet's copy, in the caller's record or in the stored settings. The rule tests call optionsrules
 * directly, with no sheet at all. The sheet tests either build a sheet and work it in place, or
 * call DoProgramOptions, which blocks until the sheet ends; for that a zero timer is queued first,
 * and its lambda finds the sheet as the active modal widget, works it and closes it. Each sheet
 * test makes a TestSettingsDrive before it touches any setting, and settings that a page reads
 * must be set before that page is first shown.
 */
#include "app/ProgramOptionsSheet.h"

#include "app/ProgramOptionsRules.h"
#include "chartview/OnScreenClock.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/AngleSettings.h"
#include "foundation/AngleText.h"
#include "foundation/ConfigFile.h"
#include "foundation/FileReadLimit.h"
#include "foundation/Units.h"
#include "instruments/HeadingReference.h"
#include "outside/notifex/RecordingSink.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>


namespace {

// The values are page indexes, counted from 0 in the order of the titles that
// HasTwelvePagesInTabOrder checks. A page put in between shifts all those after it, so the enum
// and that list must change together.
enum Tab { kConfiguration, kGeneral, kDisplay, kClock, kMove, kZoom, kGeographicals, kUnits, kAlarms, kRanges, kLock, kComPorts };

// Finds a control by its object name on the given page, after bringing that page to the front. The
// page change is part of the effect: it leaves the page shown before, which is when the Lock page
// stores its boxes. A missing name is recorded with EXPECT and gives null, since ASSERT cannot be
// used in a function that returns a value.
template <typename T>
T* Control(CProgramOptionsSheet& sheet, int tab, const char* name)
{
    sheet.SetActivePage(tab);
    // Controls exist only once their page has been made, so the search must come after this. It
    // does nothing on a page made before, so pointers from an earlier call stay valid.
    sheet.Page(tab)->EnsureCreated();
    auto* control = sheet.Page(tab)->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Compares field by field, the tolerance exactly, because a cancelled sheet must leave the very
// same values. An option that is not listed here is not compared, so a new one needs its own line.
bool SameOptions(const ProgramOptionsDef& a, const ProgramOptionsDef& b)
{
    return a.ProgramMode == b.ProgramMode &&
           a.DisplayStatusBar == b.DisplayStatusBar &&
           a.AutoSelectAdjoiningChart == b.AutoSelectAdjoiningChart &&
           a.AllowMultipleWaypoints == b.AllowMultipleWaypoints &&
           a.AllowMultipleBuoys == b.AllowMultipleBuoys &&
           a.AutoResequenceWaypointNames == b.AutoResequenceWaypointNames &&
           a.AutoResequenceRouteWaypointNames == b.AutoResequenceRouteWaypointNames &&
           a.AutoScrollObjects == b.AutoScrollObjects &&
           a.ShowGridLines == b.ShowGridLines &&
           a.ThickGridLines == b.ThickGridLines &&
           a.ShowScaleBar == b.ShowScaleBar &&
           a.WaypointLabelMode == b.WaypointLabelMode &&
           a.TidePointLabelMode == b.TidePointLabelMode &&
           a.TidalDiamondLabelMode == b.TidalDiamondLabelMode &&
           a.CorrectionsLabelMode == b.CorrectionsLabelMode &&
           a.MotesLabelMode == b.MotesLabelMode &&
           a.RouteLabelMode == b.RouteLabelMode &&
           a.BoundaryLabelMode == b.BoundaryLabelMode &&
           a.WindowTabMode == b.WindowTabMode &&
           a.ArrivalRadiusThickness == b.ArrivalRadiusThickness &&
           a.ArrivalRadiusLineStyle == b.ArrivalRadiusLineStyle &&
           a.ArrivalRadiusColour == b.ArrivalRadiusColour &&
           a.EnableCrossTrackAlarm == b.EnableCrossTrackAlarm &&
           a.CrossTrackTolerance == b.CrossTrackTolerance &&
           a.BoundaryAlarmByPredictor == b.BoundaryAlarmByPredictor &&
           a.VesselToCursorComputeMode == b.VesselToCursorComputeMode &&
           a.ActiveWaypointComputeMode == b.ActiveWaypointComputeMode &&
           a.RblComputeMode == b.RblComputeMode &&
           a.DividersRoutesComputeMode == b.DividersRoutesComputeMode &&
           a.DisplayDividerCoords == b.DisplayDividerCoords &&
           a.DisplayPhotographs == b.DisplayPhotographs &&
           a.DisplayPlans == b.DisplayPlans &&
           a.ZoomByPixel == b.ZoomByPixel &&
           a.CheckComPortsAtStart == b.CheckComPortsAtStart &&
           a.IdentifyUsbDevices == b.IdentifyUsbDevices &&
           a.WaypointMoveNoPrompt == b.WaypointMoveNoPrompt &&
           a.RouteMoveNoPrompt == b.RouteMoveNoPrompt &&
           a.BoundaryMoveNoPrompt == b.BoundaryMoveNoPrompt &&
           a.NtmMoveNoPrompt == b.NtmMoveNoPrompt &&
           a.CasualtyMoveNoPrompt == b.CasualtyMoveNoPrompt &&
           a.DisableLeftClick == b.DisableLeftClick &&
           a.DisableRightClick == b.DisableRightClick &&
           a.DisableMouseWheel == b.DisableMouseWheel &&
           a.DisableScrollChart == b.DisableScrollChart;
}

}  // namespace

// The first entry stands for no decimals, so an entry's index is its number of decimals and a list
// of n entries reaches n - 1: 6 entries give 0 to 5, 8 give 0 to 7 and 10 give 0 to 9.
TEST(ProgramOptionsRules, DecimalPlacesFollowTheStyle)
{
    const auto style0 = optionsrules::DecimalPlaceEntries(0);
    ASSERT_EQ(style0.size(), 6u);
    EXPECT_EQ(style0[0], "No Decimal Places");
    EXPECT_EQ(style0[1], "1 Decimal Place");
    EXPECT_EQ(style0[5], "5 Decimal Place");
    EXPECT_EQ(optionsrules::DecimalPlaceEntries(1).size(), 8u);
    EXPECT_EQ(optionsrules::DecimalPlaceEntries(2).size(), 10u);
    EXPECT_EQ(optionsrules::DecimalPlaceEntries(4).size(), 10u);
}

TEST(ProgramOptionsRules, ClockButtonsRangesAndLabelLists)
{
    // Place 9 is at index 7 and not 8, because place 5 has no button: 1 to 4 take indexes 0 to 3,
    // and 6 to 9 take 4 to 7.
    auto buttons = optionsrules::ClockPlaceButtons(true, true, 9);
    EXPECT_TRUE(buttons[7].checked && buttons[7].enabled);
    EXPECT_FALSE(buttons[0].checked);
    // Place 5 is a valid state without a button, so nothing is checked, yet the buttons stay
    // enabled for choosing another place.
    buttons = optionsrules::ClockPlaceButtons(true, true, 5);
    for (const auto& b : buttons) EXPECT_TRUE(b.enabled && !b.checked);
    // With either flag false the buttons are disabled and also unchecked, although place 1 has a
    // button that would otherwise be checked.
    for (const auto& b : optionsrules::ClockPlaceButtons(true, false, 1)) EXPECT_FALSE(b.enabled || b.checked);
    for (const auto& b : optionsrules::ClockPlaceButtons(false, true, 1)) EXPECT_FALSE(b.enabled || b.checked);

    // (mode) -> (cursor group shown, its title, active waypoint group shown)
    const struct {
        int mode;
        bool cursor;
        const char* title;
        bool waypoint;
    } rows[] = {{0, true, "Vessel To Cursor", true},
                {1, true, "Vessel To Cursor", true},
                {2, true, "Base Station to Cursor", false},
                {3, false, "Vessel To Cursor", false},
                {4, true, "Vessel To Cursor", true}};
    // The title is checked for mode 3 as well, where the group is hidden: it keeps the usual
    // wording there, and only mode 2 changes it.
    for (const auto& r : rows) {
        const auto layout = optionsrules::RangesBearingsLayout(r.mode);
        EXPECT_EQ(layout.vesselToCursorShown, r.cursor) << r.mode;
        EXPECT_EQ(layout.vesselToCursorTitle, r.title) << r.mode;
        EXPECT_EQ(layout.activeWaypointShown, r.waypoint) << r.mode;
    }
    // A mode within the list is its own index. One beyond it gives -1, which a QComboBox takes as
    // no selection, so an unknown mode is not shown as some other entry.
    EXPECT_EQ(optionsrules::LabelModeIndex(3), 3);
    EXPECT_EQ(optionsrules::LabelModeIndex(5), -1);
}

TEST(ProgramOptionsSheet, HasTwelvePagesInTabOrder)
{
    TestSettingsDrive drive;
    CProgramOptionsSheet sheet(ProgramOptionsDef{}, nullptr);
    const char* titles[] = {"Configuration", "General", "Display", "Clock", "Move Points", "Zoom", "Geographicals",
                            "Units", "Alarms", "Ranges/Bearings", "Lock", "COM Ports"};
    // ASSERT, so that the loop below does not ask for pages that are not there. The titles are
    // read without showing the sheet.
    ASSERT_EQ(sheet.GetPageCount(), 12);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(sheet.Page(i)->windowTitle(), QString::fromLatin1(titles[i]));
    EXPECT_EQ(sheet.windowTitle(), "Program Options");
}

// The copy pages change nothing on Cancel; with OK the copy carries every change.
TEST(ProgramOptionsSheet, CopyPagesChangeNothingOnCancel)
{
    TestSettingsDrive drive;
    ProgramOptionsDef options;
    options.RouteLabelMode = 6;  // set by another command: no entry shows it
    const ProgramOptionsDef before = options;
    // Runs the same changes twice, first ending with Cancel and then with OK, each time on a fresh
    // record, so the second pass owes nothing to the first.
    for (bool ok : {false, true}) {
        ProgramOptionsDef record = before;
        // Queued before DoProgramOptions because that call does not return until the sheet ends;
        // the timer fires inside the sheet's own event loop. The captured references hold because
        // the call returns within this pass of the loop.
        QTimer::singleShot(0, [&] {
            auto* sheet = qobject_cast<CProgramOptionsSheet*>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            Control<QRadioButton>(*sheet, kConfiguration, "ctl7304")->click();  // AIS Monitor
            Control<QCheckBox>(*sheet, kGeneral, "ctl125")->click();
            auto* waypoints = Control<QComboBox>(*sheet, kDisplay, "ctl482");
            // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by
            // the user, so the signal is sent by hand to stand for that choice.
            waypoints->setCurrentIndex(3);
            emit waypoints->activated(3);
            // Mode 6 has no entry and shows as no selection. Showing the page must not write that
            // -1 back: the copy is expected to hold 6 still, below and after OK.
            EXPECT_EQ(Control<QComboBox>(*sheet, kDisplay, "ctl370")->currentIndex(), -1);
            Control<QCheckBox>(*sheet, kMove, "ctl7362")->click();
            Control<QRadioButton>(*sheet, kZoom, "ctl7110")->click();
            Control<QCheckBox>(*sheet, kUnits, "ctl7394")->click();
            Control<QCheckBox>(*sheet, kAlarms, "ctl494")->click();
            Control<QRadioButton>(*sheet, kRanges, "ctl361")->click();  // EBLs great circle
            Control<QCheckBox>(*sheet, kLock, "ctl7476")->setChecked(true);
            Control<QCheckBox>(*sheet, kComPorts, "ctl7218")->click();  // leaving the Lock page stores it
            // Read while the sheet is still open, so these checks show that the changes are in the
            // copy before OK or Cancel decides about them. A check box's click inverts what it
            // showed, so the expected values depend on the defaults of ProgramOptionsDef: a
            // changed default turns the expectation round.
            const ProgramOptionsDef& copy = sheet->Copy();
            EXPECT_EQ(copy.ProgramMode, kAisMonitorMode);
            EXPECT_FALSE(copy.AllowMultipleWaypoints);
            EXPECT_EQ(copy.WaypointLabelMode, 3);
            EXPECT_EQ(copy.RouteLabelMode, 6);
            EXPECT_TRUE(copy.WaypointMoveNoPrompt);
            EXPECT_FALSE(copy.ZoomByPixel);
            EXPECT_FALSE(copy.ShowScaleBar);
            EXPECT_FALSE(copy.EnableCrossTrackAlarm);
            EXPECT_EQ(copy.RblComputeMode, kGreatCircle);
            EXPECT_TRUE(copy.DisableRightClick);
            EXPECT_FALSE(copy.CheckComPortsAtStart);
            if (ok)
                sheet->accept();
            else
                sheet->reject();
        });
        EXPECT_EQ(DoProgramOptions(&record, nullptr), ok ? 1 : 0);
        if (!ok) {
            // Cancel needs the whole record compared, since any field could have leaked. After OK
            // a few fields are enough, as the copy itself was checked above.
            EXPECT_TRUE(SameOptions(record, before));
        } else {
            EXPECT_EQ(record.ProgramMode, kAisMonitorMode);
            EXPECT_EQ(record.RouteLabelMode, 6);
            EXPECT_TRUE(record.DisableRightClick);
            EXPECT_FALSE(record.CheckComPortsAtStart);
        }
    }
}

// Geographicals, units and the clock act at once and keep their changes after Cancel.
TEST(ProgramOptionsSheet, ImmediatePagesKeepTheirChangesAfterCancel)
{
    TestSettingsDrive drive;
    // The starting values differ from those chosen below, where KPH is stored as 2 and Magnetic as
    // 1, so the checks at the end cannot pass on a value that was there already.
    ASSERT_TRUE(SetSpeedUnit(1));
    SetHeadingType(0);
    COnScreenClock clock;
    clock.m_show = true;
    clock.m_origin = 1;
    ProgramOptionsDef record;
    const ProgramOptionsDef before = record;
    QTimer::singleShot(0, [&] {
        auto* sheet = qobject_cast<CProgramOptionsSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        Control<QRadioButton>(*sheet, kGeographicals, "ctl32060")->click();  // DDD.DDDDDDDD Q
        Control<QRadioButton>(*sheet, kGeographicals, "ctl32230")->click();  // South
        Control<QRadioButton>(*sheet, kUnits, "ctl392")->click();            // KPH
        Control<QRadioButton>(*sheet, kUnits, "ctl135")->click();            // Magnetic
        // Qt makes radio buttons with the same parent exclude one another unless they are grouped.
        // Speed and heading share this page, so this checks that choosing Magnetic has not cleared
        // KPH.
        EXPECT_TRUE(Control<QRadioButton>(*sheet, kUnits, "ctl392")->isChecked());
        EXPECT_FALSE(Control<QRadioButton>(*sheet, kUnits, "ctl391")->isChecked());
        Control<QRadioButton>(*sheet, kClock, "place9")->click();
        sheet->reject();
    });
    EXPECT_EQ(DoProgramOptions(&record, &clock), 0);
    EXPECT_TRUE(SameOptions(record, before));
    EXPECT_EQ(GetGeographicalsPreference(), 2);
    EXPECT_EQ(GetDefaultLatHemisphere(), 'S');
    EXPECT_EQ(GetSpeedUnit(), 2);
    EXPECT_EQ(GetHeadingType(), 1);
    EXPECT_EQ(clock.m_origin, 9);
    // A second clock, made after the close, starts with place 9 too, so the choice was stored and
    // not just set in the clock passed to the sheet.
    COnScreenClock reread;
    EXPECT_EQ(reread.m_origin, 9);
    // Leaves the heading type at 0, as this test set it at its start, and not at Magnetic.
    SetHeadingType(0);
}

// A folder where a settings file of the Units or Geographicals page goes: the sheet's close
// says, in one box, which settings could not be saved, every time the sheet is closed.
TEST(ProgramOptionsSheet, SettingsThatCannotBeSavedAreSaidInOneBoxEveryTime)
{
    const struct {
        const char* file;
        int tab;
        const char* control;
        const char* said;
    } rows[] = {
        {"Speed Units", kUnits, "ctl392", "speed unit"},
        {"Distance Units", kUnits, "ctl216", "distance unit"},
        {"Geographicals Settings", kGeographicals, "ctl32060", "geographical format"},
        {"Geographicals Settings", kGeographicals, "ctl32230", "default quadrant"},
        {"Geographicals Settings", kGeographicals, "ctl32270", "default quadrant"},
        {"Geographicals Settings", kGeographicals, "ctl7153", "decimal places"},
    };
    // Each row gets its own drive, so a folder made for one row does not block the file of
    // another.
    for (const auto& r : rows) {
        TestSettingsDrive drive;
        // A folder under the file's own name makes the save fail whatever rights the test runs
        // with. It must be there before the sheet opens.
        std::filesystem::create_directories(CConfigFile().MakeFilePath(r.file));
        notifex::RecordingSink boxes;
        ReadRefusalsHere refusals;
        // The first close is OK and the second Cancel. The sink outlives both, so the count must
        // go from 1 to 2: one box at each close, and no silence the second time because the
        // failure was told before.
        for (int close = 0; close < 2; ++close) {
            QTimer::singleShot(0, [&] {
                auto* sheet = qobject_cast<CProgramOptionsSheet*>(QApplication::activeModalWidget());
                ASSERT_NE(sheet, nullptr);
                if (std::string(r.control) == "ctl7153") {
                    auto* decimals = Control<QComboBox>(*sheet, r.tab, r.control);
                    decimals->setCurrentIndex(1);
                    emit decimals->activated(1);
                } else {
                    Control<QRadioButton>(*sheet, r.tab, r.control)->click();
                }
                if (close == 0) sheet->accept(); else sheet->reject();
            });
            ProgramOptionsDef record;
            DoProgramOptions(&record, nullptr);
            // ASSERT, because back() below needs at least one box.
            ASSERT_EQ(boxes.boxes.size(), static_cast<size_t>(close + 1)) << r.control;
            EXPECT_NE(boxes.boxes.back().text.find(r.said), std::string::npos) << boxes.boxes.back().text;
            // With the file and the reason.
            EXPECT_NE(boxes.boxes.back().text.find("\"" + CConfigFile().MakeFilePath(r.file) +
                                                   "\": a folder stands where the file goes."),
                      std::string::npos)
                << boxes.boxes.back().text;
        }
        EXPECT_TRUE(refusals.Take().empty()) << r.control;
    }
}

// Style 2 offers 0 to 9 decimals, so the stored 8 is selected at index 8. The style clicked next
// offers 0 to 5, where 8 has no entry: the box shows no selection, and the stored 8 stays until
// the user picks another number.
TEST(ProgramOptionsSheet, DecimalsBeyondANewStyleShowNoSelectionAndStayStored)
{
    TestSettingsDrive drive;
    // Both settings are written before the sheet is made, because the page fills its controls from
    // them when it is first shown.
    ASSERT_TRUE(SetGeographicalsPreference(2));
    ASSERT_TRUE(SetDecimalsForType(ANGLE_LATITUDE, 8));
    CProgramOptionsSheet sheet(ProgramOptionsDef{}, nullptr);
    sheet.show();
    auto* decimals = Control<QComboBox>(sheet, kGeographicals, "ctl7153");
    EXPECT_EQ(decimals->currentIndex(), 8);
    Control<QRadioButton>(sheet, kGeographicals, "ctl32066")->click();
    // The same combo box is refilled and not replaced, so the pointer taken before the click still
    // serves.
    EXPECT_EQ(decimals->count(), 6);
    EXPECT_EQ(decimals->currentIndex(), -1);
    // Refilling the list and clearing the selection must not be taken for a user's choice, or
    // changing the style would overwrite the stored number.
    EXPECT_EQ(GetDecimalsForType(ANGLE_LATITUDE), 8);
    decimals->setCurrentIndex(2);
    emit decimals->activated(2);
    EXPECT_EQ(GetDecimalsForType(ANGLE_LATITUDE), 2);
    sheet.reject();
}

// The two sheets differ in order only. In the first, AIS Monitor is chosen before the Move Points
// page is made, so the box is there. In the second, the page is made first and the box stays
// hidden after the same choice, as the controls are not made again. isHidden is asked because it
// tells the control's own state, whatever page is in front.
TEST(ProgramOptionsSheet, CasualtyBoxFollowsTheModeWhenTheMovePageIsFirstShown)
{
    TestSettingsDrive drive;
    {
        CProgramOptionsSheet sheet(ProgramOptionsDef{}, nullptr);
        sheet.show();
        Control<QRadioButton>(sheet, kConfiguration, "ctl7304")->click();
        EXPECT_FALSE(Control<QCheckBox>(sheet, kMove, "ctl7420")->isHidden());
        sheet.reject();
    }
    {
        CProgramOptionsSheet sheet(ProgramOptionsDef{}, nullptr);
        sheet.show();
        EXPECT_TRUE(Control<QCheckBox>(sheet, kMove, "ctl7420")->isHidden());
        Control<QRadioButton>(sheet, kConfiguration, "ctl7304")->click();
        EXPECT_TRUE(Control<QCheckBox>(sheet, kMove, "ctl7420")->isHidden());
        // The Ranges/Bearings page follows the mode in force when the sheet opened.
        auto groups = (sheet.SetActivePage(kRanges), sheet.Page(kRanges)->findChildren<QGroupBox*>());
        // ASSERT guards the indexes below, which follow the order in which the page makes its
        // groups.
        ASSERT_EQ(groups.size(), 4);
        EXPECT_EQ(groups[0]->title(), "Vessel To Cursor");
        EXPECT_FALSE(groups[2]->isHidden());
        sheet.reject();
    }
}

// With the alarm off the field is read-only, so its value can still be seen, while its label is
// disabled. Switching the alarm on unlocks the field at once, and the stored 1.5 must come through
// unchanged.
TEST(ProgramOptionsSheet, ToleranceFieldIsReadOnlyWhileTheAlarmIsOff)
{
    TestSettingsDrive drive;
    ProgramOptionsDef options;
    options.EnableCrossTrackAlarm = false;
    options.CrossTrackTolerance = 1.5;
    CProgramOptionsSheet sheet(options, nullptr);
    sheet.show();
    auto* field = Control<QLineEdit>(sheet, kAlarms, "ctl493");
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_FALSE(Control<QLabel>(sheet, kAlarms, "ctl455")->isEnabled());
    Control<QCheckBox>(sheet, kAlarms, "ctl494")->click();
    EXPECT_FALSE(field->isReadOnly());
    EXPECT_EQ(sheet.Copy().CrossTrackTolerance, 1.5);
    sheet.reject();
}

// With a null clock the page can still be opened and its controls are made, but both the check box
// and the place buttons are disabled, so no click can reach a clock that is not there.
TEST(ProgramOptionsSheet, WithoutAClockTheClockPageIsInactive)
{
    TestSettingsDrive drive;
    CProgramOptionsSheet sheet(ProgramOptionsDef{}, nullptr);
    sheet.show();
    EXPECT_FALSE(Control<QCheckBox>(sheet, kClock, "ctl7472")->isEnabled());
    EXPECT_FALSE(Control<QRadioButton>(sheet, kClock, "place1")->isEnabled());
    sheet.reject();
}
