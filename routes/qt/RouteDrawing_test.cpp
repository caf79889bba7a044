#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <filesystem>

#include "charts/qt/ChartLayers.h"
#include "charts/qt/LabelPictures.h"
#include "foundation/DisplayMode.h"
#include "foundation/Units.h"
#include "foundation/DataFolders.h"
#include "instruments/HeadingReference.h"
#include "outside/buoys/Buoys.h"
#include "outside/notifex/RecordingSink.h"
#include "routes/qt/RouteDrawing.h"
#include "routes/qt/WaypointMessages.h"
#include "tests/support/TestSupport.h"

using quorl::test::ScopedEnv;
using quorl::test::TempDir;

namespace {

constexpr double kDeg = 0.017453292519943;

// 1000 pixels per degree from 51N 2W; positions south or west of 49N 4W are outside the chart.
class LinearChart : public IChartMapping {
public:
    bool GeoToScreen(const tagXY& p, POINT& out, bool refuseOutside) override
    {
        if (refuseOutside && (p.y < 49.0 * kDeg || p.x < -4.0 * kDeg))
            return false;
        out.x = static_cast<int>(std::lround((p.x / kDeg + 2.0) * 100.0));
        out.y = static_cast<int>(std::lround((51.0 - p.y / kDeg) * 100.0));
        return true;
    }
    bool ClipLineToChart(const tagXY& a, const tagXY& b, std::vector<SegmentPart>& pieces) override
    {
        ++clips;
        pieces = {{a, b}};
        return clipOk;
    }
    bool IsPrinting() const override { return printing; }
    double GetPrintScaleX() const override { return 2.0; }
    double GetPrintScaleY() const override { return 2.0; }
    bool clipOk = true;
    bool printing = false;
    int clips = 0;
};

QColor Pixel(const QImage& image, double lat, double lon)
{
    LinearChart chart;
    POINT p;
    chart.GeoToScreen({lon * kDeg, lat * kDeg}, p, false);
    return image.pixelColor(p.x, p.y);
}

CWaypoint At(double lat, double lon, const char* name = "P")
{
    CWaypoint w;
    w.name = name;
    w.position = {lon * kDeg, lat * kDeg};
    w.labelMode = 0;
    return w;
}

QImage Blank()
{
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

CRoute RhumbRoute()
{
    CRoute r;
    r.SetSailingMethod(1);
    r.showLegLabels = false;
    r.SetColour(0x0000FF, false);  // red
    r.SetLineWidth(3);
    r.AppendPoint(At(50.0, -1.5));
    r.AppendPoint(At(50.0, -0.5));
    r.AppendPoint(At(50.5, -0.5));
    return r;
}

TEST(RouteDrawing, RhumbLegsInTheRouteColourAndNothingWhenHidden)
{
    QImage image = Blank();
    LinearChart chart;
    CRoute r = RhumbRoute();
    {
        QPainter painter(&image);
        EXPECT_EQ(DrawRoute(painter, r, chart, 2, GetBuoys()), 1);
    }
    EXPECT_EQ(Pixel(image, 50.0, -1.0), QColor(255, 0, 0));
    EXPECT_EQ(Pixel(image, 50.25, -0.5), QColor(255, 0, 0));
    EXPECT_EQ(Pixel(image, 50.25, -1.0), QColor(Qt::white));

    QImage hidden = Blank();
    r.display = false;
    {
        QPainter painter(&hidden);
        EXPECT_EQ(DrawRoute(painter, r, chart, 2, GetBuoys()), 1);
    }
    EXPECT_EQ(hidden, Blank());
}

TEST(RouteDrawing, ACorridorOnlyForRhumbLineRoutes)
{
    CRoute r = RhumbRoute();
    r.showCorridor = true;
    r.corridorColour = 0x00FF00;  // green
    r.portWidth = r.starboardWidth = 11000.0;  // 0.1 degree of latitude: 10 pixels
    r.RebuildPens();
    QImage image = Blank();
    LinearChart chart;
    {
        QPainter painter(&image);
        DrawRoute(painter, r, chart, 2, GetBuoys());
    }
    EXPECT_EQ(Pixel(image, 50.0 + 0.0989, -1.0), QColor(0, 255, 0));
    EXPECT_EQ(Pixel(image, 50.0 - 0.0989, -1.0), QColor(0, 255, 0));

    r.SetSailingMethod(0);
    QImage gc = Blank();
    {
        QPainter painter(&gc);
        DrawRoute(painter, r, chart, 2, GetBuoys());
    }
    EXPECT_EQ(Pixel(gc, 50.0 - 0.0989, -1.0), QColor(Qt::white));
    EXPECT_FALSE(r.greatCircleStale);  // drawing rebuilt the points
}

TEST(RouteDrawing, AFailedClipEndsTheDrawingWithItsResult)
{
    CRoute r = RhumbRoute();
    r.GetPointAt(1)->waypoint.symbol = 1;
    QImage image = Blank();
    LinearChart chart;
    chart.clipOk = false;
    {
        QPainter painter(&image);
        EXPECT_EQ(DrawRoute(painter, r, chart, 2, GetBuoys()), 0);
    }
    EXPECT_EQ(chart.clips, 1);
    EXPECT_EQ(image, Blank());  // no points drawn either
}

TEST(RouteDrawing, LegLabelsSkipLegsWhoseEndsCoincide)
{
    CRoute r = RhumbRoute();
    r.InsertPoint(At(50.0, -0.5), 3);  // a doubled point
    r.showLegLabels = true;
    EXPECT_NE(FormatLegLabel(r, 1).find("Rhumb Line"), std::string::npos);
    // The bearing in the user's heading reference, as every heading of the program is shown.
    const RoutePointDef& first = *r.GetPointAt(1);
    EXPECT_NE(FormatLegLabel(r, 1).find(FormatHeading(first.bearing, &first.waypoint.position, true, nullptr, nullptr)),
              std::string::npos)
        << FormatLegLabel(r, 1);
    QImage image = Blank();
    LinearChart chart;
    {
        QPainter painter(&image);
        DrawRoute(painter, r, chart, 2, GetBuoys());
    }
    // A white box framed in black around the middle of the first leg.
    int dark = 0;
    for (int x = 140; x < 160; ++x)
        for (int y = 90; y < 110; ++y)
            dark += image.pixelColor(x, y) == QColor(Qt::black);
    EXPECT_GT(dark, 0);
}

// A route drawn on a fresh image of the format; with `clipped` on a painter clipped to the
// whole image, on which every label is laid out and drawn as it was the first time.
QImage DrawnRoute(CRoute& r, QImage::Format format, bool clipped)
{
    QImage image(400, 400, format);
    image.fill(Qt::white);
    LinearChart chart;
    QPainter painter(&image);
    if (clipped)
        painter.setClipRect(image.rect());
    EXPECT_EQ(DrawRoute(painter, r, chart, 2, GetBuoys()), 1);
    painter.end();
    return image;
}

int DarkPixels(const QImage& image, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 64;
    return dark;
}

// Labels kept from one frame to the next look exactly as labels laid out afresh: names,
// positions over two lines, leg labels, a label across the window's edge and one beyond it,
// in day and night colours, on both image formats the chart window may use.
TEST(RouteDrawing, LabelsKeptBetweenFramesLookAsDrawnAfresh)
{
    CRoute r = RhumbRoute();
    r.showLegLabels = true;
    r.GetPointAt(1)->waypoint.labelMode = 1;
    r.GetPointAt(2)->waypoint.labelMode = 3;
    r.GetPointAt(3)->waypoint.labelMode = 2;
    CWaypoint edge = At(50.2, 1.7, "Across the edge");  // x 370: the label runs past x 400
    edge.labelMode = 1;
    r.AppendPoint(edge);
    CWaypoint beyond = At(52.5, 1.0, "Beyond");  // y -150: the label lies wholly above the image
    beyond.labelMode = 3;
    r.AppendPoint(beyond);
    r.GetPointAt(4)->waypoint.symbol = 1;

    ForgetLabelPictures();
    const int mode = CurrentDisplayMode;
    for (int displayMode : {kDisplayModeDay, kDisplayModeNight}) {
        CurrentDisplayMode = displayMode;
        for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            const QImage fresh = DrawnRoute(r, format, true);
            EXPECT_EQ(DrawnRoute(r, format, false), fresh) << "first frame, mode " << displayMode;
            EXPECT_EQ(DrawnRoute(r, format, false), fresh) << "next frame, mode " << displayMode;
            // The label across the edge is drawn up to it.
            EXPECT_GT(DarkPixels(fresh, QRect(392, 40, 8, 40)), 0);
        }
    }
    EXPECT_GT(KeptLabelPictures(), 0);  // the labels inside the image were copied
    CurrentDisplayMode = kDisplayModeNight;
    const QImage night = DrawnRoute(r, QImage::Format_RGB32, false);
    CurrentDisplayMode = kDisplayModeDay;
    EXPECT_NE(DrawnRoute(r, QImage::Format_RGB32, false), night);  // the colours follow the mode
    CurrentDisplayMode = mode;
}

// The leg labels of a drawing read the user's units once, as it starts: what they show is
// what each label read alone shows, in the unit and reference chosen last.
TEST(RouteDrawing, LegLabelsFollowTheUnitsChosenBeforeTheDrawing)
{
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    CRoute r = RhumbRoute();
    ASSERT_TRUE(SetDistanceUnit(DISTANCE_KILOMETRES));
    SetHeadingType(kHeadingMagnetic);
    const LegLabelSettings settings;
    for (int leg = 1; leg < r.GetPointCount(); ++leg)
        EXPECT_EQ(FormatLegLabel(r, leg, settings), FormatLegLabel(r, leg));
    EXPECT_NE(FormatLegLabel(r, 1, settings).find(" Km "), std::string::npos) << FormatLegLabel(r, 1, settings);
    EXPECT_NE(FormatLegLabel(r, 1, settings).find(" \xB0M Rhumb Line"), std::string::npos);
    SetHeadingType(kHeadingTrue);
    ASSERT_TRUE(SetDistanceUnit(DISTANCE_NAUTICAL_MILES));
    EXPECT_NE(FormatLegLabel(r, 1, LegLabelSettings()).find(" Nm "), std::string::npos);
    EXPECT_NE(FormatLegLabel(r, 1, LegLabelSettings()).find(" \xB0T Rhumb Line"), std::string::npos);
}

TEST(RouteDrawing, PrintScaleAndLabelOverrideAreRestored)
{
    CRouteList list;
    CRoute r = RhumbRoute();
    r.GetPointAt(1)->waypoint.labelMode = 1;
    list.Add(r);
    QImage image = Blank();
    LinearChart chart;
    chart.printing = true;
    {
        QPainter painter(&image);
        EXPECT_EQ(DrawRouteListForPrint(painter, list, chart, 1, GetBuoys()), 1);
    }
    EXPECT_EQ(GetRoutePointLabelOverride(), 0);
    EXPECT_EQ(GetRouteLabelSize(), 80);
    EXPECT_EQ(list.GetAt(1)->routePen.width, 3);
    EXPECT_EQ(list.GetAt(1)->GetPointAt(1)->waypoint.labelMode, 1);
}

TEST(WaypointDrawing, SymbolsFlashingAndTheArrivalCircle)
{
    CWaypointList list;
    CWaypoint w = At(50.0, -1.0);
    w.symbol = 1;
    w.showArrivalCircle = true;
    w.arrivalRadius = 6.0;  // 0.1 degree: 10 pixels
    list.Add(w);
    list.Add(At(48.0, -1.0));  // outside the chart: not drawn
    list.SetActiveWaypoint(1);
    list.GetAt(1)->flashOn = true;
    LinearChart chart;
    QImage flashing = Blank(), printed = Blank();
    {
        QPainter painter(&flashing);
        EXPECT_EQ(DrawWaypointList(painter, list, chart, GetBuoys()), 1);
    }
    chart.printing = true;
    {
        QPainter painter(&printed);
        EXPECT_EQ(DrawWaypointListForPrint(painter, list, chart, 2, GetBuoys()), 1);
    }
    EXPECT_NE(Pixel(flashing, 50.0, -1.0), Pixel(printed, 50.0, -1.0));  // no flash on paper
    EXPECT_EQ(Pixel(flashing, 50.1, -1.0), QColor(255, 0, 0));            // the circle, due north
    EXPECT_EQ(list.GetAt(1)->labelMode, 0);                                // the override is undone
}

TEST(WaypointMessages, CsvExportIsReported)
{
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    notifex::RecordingSink sink;
    CWaypointList list;
    list.name = "WDB1";
    EXPECT_EQ(ExportWaypointsToCSV(list), 0);  // empty: nothing written, nothing shown
    EXPECT_TRUE(sink.boxes.empty());
    list.Add(At(50.0, -1.0, "A"));
    EXPECT_EQ(ExportWaypointsToCSV(list), 1);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].title, "Export to CSV");
    EXPECT_EQ(sink.boxes[0].text, "WDB1.CSV\nWritten to\n" + GetMyOutputFolder());
    EXPECT_EQ(quorl::test::ReadFileBytes(GetMyOutputFolder() + "WDB1.CSV"), "A,50,00.0000,N,001,00.0000,W\r\n");
    ReportDatabaseResult(-18, "/data/Routes.RTE");
    ASSERT_EQ(sink.boxes.size(), 2u);
    EXPECT_EQ(sink.boxes[1].style, notifex::kErrorStyle);
}

TEST(RouteDrawing, LayersDrawTheListsInTheirSlots)
{
    CRouteList routes;
    CWaypointList waypoints;
    CChartLayerTable table;
    ConnectRouteLayers(table, routes, waypoints, GetBuoys());
    for (ChartLayer layer : {ChartLayer::Waypoints, ChartLayer::Routes}) {
        EXPECT_TRUE(table.IsConnected(layer)) << ChartLayerName(layer);
        ChartLayerPass pass;  // no chart open: nothing to draw
        EXPECT_EQ(table.Hook(layer)(pass), 1) << ChartLayerName(layer);
    }
}

}  // namespace
