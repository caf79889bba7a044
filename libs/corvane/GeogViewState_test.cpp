#include "libs/corvane/GeogViewState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/FileReadLimit.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestSupport.h"

using corvane::CGeogViewState;
using quorl::test::ReadFileBytes;
using quorl::test::ScopedEnv;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

namespace {

class GeogViewStateTest : public testing::Test {
protected:
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};

    static std::string SettingsPath(const std::string& name) { return CConfigFile().MakeFilePath(name); }

    // A view "painted" into a 1000 x 800 window on a 4000 pixel-per-metre screen.
    static void Paint(CGeogViewState& view, RECT client = {0, 0, 1000, 800})
    {
        view.ComputeScaleFactor(4000.0);
        view.ComputeLimits(client);
    }
};

constexpr const char* kFirstStartFile =
    "Tick Mode = 2\r\nScale Index = 15\r\nNorth Up = 1\r\nOrientation = 0\r\nAngle Offset = 0\r\n"
    "Centre Easting = 0.000\r\nCentre Northing = 0.000\r\nTrack Mode = 0\r\nTrack Object = 1\r\n"
    "Track File = 0\r\nTrack Index = 0\r\nShow North Arrow = 1\r\nNight Mode = 0\r\n";

TEST_F(GeogViewStateTest, FirstStartWritesTheDefaultsUnderGeogPlot)
{
    CGeogViewState view;
    EXPECT_EQ(view.GetScaleIndex(), 15u);
    EXPECT_EQ(view.GetTickMode(), corvane::TICK_TICKS);
    EXPECT_EQ(view.GetScaleFactor(), 0.0);
    EXPECT_EQ(ReadFileBytes(SettingsPath("GeogPlot")), kFirstStartFile);
    EXPECT_EQ(view.GetBackgroundColour(), 0xFFFFFFu);
    EXPECT_EQ(view.GetForegroundColour(), 0x008000u);
}

TEST_F(GeogViewStateTest, SettingsFilesReadByPosition)
{
    struct Case {
        const char* file;
        unsigned scaleIndex;
    } cases[] = {
        {"Tick Mode = 3\r\nScale Index = 0\r\n", 15},   // 0 is not a scale to start at
        {"Tick Mode = 3\r\nScale Index = 31\r\n", 15},  // beyond the table
        {"Tick Mode = 3\r\nScale Index = 30\r\n", 30},  // reachable only through the file
        {"Tick Mode = 3\r\n", 7},                       // cut short: the line's default
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        ASSERT_TRUE(WriteFileBytes(SettingsPath("Geog View Pane"), k.file));
        CGeogViewState view;
        view.ReadSettings("Geog View Pane");
        EXPECT_EQ(view.GetScaleIndex(), k.scaleIndex);
        EXPECT_EQ(view.GetTickMode(), corvane::TICK_LINES);
        EXPECT_TRUE(view.GetNorthUp());
        EXPECT_EQ(view.GetTrackObject(), corvane::TRACK_OBJECT_VESSEL);
        // The short file is completed at once with the values in force.
        const std::string rewritten = ReadFileBytes(SettingsPath("Geog View Pane"));
        EXPECT_NE(rewritten.find("Night Mode = 0\r\n"), std::string::npos);
        EXPECT_NE(rewritten.find("Scale Index = " + std::to_string(k.scaleIndex) + "\r\n"), std::string::npos);
    }
    EXPECT_NE(SettingsPath("Geog View Pane").find("Geog_View_Pane.INI"), std::string::npos);
}

TEST_F(GeogViewStateTest, NightModeIsSavedAndRestored)
{
    {
        CGeogViewState view;
        view.SetCentreScreen(435307.0925, 89111.8664);
        view.SetNightMode(true);
        EXPECT_EQ(view.GetBackgroundColour(), 0x000000u);
        EXPECT_EQ(view.GetForegroundColour(), 0x00FF00u);
        EXPECT_EQ(view.GetTrailColour(), 0xFFFFFFu);
    }
    CGeogViewState view;
    EXPECT_TRUE(view.GetNightMode());
    EXPECT_EQ(view.GetBackgroundColour(), 0x000000u);
    EXPECT_DOUBLE_EQ(view.GetCentreScreen().x, 435307.093);  // three decimals kept
    EXPECT_DOUBLE_EQ(view.GetCentreScreen().y, 89111.866);
}

