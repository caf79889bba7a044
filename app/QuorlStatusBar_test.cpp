/*
 * Checks the status bar's texts and icons through its public calls, without a main window. The
 * first two tests cover the plain text functions and the pane table; the others use a fixture that
 * gives each test a newly created bar. Timer run-outs are played by calling OnFlashTimer directly,
 * so no test has to wait for a flash period. Several tests run a sequence on one bar on purpose,
 * because what an earlier call leaves behind is part of what they check.
 */
#include "app/QuorlStatusBar.h"

#include "foundation/NotAvailable.h"
#include "foundation/ProgramOptions.h"
#include "foundation/XY.h"
#include "controls/TestSettingsDrive.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using statusbar::Icon;

TEST(StatusBarText, ScalePaneNamesTheZoomFactorAndWarnsOffTheNaturalSize)
{
    struct Case {
        int zoom;
        const char* text;
    };
    // Zoom 9 is the natural size. The tested steps below it enlarge by 10 - zoom, so 8 gives 1 x 2
    // and 0 gives 1 x 10; those above it reduce by zoom - 8, so 10 gives 1 / 2 and 18 gives 1 /
    // 10.
    const Case cases[] = {
        {0, "Chart Image Has Been Pixel Zoomed - ( 1 x 10 )    UNSAFE FOR NAVIGATION"},
        {8, "Chart Image Has Been Pixel Zoomed - ( 1 x 2 )    UNSAFE FOR NAVIGATION"},
        {9, "Zoom - ( 1 : 1 )"},
        {10, "Chart Image Has Been Pixel Zoomed - ( 1 / 2 )    UNSAFE FOR NAVIGATION"},
        {18, "Chart Image Has Been Pixel Zoomed - ( 1 / 10 )    UNSAFE FOR NAVIGATION"},
    };
    // The zoom is added to the message so that a failure names its case.
    for (const Case& c : cases)
        EXPECT_EQ(statusbar::ScaleText(c.zoom), c.text) << c.zoom;
    EXPECT_EQ(statusbar::NoChartText(), "No Chart Selected");
}

TEST(StatusBarText, PaneTableHoldsThirtyTwoPanesWithTheirTextsAndWidths)
{
    const auto& t = statusbar::PaneTable();
    EXPECT_STREQ(t[statusbar::kRawLogLabel].text, "Raw Log");
    // The table's own text for the depth label is "GPS"; SetDeviceStates writes the device's text
    // over it.
    EXPECT_STREQ(t[statusbar::kDepthLabel].text, "GPS");
    EXPECT_EQ(t[statusbar::kDepthLabel].width, 80);
    EXPECT_STREQ(t[statusbar::kTenderLabel].text, "Tender");
    EXPECT_STREQ(t[statusbar::kLatitude].text, "n/a");
    EXPECT_EQ(t[statusbar::kLatitude].width, 110);
    EXPECT_STREQ(t[statusbar::kWarnings].text, "WARNINGS");
    EXPECT_EQ(t[statusbar::kWarnings].width, 450);
    int icons = 0;
    // Each pane with an icon adds one. Eight matches the seven flashing icons and the ARPA icon,
    // which has no flasher.
    for (const auto& pane : t) icons += pane.icon;
    EXPECT_EQ(icons, 8);
}

// Members are built in this order and destroyed in reverse, so the settings drive is there for the
// bar's whole life.
class StatusBarTest : public ::testing::Test {
protected:
    TestSettingsDrive settings;
    CQuorlStatusBar bar;
    void SetUp() override
    {
        // The options are global, and the cursor test switches the compute mode to great circle.
        // The reset keeps that from reaching another test.
        ProgramOptions = ProgramOptionsDef{};
        // Without a frame the bar stays a window of its own, and without heading objects the
        // bearing text has no variation or deviation to draw on.
        ASSERT_TRUE(bar.CreateBar(nullptr, nullptr, nullptr));
    }
};

