// What the main frame hands to the route drawing: pens that follow the display mode, and leg
// labels in the user's heading reference.
#include "app/AppTestSupport.h"
#include "app/CommandRules.h"
#include "app/FramePrintLayers.h"
#include "app/MainFrame.h"
#include "charts/GeoTiffChart.h"
#include "charts/qt/ChartRenderer.h"
#include "chartview/ChartPrinting.h"
#include "instruments/Vessel.h"
#include "instruments/Ais.h"
#include "instruments/qt/AisLayer.h"
#include "charts/qt/ChartLayers.h"
#include "foundation/DisplayMode.h"
#include "foundation/ProgramOptions.h"
#include "instruments/HeadingReference.h"
#include "instruments/MagneticTestSupport.h"
#include "outside/notifex/RecordingSink.h"
#include "routes/Route.h"
#include "routes/RouteList.h"
#include "routes/qt/RouteDrawing.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QMenu>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

// A drive of its own (with a coefficient file giving 3 degrees west everywhere), scripted
// message boxes, and the program's options and display mode put back afterwards.
struct FrameEnvironment {
    instruments_test::MagneticDataDrive drive;
    notifex::RecordingSink sink;
    // The options and the display mode are copied before the constructor's body runs. The tests
    // declare the environment before their frame, so it is destroyed after the frame and puts the
    // globals back last.
    ProgramOptionsDef savedOptions = ProgramOptions;
    int savedDisplayMode = CurrentDisplayMode;

    FrameEnvironment()
    {
        // 30000 * tan(3 degrees) is about 1572. Where the equator meets the Greenwich meridian,
        // the field then has 1572 parts west to 30000 north, which is a variation of 3 degrees
        // west.
        const double h11 = 30000.0 * std::tan(3.0 * kRad);
        drive.Put("IGRF99.COF", instruments_test::MakeCof({{"TEST2020", 2020.0, 1, 1,
                                                             {{1, 0, -30000.0, 0.0, 0.0, 0.0},
                                                              {1, 1, 0.0, h11, 0.0, 0.0}}}}));
        UseLoopbackUdpPort();
    }
    ~FrameEnvironment()
    {
        // No earlier heading type was saved, so it is set to true rather than put back.
        SetHeadingType(kHeadingTrue);
        ProgramOptions = savedOptions;
        CurrentDisplayMode = savedDisplayMode;
    }
};

// Takes latitude first, in degrees, and stores radians with longitude in x; west is negative.
CWaypoint PointAt(const char* name, double latitudeDegrees, double longitudeDegrees)
{
    CWaypoint w;
    w.name = name;
    w.position = {longitudeDegrees * kRad, latitudeDegrees * kRad};
    return w;
}

// A route of the program's route list, taken out again when the test ends.
struct ListedRoute {
    CRoute* route = nullptr;
    ListedRoute()
    {
        CRoute r;
        r.name = "Solent";
        r.AppendPoint(PointAt("Nab", 50.66, -0.95));
        r.AppendPoint(PointAt("Needles", 50.66, -1.60));
        EXPECT_EQ(::GetRouteList().Add(r), 1);
        // The local route above ends with this constructor, so the list's own route is fetched:
        // the last one, as it was just added.
        route = ::GetRouteList().GetAt(::GetRouteList().GetCount());  // 1-based
    }
    ~ListedRoute()
    {
        CRouteList& list = ::GetRouteList();
        // Looks for the route by its address, since its index may have changed during the test.
        // The count is read again on each turn, so the loop stays within the shortened list after
        // the removal.
        for (int i = 1; i <= list.GetCount(); ++i)
            if (list.GetAt(i) == route) list.RemoveAt(i);
    }
};