// The view saves its settings by itself at each change; a file that cannot be written (a folder
// stands in its place) is said once, naming it, and the view goes on with what it shows.
TEST_F(GeogViewStateTest, SettingsThatCannotBeSavedAreSaidOnce)
{
    const std::string path = SettingsPath("GeogPlot");
    std::filesystem::create_directories(path);
    ReadRefusalsHere said;
    CGeogViewState view;
    view.SetNightMode(true);
    view.SetDaylightMode();
    EXPECT_FALSE(view.GetNightMode());
    const std::vector<std::string> texts = said.Take();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("The settings file \"" + path + "\" could not be saved (a folder stands where the file goes)", 0),
              0u)
        << texts[0];
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

// A save that opens its file but cannot write it whole (the disk takes no more: here the
// process may write no file past 16 bytes) is said once with the system's reason.
TEST_F(GeogViewStateTest, SettingsThatCannotBeWrittenWholeAreSaidWithWhy)
{
    const std::string path = SettingsPath("GeogPlot");
    CGeogViewState view;
    ReadRefusalsHere said;
    {
        const quorl::test::FileSizeLimit limit(16);
        view.SetNightMode(true);
        view.SetDaylightMode();
    }
    const std::vector<std::string> texts = said.Take();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("The settings file \"" + path + "\" could not be saved (the system said \"File too large\")", 0), 0u)
        << texts[0];
}

TEST_F(GeogViewStateTest, ScaleIndexAcceptsOnlyTheZoomableSteps)
{
    CGeogViewState view;
    for (unsigned refused : {0u, 30u, 31u}) {
        view.SetScaleIndex(refused);
        EXPECT_EQ(view.GetScaleIndex(), 15u);
    }
    view.SetScaleIndex(29);
    EXPECT_EQ(view.GetScaleIndex(), 29u);
    EXPECT_EQ(CGeogViewState::GetNoScales(), 30);
    EXPECT_EQ(CGeogViewState::m_NavScales[15], 7500.0);
    EXPECT_EQ(CGeogViewState::m_ScaleStep[15], 500.0);
}

TEST_F(GeogViewStateTest, ScaleFactorOfTheDevice)
{
    CGeogViewState view;
    const double perMetre = CGeogViewState::DevicePixelsPerMetre(1920, 480);
    EXPECT_DOUBLE_EQ(perMetre, 4000.0);
    EXPECT_DOUBLE_EQ(CGeogViewState::DevicePixelsPerMetre(1920, 0), 1.0);
    view.ComputeScaleFactor(perMetre);
    EXPECT_NEAR(view.GetScaleFactor(), 0.5333, 1e-4);
    EXPECT_NEAR(view.GetScaleFactor() * CGeogViewState::m_ScaleStep[15], 266.67, 0.01);
}

TEST_F(GeogViewStateTest, RotationFollowsTheModeAndAngle)
{
    CGeogViewState view;
    view.SetCentreScreen(1000.0, 2000.0);
    Paint(view);
    const double k = view.GetScaleFactor();
    // North up ignores the angle.
    view.SetOrientationAngle(90);
    POINT p = view.Pxy(1100.0, 2000.0);
    EXPECT_EQ(p.x, 500 + static_cast<long>(std::trunc(100 * k)));
    EXPECT_EQ(p.y, 400);
    // Bow up at heading 90: east is up.
    view.SetBowUp();
    view.SetOrientationAngle(90);
    EXPECT_EQ(view.GetOrientationAngle(), 90);
    p = view.Pxy(1100.0, 2000.0);
    EXPECT_EQ(p.x, 500);
    EXPECT_EQ(p.y, 400 - static_cast<long>(std::trunc(100 * k)));
    // An angle outside 0..359 leaves the view unturned and is not stored.
    view.SetOrientationAngle(400);
    EXPECT_EQ(view.GetOrientationAngle(), 90);
    EXPECT_EQ(view.GetForwardCosine(), 1.0);
    EXPECT_TRUE(view.GetBowUp());
    view.SetSternUp();
    EXPECT_FALSE(view.GetBowUp());
    view.SetNorthUp(true);
    EXPECT_TRUE(view.GetBowUp());
    EXPECT_EQ(view.GetAngleOffset(), 0);
    view.SetAngleOffset(360);
    EXPECT_EQ(view.GetAngleOffset(), 0);
    view.SetAngleOffset(-359);
    EXPECT_EQ(view.GetAngleOffset(), -359);
}