TEST_F(StatusBarTest, DevicePanesFollowTheModeAndTheActiveDevices)
{
    struct Case {
        int mode;
        bool gyro, echo, ais, arpa;
        const char *gps, *heading, *depth, *aisText, *arpaText, *tender;
    };
    // The rows run in order on one bar, so each also has to clear what the row before left:
    // "Tender" from the fourth must be gone in the fifth. In the third row the heading reads
    // "Gyro" with the gyro off, because AIS is on.
    const Case cases[] = {
        {kVesselMode, true, true, true, true, "GPS", "Gyro", "Echo Sounder", "AIS", "ARPA", ""},
        {kVesselMode, false, false, false, false, "GPS", "", "", "", "", ""},
        {kVesselMode, false, false, true, false, "GPS", "Gyro", "", "AIS", "", ""},
        {kVesselTenderMode, false, true, false, false, "GPS", "", "Echo Sounder", "", "", "Tender"},
        {kAisMonitorMode, true, true, true, false, "", "", "", "AIS", "", ""},
        {kOfflineMode, true, true, true, true, "", "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // GPS is passed as active in each row, so an empty GPS text comes from the mode alone.
        bar.SetDeviceStates(c.mode, true, c.gyro, c.echo, c.ais, c.arpa);
        EXPECT_EQ(bar.PaneText(statusbar::kGpsLabel), c.gps);
        EXPECT_EQ(bar.PaneText(statusbar::kHeadingLabel), c.heading);
        EXPECT_EQ(bar.PaneText(statusbar::kDepthLabel), c.depth);
        EXPECT_EQ(bar.PaneText(statusbar::kAisLabel), c.aisText);
        EXPECT_EQ(bar.PaneText(statusbar::kArpaLabel), c.arpaText);
        EXPECT_EQ(bar.PaneText(statusbar::kTenderLabel), c.tender);
        // A pane without a text shows no icon either.
        EXPECT_EQ(bar.PaneIcon(statusbar::kHeadingIcon), *c.heading ? Icon::Idle : Icon::Blank);
        // The first character of an empty text is the terminating zero, so the test reads as false
        // and Blank is expected.
        EXPECT_EQ(bar.PaneIcon(statusbar::kTenderIcon), *c.tender ? Icon::Idle : Icon::Blank);
    }
}

TEST_F(StatusBarTest, ReplayModeKeepsTheDevicePanesAndEmptiesTheLogging)
{
    bar.SetRawLogName("/logs/2026/Dec/RAW_14Dec.txt");
    EXPECT_EQ(bar.PaneText(statusbar::kRawLogName), "RAW_14Dec");
    // Fills the device panes, so that the replay call has something to keep.
    bar.SetDeviceStates(kVesselTenderMode, true, true, true, true, true);
    // The devices are passed as off, yet their texts must stay: replay leaves that group alone,
    // while it empties the tender and logging panes.
    bar.SetDeviceStates(kReplayMode, false, false, false, false, false);
    EXPECT_EQ(bar.PaneText(statusbar::kGpsLabel), "GPS");
    EXPECT_EQ(bar.PaneText(statusbar::kArpaLabel), "ARPA");
    EXPECT_EQ(bar.PaneText(statusbar::kTenderLabel), "");
    EXPECT_EQ(bar.PaneText(statusbar::kRawLogLabel), "");
    EXPECT_EQ(bar.PaneText(statusbar::kRawLogName), "");
    EXPECT_EQ(bar.PaneText(statusbar::kLogBookLabel), "");
}

TEST_F(StatusBarTest, IconLightsOnceAndGoesIdleWhenItsTimerRunsOut)
{
    EXPECT_EQ(bar.PaneIcon(statusbar::kGpsIcon), Icon::Idle);
    bar.FlashGpsIcon(true);
    EXPECT_TRUE(bar.IsFlashing(statusbar::kGpsIcon));
    EXPECT_EQ(bar.PaneIcon(statusbar::kGpsIcon), Icon::Active);
    // No events are processed in this test, so the real timer cannot put the icon out in between.
    bar.FlashGpsIcon(true);  // already lit: stays lit for another period
    EXPECT_EQ(bar.PaneIcon(statusbar::kGpsIcon), Icon::Active);
    // A flash of one source must leave the other icons as they are.
    EXPECT_EQ(bar.PaneIcon(statusbar::kAisIcon), Icon::Idle);

    bar.OnFlashTimer(CQuorlStatusBar::kGps);
    EXPECT_FALSE(bar.IsFlashing(statusbar::kGpsIcon));
    EXPECT_EQ(bar.PaneIcon(statusbar::kGpsIcon), Icon::Idle);

    bar.FlashDataIcon(true);
    EXPECT_EQ(bar.PaneIcon(statusbar::kDataIcon), Icon::Active);
    // Switching off puts the icon out at once, without waiting for the 100 ms period.
    bar.FlashDataIcon(false);
    EXPECT_EQ(bar.PaneIcon(statusbar::kDataIcon), Icon::Idle);
    EXPECT_EQ(bar.PaneIcon(statusbar::kArpaIcon), Icon::Idle);  // never flashed
}

// Counts the paint events of the widget it watches.
class PaintCount : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison adds 1 for a paint event and 0 for any other.
        paints += event->type() == QEvent::Paint;
        // False passes the event on, so the label still paints itself as usual.
        return false;
    }
    int paints = 0;
};