void ChooseMenuItem(CMainFrame& frame, int command)
{
    // Finds the command by its object name, "ID_" and the number, and takes the first action whose
    // parent is a menu. The menu's aboutToShow signal comes first, as when a user opens it, so
    // that the menu can update its items; trigger() does nothing on a disabled action.
    for (QAction* action : frame.findChildren<QAction*>(QStringLiteral("ID_%1").arg(command)))
        if (auto* menu = qobject_cast<QMenu*>(action->parent())) {
            emit menu->aboutToShow();
            action->trigger();
            return;
        }
    ADD_FAILURE() << "no menu item " << command;
}

}  // namespace

TEST(FrameDrawingSources, RoutePensFollowTheDisplayModeMenu)
{
    FrameEnvironment environment;
    CMainFrame frame;
    ListedRoute listed;
    listed.route->SetColour(0x2080F0, false);
    // The pen's colour before any mode is chosen, taken as the day colour. The loop ends with day
    // mode, so it also shows that this colour comes back after night and dusk.
    const std::uint32_t day = listed.route->routePen.colour;

    for (int mode : {kDisplayModeNight, kDisplayModeDusk, kDisplayModeDay}) {
        ChooseMenuItem(frame, mode == kDisplayModeNight  ? menurules::kNight
                              : mode == kDisplayModeDusk ? menurules::kTwilight
                                                         : menurules::kDay);
        ASSERT_EQ(CurrentDisplayMode, mode);
        EXPECT_EQ(listed.route->routePen.colour, GetDisplayModeColour(0x2080F0)) << mode;
        EXPECT_EQ(listed.route->routePen.colour == day, mode == kDisplayModeDay) << mode;
    }
}

TEST(FrameDrawingSources, LegLabelsTakeTheFramesVariationWhileItLives)
{
    FrameEnvironment environment;
    CRoute route;
    route.AppendPoint(PointAt("Nab", 50.66, -0.95));
    route.AppendPoint(PointAt("Needles", 50.66, -1.60));
    const RoutePointDef& start = *route.GetPointAt(1);
    SetHeadingType(kHeadingMagnetic);
    // Made while no frame exists, so this is the label without a variation. The label must differ
    // from it while the frame lives and equal it again afterwards.
    const std::string bare = FormatLegLabel(route, 1);
    {
        CMainFrame frame;
        // Without the models from the drive's coefficient file the comparison below would prove
        // nothing.
        ASSERT_TRUE(frame.GetMagVar()->HasModels());
        const std::string heading =
            FormatHeading(start.bearing, &start.waypoint.position, true, frame.GetMagVar(), frame.GetDeviationTable());
        const std::string label = FormatLegLabel(route, 1);
        EXPECT_NE(label.find(heading), std::string::npos) << label;
        EXPECT_NE(label, bare);  // 3 degrees west: the magnetic bearing is 3 degrees more
    }
    // The frame's objects are gone: no variation is applied any more.
    EXPECT_EQ(FormatLegLabel(route, 1), bare);
}