// Pixel to grid and back returns to the same pixel, for random points, scales and rotations.
TEST_F(GeogViewStateTest, PixelToGridAndBackIsTheSamePixel)
{
    std::mt19937 random(55);
    std::uniform_int_distribution<int> pixelX(0, 999), pixelY(0, 799), angle(0, 359), scale(1, 29);
    std::uniform_real_distribution<double> centre(-5e6, 5e6);
    CGeogViewState view;
    for (int trial = 0; trial < 4000; ++trial) {
        const int mode = trial % 4;  // north up, bow up, stern up, bow up without an angle set
        view.SetNorthUp(mode == 0);
        if (mode == 2)
            view.SetSternUp();
        else if (mode != 0)
            view.SetBowUp();
        if (mode != 3)
            view.SetOrientationAngle(angle(random));
        view.SetScaleIndex(static_cast<unsigned>(scale(random)));
        view.SetCentreScreen(centre(random), centre(random));
        Paint(view);
        const POINT pixel{pixelX(random), pixelY(random)};
        tagXY grid;
        ASSERT_TRUE(view.GetEngAndNngFromXY(pixel, grid));
        const POINT back = view.Pxy(grid);
        EXPECT_LE(std::abs(back.x - pixel.x), 1) << trial;
        EXPECT_LE(std::abs(back.y - pixel.y), 1) << trial;
    }
}

TEST_F(GeogViewStateTest, ConversionOutsideTheWindowOrBeforeAPaint)
{
    CGeogViewState view;
    double e = 1.0, n = 1.0;
    EXPECT_FALSE(view.GetEngAndNngFromXY(0, 0, &e, &n));  // k = 0 before the first paint
    EXPECT_EQ(e, 0.0);
    Paint(view);
    EXPECT_TRUE(view.GetEngAndNngFromXY(1000, 800, &e, &n));  // right and bottom are inside
    EXPECT_FALSE(view.GetEngAndNngFromXY(1001, 10, &e, &n));
    EXPECT_EQ(n, 0.0);
    long x = -1, y = -1;
    EXPECT_FALSE(view.ClipPxy(0.0, 0.0, &x, &y));  // visible
    EXPECT_EQ(x, 500);
    EXPECT_TRUE(view.ClipPxy(1e6, 0.0, &x, &y));
}

TEST_F(GeogViewStateTest, PenColourRule)
{
    CGeogViewState view;
    EXPECT_EQ(view.GetPenColour(0xFFFFFF), 0x000000u);  // equals the day background
    EXPECT_EQ(view.GetPenColour(0x0000FF), 0x0000FFu);
    view.SetNightMode(true);
    EXPECT_EQ(view.GetPenColour(0x000000), 0xFFFFFFu);
    view.SetMonocrome(true);
    EXPECT_EQ(view.GetBackgroundColour(), 0xFFFFFFu);
    EXPECT_EQ(view.GetPenColour(0x0000FF), 0x000000u);
    view.SetMonocrome(false);
    EXPECT_EQ(view.GetBackgroundColour(), 0x000000u);
    view.SetSingleColour(false, 0x123456);
    EXPECT_EQ(view.GetSingleColour(), 0u);
    view.SetSingleColour(true, 0x123456);
    EXPECT_EQ(view.GetSingleColour(), 0x123456u);
}

TEST_F(GeogViewStateTest, ZoomStepsStayInsideTheTable)
{
    CGeogViewState view;
    view.SetScaleIndex(1);
    view.ZoomIn();
    view.Zoom(corvane::ZOOM_IN);
    EXPECT_EQ(view.GetScaleIndex(), 1u);
    view.SetScaleIndex(29);
    view.ZoomOut();
    view.Zoom(corvane::ZOOM_OUT);
    EXPECT_EQ(view.GetScaleIndex(), 29u);
    view.Zoom(static_cast<corvane::ZOOM_DIRECTIONS>(-3));
    EXPECT_EQ(view.GetScaleIndex(), 26u);
}