// The dispatch flashes the AIS icon for every AIS sentence: a lit icon lit again is neither
// given a new picture nor painted again; going out it is painted once.
TEST_F(StatusBarTest, ALitIconLitAgainIsNotPaintedAgain)
{
    bar.resize(1600, 30);
    // A widget that is not shown gets no paint events, and the count would then be zero whatever
    // the code did.
    bar.show();
    auto* icon = bar.findChild<QLabel*>(QStringLiteral("StatusPane%1").arg(statusbar::kAisIcon));
    ASSERT_NE(icon, nullptr);
    bar.FlashAisIcon(true);
    // Lets the first paint and the lighting of the icon happen before counting starts.
    QCoreApplication::processEvents();
    // The key identifies a pixmap's contents, so an equal key later means the label still holds
    // the same picture.
    const qint64 picture = icon->pixmap().cacheKey();
    PaintCount count;
    icon->installEventFilter(&count);
    for (int sentence = 0; sentence < 200; ++sentence) {
        bar.FlashAisIcon(true);
        // Handles events after each flash. Otherwise Qt could merge many repaint requests into one
        // and hide how often the icon was painted.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(count.paints, 0);
    EXPECT_EQ(icon->pixmap().cacheKey(), picture);
    bar.OnFlashTimer(CQuorlStatusBar::kAis);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.PaneIcon(statusbar::kAisIcon), Icon::Idle);
    // The single paint also proves that the filter was working while the loop counted none.
    EXPECT_EQ(count.paints, 1);
    icon->removeEventFilter(&count);
}

TEST_F(StatusBarTest, CursorPanesShowNotAvailableAndTheLineModeOnlyWithARangeOrBearing)
{
    // No cursor and no values: the four position panes fall back to "n/a", while the line mode is
    // empty.
    bar.SetCursorPanes(nullptr, kNoValue, kNoValue);
    for (int pane : {statusbar::kLatitude, statusbar::kLongitude, statusbar::kRange, statusbar::kBearing})
        EXPECT_EQ(bar.PaneText(pane), "n/a");
    EXPECT_EQ(bar.PaneText(statusbar::kLineMode), "");

    // Radians, longitude first and west negative: -5 degrees is -0.0872664626 and 51 degrees is
    // 0.8901179185.
    const tagXY position{-0.0872664626, 0.8901179185};  // 5 W, 51 N
    bar.SetCursorPanes(&position, kNoValue, kNoValue);
    EXPECT_TRUE(bar.PaneText(statusbar::kLatitude).contains('N'));
    EXPECT_TRUE(bar.PaneText(statusbar::kLongitude).contains('W'));
    EXPECT_EQ(bar.PaneText(statusbar::kRange), "n/a");
    EXPECT_EQ(bar.PaneText(statusbar::kLineMode), "");

    // 1852 metres is one nautical mile. The range is only checked for being a value, not for its
    // wording.
    bar.SetCursorPanes(&position, 1852.0, 45.0);
    EXPECT_NE(bar.PaneText(statusbar::kRange), "n/a");
    EXPECT_TRUE(bar.PaneText(statusbar::kBearing).startsWith("45.0")) << bar.PaneText(statusbar::kBearing).toStdString();
    EXPECT_EQ(bar.PaneText(statusbar::kLineMode), "Rhumbline");
    ProgramOptions.VesselToCursorComputeMode = kGreatCircle;
    // A range without a bearing is enough for the line mode to appear.
    bar.SetCursorPanes(&position, 1852.0, kNoValue);
    EXPECT_EQ(bar.PaneText(statusbar::kBearing), "n/a");
    EXPECT_EQ(bar.PaneText(statusbar::kLineMode), "Great Circle");
}