// The frame's print hook draws its vessel for the printer: on a 600 dpi page the course
// predictor is about six printer pixels thick, not one.
TEST(FrameDrawingSources, ThePrintedVesselIsDrawnForThePrintersResolution)
{
    FrameEnvironment environment;
    CMainFrame frame;
    ConnectFramePrintLayers(frame);
    CGeoTiffChart chart;
    ASSERT_EQ(chart.Open(std::string(QUORL_SOURCE_DIR) + "/tools/demo-chart/SOLENT-0.GTX"), 1);
    chart.SetViewRect({0, 0, 400, 300});
    const POINT middle{chart.m_imageWidth / 2, chart.m_imageHeight / 2};
    chart.SetScrollPosition(&middle);
    // The middle of the 400 by 300 view, turned into a position for the vessel, so that vessel and
    // predictor lie on the chart.
    POINT centre{200, 150};
    double where[2] = {0, 0};
    ASSERT_EQ(chart.ScreenToGeo(&centre, where), 1);

    CVessel& v = *frame.GetVessel();
    v.position = {where[0], where[1]};
    v.visible = true;
    v.rings.settings.drawRings = false;
    v.projectedCourse = true;
    // Due east, so the predictor runs across the page and its thickness can be counted down a
    // column of pixels.
    v.cog = 90 * kRad;
    v.sog = 20;
    v.predictorDuration = 6;
    // One pixel wide; the colour has red in its low byte, so 0x0000FF is the pure red counted
    // below.
    v.coursePredictorPen = {0, 1, 0x0000FF, -2};
    // Has to follow the course, speed and duration set above, as the predictor's end is read
    // further down.
    v.UpdatePredictors();

    QImage page(4000, 3000, QImage::Format_RGB32);
    // 600 dots per inch over 0.0254 metres per inch gives 23622 dots per metre, the unit QImage
    // uses.
    const int dotsPerMetre = static_cast<int>(std::lround(600 / 0.0254));
    page.setDotsPerMeterX(dotsPerMetre);
    page.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&page);
    CChartRenderer renderer;
    ASSERT_EQ(renderer.Print(chart, painter, page.rect(), false), 1);
    // Wipes the printed chart, so that red pixels found later come from the vessel layer and not
    // from the chart.
    page.fill(Qt::white);
    chart.SetPrinting(true);
    chart.SetPrintRelative(0);
    PrintOptionsDef options;
    options.Vessel = true;
    PrintLayerPassDef pass;
    pass.painter = &painter;
    pass.chart = &chart;
    pass.options = &options;
    ASSERT_EQ(ChartPrintLayers()[static_cast<int>(PrintLayer::Vessel)](pass), 1);
    painter.end();

    POINT from, to;
    const double start[2] = {v.position.x, v.position.y};
    const double end[2] = {v.coursePredictorEnd.x, v.coursePredictorEnd.y};
    // Converted while the chart is still set to printing, so that the points are page pixels like
    // those of the drawn line.
    ASSERT_EQ(chart.GeoToScreen(start, &from, 0), 1);
    ASSERT_EQ(chart.GeoToScreen(end, &to, 0), 1);
    chart.SetPrinting(false);
    ASSERT_GT(to.x - from.x, 200);
    // Three quarters of the way along the predictor, clear of the vessel's own symbol at its
    // start.
    const int x = from.x + (to.x - from.x) * 3 / 4;
    int red = 0;
    for (int y = from.y - 40; y <= from.y + 40; ++y)
        if (page.pixel(x, y) == qRgb(255, 0, 0)) ++red;
    // At a usual 96 dpi screen, one pixel is 600 / 96, or about 6 printer pixels. Only pure red is
    // counted, so 5 leaves room for a blended edge.
    EXPECT_GE(red, 5) << "the predictor is " << red << " printer pixels thick";
    // The thickening for the printer must not reach the vessel's own pen, which the screen still
    // uses.
    EXPECT_EQ(v.coursePredictorPen.width, 1);

    // The AIS targets on the page are counted apart from those on the screen.
    // The layer table reaches this frame's list only during the test.
    ChartLayers().Clear();
    ConnectAisLayers(ChartLayers(), *frame.GetAis());
    CAis& ais = *frame.GetAis();
    // Two counts that drawing no targets cannot produce. Printing has to set its own count to 0
    // and leave the screen's 4 alone.
    ais.drawnTargets = 4;
    ais.printedTargets = 9;
    QImage second(400, 300, QImage::Format_RGB32);
    QPainter again(&second);
    pass.painter = &again;
    chart.SetPrinting(true);
    ASSERT_EQ(ChartPrintLayers()[static_cast<int>(PrintLayer::AisTargets)](pass), 1);
    chart.SetPrinting(false);
    EXPECT_EQ(ais.drawnTargets, 4);
    EXPECT_EQ(ais.printedTargets, 0);
    // Both layer tables are shared by the whole program, so they are emptied while the frame and
    // its AIS list still exist.
    ChartLayers().Clear();
    ChartPrintLayers() = {};
}