TEST_F(GeogViewStateTest, ZoomExtentsShowsTheWholeRectangle)
{
    CGeogViewState view;
    // Not painted yet: the centre moves, the scale stays.
    EXPECT_EQ(view.ZoomExtents(4000.0, 0.0, 0.0, 1000.0, 10.0), 15);
    EXPECT_DOUBLE_EQ(view.GetCentreScreen().x, 500.0);
    view.ComputeScaleFactor(4000.0);
    view.ComputeLimits({0, 0, 1000, 1000});
    // 1000 m wide needs 1:4000, 10 m high 1:40: the width decides (1:5000).
    EXPECT_EQ(view.ZoomExtents(4000.0, 0.0, 0.0, 1000.0, 10.0), 14);
    EXPECT_EQ(view.GetScaleIndex(), 14u);
    EXPECT_DOUBLE_EQ(view.GetCentreScreen().y, 5.0);
    EXPECT_EQ(view.ZoomExtents(4000.0, 0.0, 0.0, 1e9, 1.0), 30);  // nothing fits
    EXPECT_EQ(view.GetScaleIndex(), 14u);
    EXPECT_EQ(view.ZoomExtents(4000.0, 0.0, 0.0, 0.0, 0.0), 14);  // a point: no scale to pick
}

TEST_F(GeogViewStateTest, PanMovesOneGridStepAlongTheScreen)
{
    CGeogViewState view;
    view.SetCentreScreen(0.5, 0.5);
    view.PanScreen(corvane::PAN_UP_RIGHT);
    EXPECT_DOUBLE_EQ(view.GetCentreScreen().x, 500.5);
    EXPECT_DOUBLE_EQ(view.GetCentreScreen().y, 500.5);
    view.PanScreen(static_cast<corvane::PANNING_DIRECTIONS>(9));
    EXPECT_DOUBLE_EQ(view.GetCentreScreen().x, 500.5);
    // Bow up at heading 90: the screen's up is east.
    view.SetBowUp();
    view.SetOrientationAngle(90);
    view.PanScreen(corvane::PAN_UP);
    EXPECT_NEAR(view.GetCentreScreen().x, 1000.5, 1e-9);
    EXPECT_NEAR(view.GetCentreScreen().y, 500.5, 1e-9);
}

TEST_F(GeogViewStateTest, DraggingMovesTheMapWithTheMouse)
{
    CGeogViewState view;
    view.SetScaleIndex(16);  // 1:10000 at 4000 px/m is 0.4 px/m
    view.SetCentreScreen(1000.0, 1000.0);
    view.ComputeScaleFactor(5000.0);  // 0.5 px/m
    view.ComputeLimits({0, 0, 1000, 800});
    ASSERT_TRUE(view.StartMouse({400, 400}, false, false));
    EXPECT_EQ(view.GetMouse().cursor, corvane::CURSOR_HAND);
    EXPECT_TRUE(view.MoveMouse({500, 400}));
    EXPECT_DOUBLE_EQ(view.GetCentreScreen().x, 800.0);  // 200 m west
    EXPECT_DOUBLE_EQ(view.GetCentreScreen().y, 1000.0);
    view.StopMouse();
    EXPECT_FALSE(view.MoveMouse({600, 400}));
    ASSERT_TRUE(view.StartMouse({400, 400}, false, true));
    EXPECT_EQ(view.GetMouse().cursor, corvane::CURSOR_CROSS);
    EXPECT_FALSE(view.GetMouse().drag);
    EXPECT_FALSE(view.StartMouse({2000, 400}, false, false));
    // Stern up entered and left with End: north up again drags with the mouse, not against it.
    view.SetSternUp();
    view.SetOrientationAngle(0);
    view.ToggleNorthUp();
    EXPECT_TRUE(view.GetNorthUp());
    ASSERT_TRUE(view.StartMouse({400, 400}, false, false));
    EXPECT_TRUE(view.MoveMouse({500, 400}));
    EXPECT_DOUBLE_EQ(view.GetCentreScreen().x, 600.0);
}