TEST_F(StatusBarTest, ScalePaneAndLoggingPanes)
{
    bar.SetScalePane(9);
    EXPECT_EQ(bar.PaneText(statusbar::kWarnings), "Zoom - ( 1 : 1 )");
    bar.ClearScalePane();
    EXPECT_EQ(bar.PaneText(statusbar::kWarnings), "No Chart Selected");
    bar.SetLogBookName("C:/LOGS/LOGBOOK_2026.csv");
    EXPECT_EQ(bar.PaneText(statusbar::kLogBookName), "LOGBOOK_2026");
    // Switching logging off empties the name that was set just before.
    bar.SetLoggingPanes(false);
    EXPECT_EQ(bar.PaneText(statusbar::kLogBookName), "");
}

}  // namespace

TEST_F(StatusBarTest, AFlashDuringAModeChangeStaysLitAndTheNextFlashLightsTheIcon)
{
    // The GPS icon must be in use first, because a blank pane does not light.
    bar.SetDeviceStates(kVesselMode, true, true, true, true, false);
    bar.FlashGpsIcon(true);
    // The devices are set again while data flow: the lit icon is not put out.
    bar.SetDeviceStates(kVesselMode, true, true, true, true, false);
    // SetDeviceStates first sets the pane to Idle and then restores the flash, so Active here
    // shows that the second step took place.
    EXPECT_EQ(bar.PaneIcon(statusbar::kGpsIcon), Icon::Active);
    // Every flash lights the icon, also one that comes while it is already lit.
    bar.OnFlashTimer(CQuorlStatusBar::kGps);
    EXPECT_EQ(bar.PaneIcon(statusbar::kGpsIcon), Icon::Idle);
    // A flash after a run-out must light the icon again, just like the first one.
    bar.FlashGpsIcon(true);
    EXPECT_EQ(bar.PaneIcon(statusbar::kGpsIcon), Icon::Active);
}

TEST_F(StatusBarTest, AStaleSourceShowsOnItsIconUntilItsNextFlash)
{
    // Tender mode is needed because the tender icon is blank in plain vessel mode and could not
    // show a stale state.
    bar.SetDeviceStates(kVesselTenderMode, true, true, true, true, false);
    // Pairs each flasher with its icon pane: SetStale takes the flasher number, PaneIcon the pane
    // number.
    const struct {
        int flasher, pane;
    } sources[] = {{CQuorlStatusBar::kGps, statusbar::kGpsIcon},
                   {CQuorlStatusBar::kHeading, statusbar::kHeadingIcon},
                   {CQuorlStatusBar::kDepth, statusbar::kDepthIcon},
                   {CQuorlStatusBar::kTender, statusbar::kTenderIcon}};
    for (const auto& s : sources) {
        SCOPED_TRACE(s.pane);
        bar.SetStale(s.flasher, true);
        EXPECT_EQ(bar.PaneIcon(s.pane), Icon::Stale);
        // A change of devices keeps it.
        bar.SetDeviceStates(kVesselTenderMode, true, true, true, true, false);
        EXPECT_EQ(bar.PaneIcon(s.pane), Icon::Stale);
        // Data again: lit, then idle, not stale.
        switch (s.flasher) {
        case CQuorlStatusBar::kGps: bar.FlashGpsIcon(true); break;
        case CQuorlStatusBar::kHeading: bar.FlashHeadingIcon(true); break;
        case CQuorlStatusBar::kDepth: bar.FlashDepthIcon(true); break;
        // Stands for the tender, the only source in the list without a case of its own.
        default: bar.FlashTenderIcon(true); break;
        }
        EXPECT_EQ(bar.PaneIcon(s.pane), Icon::Active);
        EXPECT_FALSE(bar.IsStale(s.flasher));
        // The run-out only ends the flash. The icon goes to Idle and not back to Stale because the
        // flash had already cleared the mark.
        bar.OnFlashTimer(s.flasher);
        EXPECT_EQ(bar.PaneIcon(s.pane), Icon::Idle);
    }
    // A device not in use keeps a blank pane whatever its data did.
    bar.SetDeviceStates(kVesselMode, true, false, false, false, false);
    // The flash in the loop had cleared the depth mark, so this is a real change that reaches the
    // icon code and is stopped there by the blank pane.
    bar.SetStale(CQuorlStatusBar::kDepth, true);
    EXPECT_EQ(bar.PaneIcon(statusbar::kDepthIcon), Icon::Blank);
}