TEST_F(GeogViewStateTest, EndKeyWithAnAngleOutOfRangeLeavesTheViewUnturned)
{
    CGeogViewState view;
    ASSERT_TRUE(WriteFileBytes(SettingsPath("Turned"), "Tick Mode = 2\r\nScale Index = 15\r\nNorth Up = 1\r\n"
                                                       "Orientation = 400\r\n"));
    view.ReadSettings("Turned");
    view.ToggleNorthUp();
    EXPECT_FALSE(view.GetNorthUp());
    EXPECT_EQ(view.GetForwardSine(), 0.0);
    EXPECT_EQ(view.GetForwardCosine(), 1.0);
}

TEST_F(GeogViewStateTest, TrackingModes)
{
    CGeogViewState view;
    view.SetCentreScreen(0.0, 0.0);
    view.SetTrackMode(corvane::TRACK_NONE);
    view.UpdateCentre({10.0, 20.0});  // no centre yet: the first position becomes it
    EXPECT_DOUBLE_EQ(view.GetCentreScreen().x, 10.0);
    view.UpdateCentre({30.0, 20.0});
    EXPECT_DOUBLE_EQ(view.GetCentreScreen().x, 10.0);
    view.SetTrackMode(corvane::TRACK_CENTRED);
    view.UpdateCentre({30.0, 20.0});
    EXPECT_DOUBLE_EQ(view.GetCentreScreen().x, 30.0);

    view.SetCentreScreen(1000.0, 1000.0);
    view.ComputeScaleFactor(3000.0);  // 0.4 px/m at 1:7500
    view.ComputeLimits({0, 0, 900, 600});
    view.SetTrackMode(corvane::TRACK_RECENTRE);
    view.UpdateCentre({1100.0, 1000.0});  // inside: nothing
    EXPECT_DOUBLE_EQ(view.GetCentreScreen().x, 1000.0);
    view.UpdateCentre({5000.0, 1000.0});
    EXPECT_DOUBLE_EQ(view.GetCentreScreen().x, 5000.0);

    // Ahead: leaving across the right edge puts the point a sixth of the width from the left.
    view.SetTrackMode(corvane::TRACK_AHEAD);
    view.SetCentreScreen(1000.0, 1000.0);
    view.UpdateCentre({3000.0, 1100.0});
    EXPECT_DOUBLE_EQ(view.GetCentreScreen().x, 3000.0 + 300.0 / 0.4);
    EXPECT_DOUBLE_EQ(view.GetCentreScreen().y, 1000.0);
    EXPECT_EQ(view.Pxy(3000.0, 1100.0).x, 150);

    // Rotated 90 degrees (east up): leaving across the top puts the point below the centre.
    view.SetBowUp();
    view.SetOrientationAngle(90);
    view.SetCentreScreen(1000.0, 1000.0);
    view.UpdateCentre({3000.0, 1000.0});
    const POINT p = view.Pxy(3000.0, 1000.0);
    EXPECT_EQ(p.x, 450);
    EXPECT_NEAR(p.y, 500, 1);  // a sixth of the height from the bottom
}

TEST_F(GeogViewStateTest, HitTests)
{
    CGeogViewState view;
    view.SetCentreScreen(0.0, 0.0);
    Paint(view);  // k = 4000 / 7500
    const double k = view.GetScaleFactor();
    EXPECT_TRUE(view.IsPointOnLine({500, 400}, {-100.0, 0.0}, {100.0, 0.0}, 2));
    EXPECT_FALSE(view.IsPointOnLine({500, 410}, {-100.0, 0.0}, {100.0, 0.0}, 2));
    EXPECT_FALSE(view.IsPointOnLine({500, 400}, {-1e7, 1e7}, {1e7, 1e7}, 2));
    const CXYArray around{{-100.0, -100.0}, {100.0, -100.0}, {100.0, 100.0}, {-100.0, 100.0}};
    EXPECT_TRUE(view.IsPointInPoly({500, 400}, around));
    EXPECT_FALSE(view.IsPointInPoly({500 + static_cast<int>(200 * k), 400}, around));
    // A pixel off the view is not the grid origin inside the polygon.
    EXPECT_FALSE(view.IsPointInPoly({5000, 400}, around));
    EXPECT_FALSE(view.IsPointInPoly({500, 400}, CXYArray{{-1.0, -1.0}, {1.0, 1.0}}));
}

}  // namespace
